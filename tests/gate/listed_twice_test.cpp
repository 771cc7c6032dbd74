// The same document on site twice is marked with how many times it is
// listed: in the roll call (screen and paper share the column's text) and in
// the shift-change review, whatever the way the document was written.
#include "gate_fixture.h"

#include "evacuation/roll_call.h"
#include "evacuation/roll_call_columns.h"
#include "evacuation/who_is_on_site.h"
#include "evacuation/revisao.h"
#include "gate/listed_twice.h"
#include "support/pdf_text.h"

#include <QPainter>
#include <QPdfWriter>

using namespace visits;
using namespace visits::test;

namespace {

// Seeds a day on which one document belongs to two open visits, then checks the mark at three
// depths: the counting functions on plain strings, the roll call's column text built from stored
// visits, and the review grid painted into a PDF and read back. The two typed tests call seedDay
// before they read anything, since both take their people from the database; the plain test needs
// neither fixture nor engine.
template <typename E>
class ListedTwiceTest : public GateTest<E> {
protected:
    void seedDay()
    {
        // Entered yesterday with no exit, so it is both on site today and the one row the review
        // lists.
        this->addVisit({.day = -1, .entry = QTime(7, 5), .name = QStringLiteral("ANA SOUZA"),
                        .document = QStringLiteral("529.982.247-25")});
        this->addVisit({.entry = QTime(8, 0), .name = QStringLiteral("ANA SOUZA"), .document = QStringLiteral("52998224725")});
        // Bruno's closed visit below has the same digits; were it counted, this one would show
        // "(2x)".
        this->addVisit({.entry = QTime(8, 30), .name = QStringLiteral("BRUNO LIMA"),
                        .document = QStringLiteral("111.444.777-35")});
        // Carla and Diego both lack a document, so a count that matched empty texts would mark
        // them as a pair.
        this->addVisit({.entry = QTime(8, 40), .name = QStringLiteral("CARLA DIAS")}); // no document
        this->addVisit({.entry = QTime(8, 50), .name = QStringLiteral("DIEGO COSTA")});
        // Left already: not on site, not counted.
        this->addVisit({.entry = QTime(7, 0), .exit = QTime(7, 30), .name = QStringLiteral("BRUNO LIMA"),
                        .document = QStringLiteral("11144477735")});
    }
};
TYPED_TEST_SUITE(ListedTwiceTest, Engines, EngineNames);

} // namespace

TEST(ListedTwice, CountsByDigitsAndNeverCountsAnEmptyDocument)
{
    // "MG-12.345.678" and "12345678" both reduce to 12345678, hence 2 each; "s/n" has no digits
    // and gets 0 like the empty text.
    EXPECT_EQ(gate::timesListed({QStringLiteral("529.982.247-25"), QStringLiteral(""), QStringLiteral("52998224725"),
                                 QStringLiteral("MG-12.345.678"), QStringLiteral("s/n"), QStringLiteral("12345678")}),
              (std::vector<int>{2, 0, 2, 2, 0, 2}));
    EXPECT_EQ(gate::markedDocument(QStringLiteral("529.982.247-25"), 2), QStringLiteral("(2x) 529.982.247-25"));
    EXPECT_EQ(gate::markedDocument(QStringLiteral("529.982.247-25"), 1), QStringLiteral("529.982.247-25"));
}

TYPED_TEST(ListedTwiceTest, TheRollCallMarksTheSameDocumentListedTwice)
{
    this->seedDay();
    evacuation::EventoEvacuacao evento;
    evento.inicio = this->now;
    evento.pessoas = evacuation::lePresentes();
    const evacuation::Chamada chamada(evento);
    QStringList documents;
    for (int i = 0; i < chamada.tamanho(); ++i)
        documents << chamada.pessoa(i).nome + u'|' + evacuation::textoColuna(chamada, i, evacuation::Documento);
    // Sorted so the comparison doesn't depend on the roll call's own order.
    documents.sort();
    EXPECT_EQ(documents, (QStringList{QStringLiteral("ANA SOUZA|(2x) 529.982.247-25"),
                                      QStringLiteral("ANA SOUZA|(2x) 52998224725"),
                                      QStringLiteral("BRUNO LIMA|111.444.777-35"), QStringLiteral("CARLA DIAS|"),
                                      QStringLiteral("DIEGO COSTA|")}));
}

TYPED_TEST(ListedTwiceTest, TheShiftChangeReviewMarksAnEarlierVisitWhoseDocumentIsOnSiteAgain)
{
    this->seedDay();
    std::unique_ptr<evacuation::TF_Revisao> review(common::createForm<evacuation::TF_Revisao>());
    review->show();
    QApplication::processEvents();
    // With one row listed, the "(2x)" expected below must count today's visit, which the grid
    // doesn't show.
    ASSERT_EQ(review->Q_Pendentes->recordCount(), 1) << "yesterday's visit only";

    const QString pdf = this->workstation.filePath(QStringLiteral("review.pdf"));
    {
        // The inner block destroys the painter, then the writer, which completes the PDF before
        // pdfPages reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        QPainter painter(&writer);
        review->DBGrid1->render(&painter);
    }
    const QStringList pages = pdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    // The dot after 529 ties the mark to yesterday's formatted document; today's is stored as bare
    // digits.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("(2x) 529."))) << pages[0].toStdString();
    review->close();
}
