// The detail window's three lookups through the module's shared search
// dialog, as the guard uses them: F3 (or Shift+F3) in the name, employee or
// company field, the search text typed in the dialog and Enter (a search
// that leaves one row picks it), Esc to give up.
#include "visit_fixture.h"

#include "search/pesquisa_global5.h"

#include <QComboBox>

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class VisitLookupTest : public VisitTest<E> {
protected:
    // Runs `drive` in a new visit's detail window, then closes it without saving.
    void inNewVisit(const std::function<void(QWidget *)> &drive)
    {
        this->boxes.answers.push_back(ui::mrNo);
        auto answer = onModal("F_VisitaDetalhe", [&](QWidget *w) {
            drive(w);
            if (w->isVisible()) {
                activate(w);
                this->key(Qt::Key_Escape);
            }
        });
        this->pressOnList(Qt::Key_Insert);
        EXPECT_EQ(answer->times(), 1);
        this->boxes.answers.clear();
    }
    // Answers the search dialog the next time it shows: its search text and
    // Enter, then `then` while it is still open (Esc when it does nothing).
    std::unique_ptr<WindowAnswer> answerSearch(const QString &text, std::function<void(QWidget *)> then = {})
    {
        return std::make_unique<WindowAnswer>(QStringLiteral("F_PesquisaGlobal5"), [this, text, then](QWidget *dialog) {
            seenField = child<QComboBox>(dialog, "ComboBox1")->currentText();
            seenOperator = child<QComboBox>(dialog, "ComboBox2")->currentText();
            auto *box = child<QLineEdit>(dialog, "Word_Search");
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            typeText(box, text);
            QTest::keyClick(box, Qt::Key_Return);
            if (dialog->isVisible() && then)
                then(dialog);
            if (dialog->isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    }
    QString shown(QWidget *w, const char *name) { return child<ui::DbText>(w, name)->text(); }
    // F3 (with the modifiers) in a field of the detail window; the window is
    // active again once the search dialog over it closes.
    void lookUp(QWidget *w, const char *field, Qt::KeyboardModifiers modifiers = {})
    {
        child(w, field)->setFocus();
        this->key(Qt::Key_F3, modifiers);
        activate(w);
        QApplication::processEvents();
    }

    QString seenField, seenOperator;
};
TYPED_TEST_SUITE(VisitLookupTest, Engines, EngineNames);

using VisitLookup = VisitLookupTest<SqliteEngine>;

} // namespace

TYPED_TEST(VisitLookupTest, F3InTheNameFillsTheVisitFromThePickedVisitorEvenWhenNamedAlready)
{
    this->addVisit({.day = -3, .exit = QTime(9, 0), .name = QStringLiteral("ANA SOUZA"),
                    .document = QStringLiteral("529.982.247-25"), .employee = 1002, .company = 2,
                    .firm = QStringLiteral("TRANSBOI"), .vehicle = QStringLiteral("CAMINHÃO"), .plate = QStringLiteral("BCD2E34")});
    this->open();
    auto search = this->answerSearch(QStringLiteral("souza")); // the visit's row and the person's are one
    this->inNewVisit([&](QWidget *w) {
        this->type(w, "DBEdit2", QStringLiteral("1001"));
        this->type(w, "DBEdit1", QStringLiteral("OUTRO"));
        this->lookUp(w, "DBEdit1");
        EXPECT_EQ(search->times(), 1);
        EXPECT_EQ(this->seenField, "Visitante");
        EXPECT_EQ(this->seenOperator, "Contendo");
        const std::pair<const char *, const char *> filled[] = {
            {"NOME_VISITANTE", "ANA SOUZA"}, {"RG_CPF", "529.982.247-25"}, {"EMPRESA", "TRANSBOI"},
            {"VEICULO", "CAMINHÃO"},         {"PLACA", "BCD2E34"},         {"CODIGO_FUNCIONARIO", "1002"},
            {"NOME_FUNCIONARIO", "BRUNO LIMA"}, {"CODIGO_EMPRESA", "2"},   {"RAZAO_SOCIAL", "CURTUME BOA VISTA S.A."},
        };
        for (const auto &[column, expected] : filled)
            EXPECT_EQ(this->text(column), QString::fromUtf8(expected)) << column;
        EXPECT_EQ(this->focused(), "DBEdit1");
    });
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TYPED_TEST(VisitLookupTest, ShiftF3InTheEmployeeCodePicksTheEmployeeAndShowsTheName)
{
    this->open();
    auto search = this->answerSearch(QStringLiteral("bru"));
    this->inNewVisit([&](QWidget *w) {
        this->lookUp(w, "DBEdit2", Qt::ShiftModifier);
        EXPECT_EQ(search->times(), 1);
        EXPECT_EQ(this->seenField, "Nome");
        EXPECT_EQ(this->seenOperator, "Iniciado");
        EXPECT_EQ(this->text("CODIGO_FUNCIONARIO"), "1002");
        EXPECT_EQ(this->shown(w, "DBText1"), "BRUNO LIMA");
        EXPECT_EQ(this->focused(), "DBEdit2") << "the focus stays in the code";
    });
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TEST_F(VisitLookup, TheCompanySearchOffersOnlyTheUsersCompaniesByName)
{
    open();
    int offered = -1;
    QString first;
    auto search = answerSearch(QString(), [&](QWidget *dialog) {
        db::Query &rows = *search::F_PesquisaGlobal5()->Query;
        offered = rows.recordCount();
        first = rows.field(1).asString();
        auto *grid = child<ui::DbGrid>(dialog, "DBGrid1");
        grid->view()->setFocus();
        QTest::keyClick(grid->view(), Qt::Key_Down);
        QTest::keyClick(grid->view(), Qt::Key_Return); // OK
    });
    inNewVisit([&](QWidget *w) {
        lookUp(w, "DBEdit7");
        EXPECT_EQ(search->times(), 1);
        EXPECT_EQ(seenField, "Razão Social");
        EXPECT_EQ(offered, 2) << "company 3 is not the user's";
        EXPECT_EQ(first, "CURTUME BOA VISTA S.A.");
        EXPECT_EQ(text("CODIGO_EMPRESA"), "1");
        EXPECT_EQ(shown(w, "DBText3"), "FRIGORÍFICO BOA VISTA LTDA");
    });
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

TEST_F(VisitLookup, GivingUpASearchOrPickingAVisitorWithoutDocumentChangesNothing)
{
    addVisit({.day = -1, .name = QStringLiteral("SEM DOCUMENTO"), .employee = 1001});
    open();
    inNewVisit([&](QWidget *w) {
        type(w, "DBEdit2", QStringLiteral("1001"));
        type(w, "DBEdit7", QStringLiteral("2"));
        key(Qt::Key_Tab);
        const struct {
            const char *field;
            QString text; // typed in the dialog; "" leaves every row, so the dialog stays open for Esc
        } lookups[] = {
            {"DBEdit2", QString()},
            {"DBEdit7", QString()},
            {"DBEdit1", QStringLiteral("SEM DOC")}, // one row, picked at once: its document is null
        };
        for (const auto &l : lookups) {
            auto search = answerSearch(l.text);
            lookUp(w, l.field);
            EXPECT_EQ(search->times(), 1) << l.field;
            EXPECT_EQ(focused(), l.field);
        }
        EXPECT_EQ(text("CODIGO_FUNCIONARIO"), "1001");
        EXPECT_EQ(shown(w, "DBText1"), "CARLOS DIAS");
        EXPECT_EQ(text("CODIGO_EMPRESA"), "2");
        EXPECT_EQ(shown(w, "DBText3"), "CURTUME BOA VISTA S.A.");
        EXPECT_TRUE(value("NOME_VISITANTE").isNull()) << "the visitor without a document fills nothing";
    });
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}
