// "Saída rápida" in the register: F6 puts the cursor in the field; a
// document (formatted or not), a plate (with or without the dash, any case)
// or a visit number (a badge scanned) and Enter record the exit after the
// confirmation; two pending matches are picked with the arrows; none, and a
// visit that already left, are told and the text stays.
#include "gate_fixture.h"

#include "common/routines.h"
#include "privacy/masking.h"

#include <QTableWidget>

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class QuickExitTest : public GateTest<E> {
protected:
    void seedDay()
    {
        ana = this->addVisit({.entry = QTime(7, 5), .name = QStringLiteral("ANA SOUZA"),
                              .document = QStringLiteral("529.982.247-25"), .plate = QStringLiteral("ABC1D23")});
        bruno = this->addVisit({.entry = QTime(7, 10), .name = QStringLiteral("BRUNO LIMA"),
                                .document = QStringLiteral("111.444.777-35"), .plate = QStringLiteral("XYZ9A87")});
        carla = this->addVisit({.entry = QTime(7, 20), .name = QStringLiteral("CARLA DIAS"),
                                .document = QStringLiteral("11144477735")});
        dora = this->addVisit({.entry = QTime(7, 30), .exit = QTime(9, 0), .name = QStringLiteral("DORA MELO"),
                               .document = QStringLiteral("390.533.447-05")});
        edu = this->addVisit({.entry = QTime(8, 0), .name = QStringLiteral("EDU ROCHA")});
        fabio = this->addVisit({.entry = QTime(8, 15), .name = QStringLiteral("FÁBIO NUNES"),
                                .document = QStringLiteral("12345678909")});
        gil = this->addVisit({.entry = QTime(8, 30), .name = QStringLiteral("GIL PRADO"),
                              .document = QStringLiteral("987.654.321-00")});
    }
    // Types into the quick exit field and presses Enter, as the guard (or a scanner) does.
    void scan(const QString &text)
    {
        activate(this->list.get()); // again after a modal window
        this->type(this->list.get(), "E_SaidaRapida", text);
        this->key(Qt::Key_Return);
        QApplication::processEvents();
    }
    QString field() { return child<QLineEdit>(this->list.get(), "E_SaidaRapida")->text(); }
    int ana = 0, bruno = 0, carla = 0, dora = 0, edu = 0, fabio = 0, gil = 0;
};
TYPED_TEST_SUITE(QuickExitTest, Engines, EngineNames);

} // namespace

TYPED_TEST(QuickExitTest, DocumentPlateAndVisitNumberRecordTheExitNow)
{
    this->seedDay();
    this->open();
    this->pressOnList(Qt::Key_F6);
    ASSERT_EQ(this->focused(), QStringLiteral("E_SaidaRapida")) << "F6 goes to the field";

    const struct {
        QString typed;
        int exits;
    } cases[] = {
        {QStringLiteral("xyz9a87"), this->bruno},         // plate, no dash, small letters
        {QStringLiteral("ABC-1D23"), this->ana},          // plate with the dash
        {QStringLiteral("12345678909"), this->fabio},     // document as digits
        {QStringLiteral("987.654.321-00"), this->gil},    // document as written
        {QString::number(this->edu), this->edu},          // the badge's visit number
    };
    int recorded = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        this->boxes.answers = {ui::mrYes};
        this->scan(c.typed);
        EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(u'\n').toStdString();
        EXPECT_EQ(this->exitOf(c.exits).toDateTime(), this->now);
        EXPECT_EQ(++recorded, 5 - this->openVisits() + 1) << "one exit, no other";
        EXPECT_TRUE(this->field().isEmpty());
        EXPECT_EQ(this->focused(), QStringLiteral("E_SaidaRapida")) << "ready for the next one";
        EXPECT_FALSE(this->listed().contains(c.exits)) << "the list follows";
    }
    EXPECT_EQ(this->boxes.questions.size(), 5);
    EXPECT_TRUE(this->boxes.questions.last().contains(QStringLiteral("EDU ROCHA")));
    EXPECT_EQ(this->changeAudits().size(), 5);
}

// Where the plant masks documents, the pick list shows them as the register
// does to a user without the right to see them.
TYPED_TEST(QuickExitTest, ThePickListMasksDocumentsAndPlatesWhereThePlantDoes)
{
    this->seedDay();
    this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET MASCARA_DOCUMENTOS = 1"));
    this->exec(QStringLiteral("DELETE FROM KORVE.DIREITOS_USUARIO WHERE USUARIO = :1"), {common::UsuarioAtual()});
    this->exec(QStringLiteral("INSERT INTO KORVE.DIREITOS_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE, "
                              "VER_DOCUMENTOS) VALUES (:1, 0, 0, 0, 0)"),
               {common::UsuarioAtual()});
    this->open();
    QStringList documents, plates;
    auto pick = onModal("F_EscolheVisita", [&](QWidget *window) {
        auto *grid = child<QTableWidget>(window, "G_Visitas");
        for (int row = 0; row < grid->rowCount(); ++row) {
            documents << grid->item(row, 2)->text();
            plates << grid->item(row, 3)->text();
        }
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    this->scan(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(documents, (QStringList{privacy::masked(QStringLiteral("111.444.777-35")),
                                      privacy::masked(QStringLiteral("11144477735"))}));
    EXPECT_EQ(plates, (QStringList{privacy::masked(QStringLiteral("XYZ9A87")), QString()}));
    EXPECT_FALSE(documents.join(u' ').contains(QStringLiteral("111"))) << documents.join(u' ').toStdString();
    EXPECT_TRUE(this->exitOf(this->bruno).isNull());
}

TYPED_TEST(QuickExitTest, TwoMatchesArePickedNoneAndAClosedVisitAreTold)
{
    this->seedDay();
    this->open();

    // The same document's digits on two pending visits: the guard picks the second.
    int rows = 0;
    auto pick = onModal("F_EscolheVisita", [&](QWidget *window) {
        auto *grid = child<QTableWidget>(window, "G_Visitas");
        rows = grid->rowCount();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    this->boxes.answers = {ui::mrYes};
    this->scan(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(this->exitOf(this->bruno).isNull());
    EXPECT_EQ(this->exitOf(this->carla).toDateTime(), this->now);
    ASSERT_EQ(this->boxes.questions.size(), 1);
    EXPECT_TRUE(this->boxes.questions[0].contains(QStringLiteral("CARLA DIAS")));

    // Esc in the list gives up.
    pick = onModal("F_EscolheVisita", [](QWidget *window) { QTest::keyClick(window, Qt::Key_Escape); });
    this->addVisit({.entry = QTime(9, 0), .name = QStringLiteral("BRUNA LIMA"), .document = QStringLiteral("11144477735")});
    this->scan(QStringLiteral("11144477735"));
    EXPECT_EQ(this->boxes.questions.size(), 1) << "nothing asked";
    EXPECT_TRUE(this->exitOf(this->bruno).isNull());
    pick.reset();

    // None: said, and the text stays.
    this->scan(QStringLiteral("QQQ9Q99"));
    ASSERT_EQ(this->boxes.warnings.size(), 1);
    EXPECT_TRUE(this->boxes.warnings[0].contains(QStringLiteral("QQQ9Q99"))) << this->boxes.warnings[0].toStdString();
    EXPECT_EQ(this->field(), QStringLiteral("QQQ9Q99"));

    // A visit that already left, by its number and by its document: when it left.
    for (const QString &typed : {QString::number(this->dora), QStringLiteral("39053344705")}) {
        this->boxes.warnings.clear();
        this->scan(typed);
        ASSERT_EQ(this->boxes.warnings.size(), 1) << typed.toStdString();
        EXPECT_TRUE(this->boxes.warnings[0].contains(dateText(this->today) + QStringLiteral(" 09:00")))
            << this->boxes.warnings[0].toStdString();
        EXPECT_EQ(this->field(), typed);
    }

    // Giving up at the question writes nothing and keeps the text.
    this->boxes.answers = {ui::mrNo};
    this->scan(QStringLiteral("98765432100"));
    EXPECT_TRUE(this->exitOf(this->gil).isNull());
    EXPECT_EQ(this->field(), QStringLiteral("98765432100"));
    EXPECT_EQ(this->changeAudits().size(), 1);
}
