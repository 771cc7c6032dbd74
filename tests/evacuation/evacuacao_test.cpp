// The roll call as a guard uses it, on both engines: a real window on the
// offscreen platform, found by objectName and driven with keys.
#include "common/global_form5.h"
#include "evacuation/evacuacao.h"
#include "evacuation/roll_call_columns.h"
#include "evacuation_fixture.h"
#include "support/pdf_text.h"
#include "support/typing.h"
#include "visits/earlier_day.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace visits::test {
namespace {

using namespace evacuation;

// The base depends on the engine type, so its members, and this class's own inside the typed
// tests, are reached through this->.
template <typename E>
class RollCallWindow : public EvacuationTest<E> {
protected:
    // Four visitors of whom three are on site: CARLA has an exit time and must not appear. The ids
    // 1, 2 and 4 come back in the stored rows, and the totals in the tests start from 3.
    void SetUp() override
    {
        EvacuationTest<E>::SetUp();
        this->visita({1, QStringLiteral("ANA LIMA"), QStringLiteral("111.222.333-44"), QStringLiteral("ABC1234"), dia(0, 8)});
        this->visita({2, QStringLiteral("BRUNO COSTA"), QStringLiteral("22.333.444-5"), QStringLiteral("XYZ9A87"),
                      dia(1, 17)}); // entered yesterday, never left
        this->visita({3, QStringLiteral("CARLA DIAS"), {}, {}, dia(0, 7), dia(0, 9)}); // left
        this->visita({4, QStringLiteral("ELISA MOTA"), QStringLiteral("55566677788"), {}, dia(0, 6, 30)});
    }
    void TearDown() override
    {
        // Goes before the base TearDown because destroying a window with a started roll call
        // stores it, which needs the database. When the window is already gone the QPointer is
        // null and the delete does nothing.
        delete window.data();
        EvacuationTest<E>::TearDown();
    }

    // Overwrites the pointer to any earlier window without deleting it, so a test that opens a
    // second one deletes the first itself.
    TF_Evacuacao *abre()
    {
        window = common::createForm<TF_Evacuacao>(abreChamada());
        window->show();
        activate(window);
        return window;
    }
    template <typename W = QWidget>
    W *control(const char *name)
    {
        // A missing control is reported by name, but the null is still returned: a fatal assertion
        // cannot be used in a function that returns a value.
        W *found = window->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *busca() { return control<QLineEdit>("E_Busca"); }
    QTableView *grade() { return control<QTableView>("GridPresentes"); }
    QString texto(const char *label) { return control<QLabel>(label)->text(); }

    // The rows shown: name and situation.
    QStringList linhas()
    {
        // Read from the model the grid shows, so the result reflects the search typed so far and
        // not the whole roll call.
        QStringList out;
        QAbstractItemModel *model = grade()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, Nome).data().toString() + u'|' + model->index(row, Situacao).data().toString();
        return out;
    }
    // The current cell may be in any column; the name is taken from the same row.
    QString atual() { return grade()->currentIndex().siblingAtColumn(Nome).data().toString(); }

    // Becomes null by itself when the window is deleted, whether by a test or by the code under
    // test.
    QPointer<TF_Evacuacao> window;
};

// Each test below runs once for each engine in the list.
TYPED_TEST_SUITE(RollCallWindow, Engines, EngineNames);

TYPED_TEST(RollCallWindow, ListsEveryoneOnSiteWithThoseFromEarlierDaysMarked)
{
    this->abre();
    // CARLA left at 9 and is absent; everyone else starts as missing, which gives the totals 3, 0
    // and 3 below.
    EXPECT_EQ(this->linhas(), (QStringList{"ANA LIMA|FALTANDO", "BRUNO COSTA|FALTANDO", "ELISA MOTA|FALTANDO"}));
    QAbstractItemModel *model = this->grade()->model();
    EXPECT_EQ(model->index(1, AntesDeHoje).data().toString(), QStringLiteral("Sim")) << "BRUNO entered yesterday";
    EXPECT_EQ(model->index(1, AntesDeHoje).data(Qt::BackgroundRole).value<QColor>(), visitas::earlierDayColour());
    EXPECT_EQ(model->index(0, AntesDeHoje).data().toString(), QString());
    EXPECT_EQ(model->index(1, Entrada).data().toString(), dia(1, 17).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    EXPECT_EQ(model->headerData(Placa, Qt::Horizontal).toString(), QStringLiteral("Placa"));
    EXPECT_EQ(this->texto("L_NaPlanta"), QStringLiteral("Na planta: 3"));
    EXPECT_EQ(this->texto("L_Seguros"), QStringLiteral("Em segurança: 0"));
    EXPECT_EQ(this->texto("L_Faltando"), QStringLiteral("Faltando: 3"));
    EXPECT_TRUE(this->texto("L_Origem").startsWith(QStringLiteral("Lista do servidor de ")));
    EXPECT_EQ(QApplication::focusWidget(), this->busca()) << "the guard types at once";
    EXPECT_EQ(this->atual(), QStringLiteral("ANA LIMA"));
}

TYPED_TEST(RollCallWindow, TypingNarrowsAndEnterOrSpaceMarksAndUnmarks)
{
    this->abre();
    QLineEdit *busca = this->busca();
    QTest::keyClicks(busca, QStringLiteral("bru"));
    EXPECT_EQ(this->linhas(), QStringList{"BRUNO COSTA|FALTANDO"});
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(this->linhas(), QStringList{"BRUNO COSTA|SEGURO"});
    EXPECT_EQ(this->texto("L_Seguros"), QStringLiteral("Em segurança: 1"));
    EXPECT_EQ(this->texto("L_Faltando"), QStringLiteral("Faltando: 2"));
    EXPECT_EQ(busca->selectedText(), QStringLiteral("bru")) << "the next name typed replaces the last";

    // The selected "bru" is replaced by the first key, so the field holds "333.444" alone, which
    // is part of 22.333.444-5.
    QTest::keyClicks(busca, QStringLiteral("333.444")); // BRUNO's document, with its dots
    EXPECT_EQ(this->linhas(), QStringList{"BRUNO COSTA|SEGURO"});
    QTest::keyClick(busca, Qt::Key_Space);
    EXPECT_EQ(busca->text(), QStringLiteral("333.444 ")) << "a blank in the middle of typing is a blank";
    // The search still finds BRUNO with the blank at its end, and as he is the one match Enter
    // marks him again, which takes the first mark back.
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(this->linhas(), QStringList{"BRUNO COSTA|FALTANDO"}) << "a second mark unmarks";
    // The Enter before has selected the text, so this Space counts as a mark and is not added to
    // the search, unlike the one typed straight after the digits.
    QTest::keyClick(busca, Qt::Key_Space);
    EXPECT_EQ(this->linhas(), QStringList{"BRUNO COSTA|SEGURO"}) << "Space marks when nothing is being typed";

    // Lower case finds the plate ABC1234, so the search ignores case and looks at more than names
    // and documents.
    QTest::keyClicks(busca, QStringLiteral("abc1"));
    EXPECT_EQ(this->linhas(), QStringList{"ANA LIMA|FALTANDO"}) << "by plate";
    QTest::keyClick(busca, Qt::Key_Escape);
    EXPECT_EQ(busca->text(), QString());
    EXPECT_EQ(this->linhas().size(), 3);
    EXPECT_TRUE(this->window->isVisible()) << "Esc clears the search, never closes the roll call";

    // Down moves the current person from the search field; Space marks her.
    QTest::keyClick(busca, Qt::Key_Down);
    // The rows are ANA, BRUNO, ELISA: two steps down from the first end on ELISA, while the focus
    // stays in the search field.
    QTest::keyClick(busca, Qt::Key_Down);
    EXPECT_EQ(this->atual(), QStringLiteral("ELISA MOTA"));
    QTest::keyClick(busca, Qt::Key_Space);
    EXPECT_EQ(this->linhas(), (QStringList{"ANA LIMA|FALTANDO", "BRUNO COSTA|SEGURO", "ELISA MOTA|SEGURO"}));
    EXPECT_EQ(this->texto("L_Faltando"), QStringLiteral("Faltando: 1"));

    // In the list itself Space and Enter mark, and letters go on in the search.
    this->grade()->setFocus();
    // Two steps up lead from ELISA back to ANA, the last one missing, so marking her brings the
    // count from 1 to 0.
    QTest::keyClick(this->grade(), Qt::Key_Up);
    QTest::keyClick(this->grade(), Qt::Key_Up);
    QTest::keyClick(this->grade(), Qt::Key_Enter);
    EXPECT_EQ(this->texto("L_Faltando"), QStringLiteral("Faltando: 0"));
    // All three letters are sent to the grid itself, so each has to be passed on, including those
    // that come after the focus has moved to the search field.
    QTest::keyClicks(this->grade(), QStringLiteral("eli"));
    EXPECT_EQ(busca->text(), QStringLiteral("eli"));
    EXPECT_EQ(QApplication::focusWidget(), busca);
    EXPECT_EQ(this->linhas(), QStringList{"ELISA MOTA|SEGURO"});
}

TYPED_TEST(RollCallWindow, DrillIsTickedBeforeStartingOnly)
{
    this->abre();
    auto *simulado = this->template control<QCheckBox>("ckbxSimulado");
    QTest::mouseClick(simulado, Qt::LeftButton);
    EXPECT_TRUE(this->window->chamada().simulado());
    QTest::keyClicks(this->busca(), QStringLiteral("ana"));
    QTest::keyClick(this->busca(), Qt::Key_Return); // the first mark starts it
    EXPECT_FALSE(simulado->isEnabled());
    // A disabled box ignores the click, so the flag chosen before the start must still be set.
    QTest::mouseClick(simulado, Qt::LeftButton);
    EXPECT_TRUE(this->window->chamada().simulado());
}

TYPED_TEST(RollCallWindow, PrintWritesThePdfAtOnceMissingFirstWithTheDrillFlag)
{
    this->abre();
    QTest::mouseClick(this->template control<QCheckBox>("ckbxSimulado"), Qt::LeftButton);
    QTest::keyClicks(this->busca(), QStringLiteral("ana"));
    QTest::keyClick(this->busca(), Qt::Key_Return);
    int previews = 0;
    // Set up before Ctrl+P, because the preview is answered by a timer while it is open; the count
    // is checked as soon as the key call returns.
    WindowAnswer preview(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        ++previews;
        w->close();
    });
    QTest::keyClick(this->busca(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(previews, 1) << "the preview shows the list too";

    const QString pdf = this->window->ultimoPdf();
    EXPECT_EQ(QFileInfo(pdf).path(), QDir(this->pasta.path()).filePath(QStringLiteral("evacuacao")));
    EXPECT_TRUE(QFileInfo(pdf).fileName().endsWith(QStringLiteral("-simulado.pdf"))) << pdf.toStdString();
    EXPECT_TRUE(this->texto("L_Arquivo").contains(pdf));
    // The pages are joined into one text so that positions can be compared across a page break.
    const QString text = pdfPages(pdf).join(QLatin1Char('\n'));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Lista de evacuação")));
    EXPECT_TRUE(text.contains(QStringLiteral("SIMULADO")));
    EXPECT_FALSE(text.contains(QStringLiteral("EMERGÊNCIA REAL")));
    // The date comes from the roll call itself, so the printed list has to carry the time it was
    // taken and not the time of printing.
    const QString de = db::dateTimeToText(this->window->chamada().evento().listaDe);
    EXPECT_TRUE(text.contains(QStringLiteral("Lista do servidor de ") + de)) << "the list's date and time";
    EXPECT_TRUE(text.contains(QStringLiteral("Na planta: 3"))) << text.toStdString();
    const qsizetype bruno = text.indexOf(QStringLiteral("BRUNO COSTA"));
    const qsizetype elisa = text.indexOf(QStringLiteral("ELISA MOTA"));
    const qsizetype ana = text.indexOf(QStringLiteral("ANA LIMA"));
    // A name that is not found has position -1, which would pass the comparisons below as if it
    // came first; this stops the test before that.
    ASSERT_TRUE(bruno >= 0 && elisa >= 0 && ana >= 0) << text.toStdString();
    // ANA is the one marked safe. She would lead a list in order of name, so finding her after
    // BRUNO and ELISA shows that the missing are put first.
    EXPECT_LT(bruno, ana) << "missing persons first";
    EXPECT_LT(elisa, ana);
    EXPECT_FALSE(this->template control<QCheckBox>("ckbxSimulado")->isEnabled()) << "printing starts the roll call";
}

TYPED_TEST(RollCallWindow, ARealEmergencyPrintsAsSuch)
{
    this->abre();
    WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *w) { w->close(); });
    // Prints with the button where the other tests use Ctrl+P, and with the drill box left
    // unticked.
    this->template control<QToolButton>("B_Imprime")->click();
    const QString text = pdfPages(this->window->ultimoPdf()).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("EMERGÊNCIA REAL"))) << text.toStdString();
    EXPECT_FALSE(QFileInfo(this->window->ultimoPdf()).fileName().contains(QStringLiteral("simulado")));
}

TYPED_TEST(RollCallWindow, APdfThatCannotBeWrittenStillLeavesThePreviewToPrintFrom)
{
    this->abre();
    QFile blocker(QDir(this->pasta.path()).filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The data folder now names an ordinary file, and no subfolder can be created under a file, so
    // writing the PDF fails on any platform.
    setPastaDados(blocker.fileName()); // a file where the folder should be
    int previews = 0;
    WindowAnswer preview(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        ++previews;
        w->close();
    });
    QTest::keyClick(this->busca(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(previews, 1);
    // After a failed write there must be no path to a PDF; the label gives the reason instead, and
    // the preview has still opened once.
    EXPECT_TRUE(this->window->ultimoPdf().isEmpty());
    EXPECT_TRUE(this->texto("L_Arquivo").startsWith(QStringLiteral("O PDF não foi gravado: "))) << this->texto("L_Arquivo").toStdString();
}

TYPED_TEST(RollCallWindow, ClosingStoresTheEventAndItsAuditRow)
{
    // Switched on before the window opens, for the audit row checked at the end.
    this->auditoriaAtiva();
    this->abre();
    QTest::keyClicks(this->busca(), QStringLiteral("bruno"));
    QTest::keyClick(this->busca(), Qt::Key_Return);

    // Answers the questions with No until setYes() changes it, so one object records the messages
    // of both attempts to close.
    Answers no(false);
    this->template control<QToolButton>("B_Encerra")->click();
    ASSERT_EQ(no.questions.size(), 1);
    // One of three persons is marked, hence 2 missing in the question.
    EXPECT_EQ(no.questions[0], QStringLiteral("Encerrar a chamada e gravar o evento? Faltando: 2."));
    EXPECT_TRUE(this->window->isVisible()) << "No keeps the roll call going";
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 0);

    no.setYes(true);
    // Closes the window itself this time, where the first attempt used the button: both ways must
    // ask before they store.
    this->window->close();
    EXPECT_FALSE(this->window->isVisible());
    EXPECT_TRUE(this->window->encerrada());
    EXPECT_TRUE(no.warnings.isEmpty()) << no.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(no.errors.isEmpty()) << no.errors.join(u'\n').toStdString();
    // Reads as no drill, no local copy and a key of 36 characters. The key's length is compared
    // because its value differs with each roll call.
    EXPECT_EQ(this->rows(QStringLiteral("SELECT SIMULADO, COPIA_LOCAL, LENGTH(CHAVE) FROM KORVE_PEC.EVACUACAO")),
              QStringList{"0|0|36"}) << "each roll call its own key";
    // Everyone on the list is stored, safe or not: BRUNO, id 2, with 1 and the others with 0. Id 3
    // had left and has no row.
    EXPECT_EQ(this->rows(QStringLiteral("SELECT ID_VISITANTE, SEGURO FROM KORVE_PEC.EVACUACAO_PESSOA ORDER BY 1")),
              (QStringList{"1|0", "2|1", "4|0"}));
    const QStringList audit = this->rows(QStringLiteral("SELECT FORM, ACTION, OBSERVACAO FROM KORVE.LOG_KORVE"));
    ASSERT_EQ(audit.size(), 1);
    EXPECT_TRUE(audit[0].startsWith(QStringLiteral("F_Evacuacao|insert|(Evacuação) - Código: 1 - Simulado: Não")))
        << audit[0].toStdString();
    EXPECT_FALSE(this->db->inTransaction());
}

TYPED_TEST(RollCallWindow, ClosingARollCallNobodyStartedStoresNothing)
{
    Answers answers;
    this->abre();
    // Opening the window alone does not start a roll call. Nothing was marked or printed, so
    // closing is silent and leaves the table empty.
    this->window->close();
    EXPECT_FALSE(this->window->isVisible());
    EXPECT_TRUE(answers.questions.isEmpty()) << "nothing to store, nothing to ask";
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 0) << "no event, least of all a real emergency";
}

TYPED_TEST(RollCallWindow, EnterMarksOnlyTheOneMatchOrThePersonTheGuardMovedTo)
{
    this->abre();
    QLineEdit *busca = this->busca();
    ASSERT_EQ(this->linhas().size(), 3) << "nothing typed: everyone matches";
    // ANA is the current row at this point, but only because the list opened there. With three
    // matches and no move by the guard, Enter must not mark her.
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(this->texto("L_Seguros"), QStringLiteral("Em segurança: 0")) << "nobody was chosen";
    // One step down from ANA makes BRUNO the person chosen, and Enter may now mark him although
    // three still match.
    QTest::keyClick(busca, Qt::Key_Down);
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(this->linhas(), (QStringList{"ANA LIMA|FALTANDO", "BRUNO COSTA|SEGURO", "ELISA MOTA|FALTANDO"}));
    QTest::keyClicks(busca, QStringLiteral("el"));
    // ELISA is already the single match for "el", yet the blank goes into the field: right after
    // typing, Space is text and only Enter marks.
    QTest::keyClick(busca, Qt::Key_Space);
    EXPECT_EQ(busca->text(), QStringLiteral("el ")) << "typing goes on";
    QTest::keyClick(busca, Qt::Key_Backspace);
    QTest::keyClicks(busca, QStringLiteral("i"));
    QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(this->linhas(), QStringList{"ELISA MOTA|SEGURO"}) << "one match: marked";
}

TYPED_TEST(RollCallWindow, ARefusedRollCallIsReportedWithTheServersReasonAndShownAsRefused)
{
    // Dropped before the window opens, so the list still loads and the failure comes when the
    // persons are stored.
    this->run(QStringLiteral("DROP TABLE KORVE_PEC.EVACUACAO_PESSOA")); // a database that lacks it
    this->abre();
    EXPECT_FALSE(this->template control<QLabel>("L_Pendentes")->isVisible());
    QTest::keyClicks(this->busca(), QStringLiteral("bruno"));
    QTest::keyClick(this->busca(), Qt::Key_Return);
    Answers answers;
    this->window->close();
    ASSERT_EQ(answers.warnings.size(), 1);
    EXPECT_TRUE(answers.warnings[0].startsWith(QStringLiteral("O servidor recusou a chamada:\n")))
        << answers.warnings[0].toStdString();
    EXPECT_TRUE(answers.warnings[0].contains(QStringLiteral("EVACUACAO_PESSOA"))) << "the server's reason";
    // Only the first line of the label is compared. A refused roll call counts as refused and not
    // as waiting for the server.
    EXPECT_EQ(this->texto("L_Pendentes").section(u'\n', 0, 0),
              QStringLiteral("Chamadas guardadas neste computador: 0 aguardando o servidor, 1 recusadas."));
    // The event's own table still exists, so an empty one shows that the event is not left behind
    // without its persons when the second part fails.
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 0);
    EXPECT_FALSE(this->db->inTransaction());
}

TYPED_TEST(RollCallWindow, AStartedRollCallIsStoredWhenItsWindowGoesWithoutClosing)
{
    Answers answers;
    this->abre();
    // Deletes the window without close(). This roll call was never started, so nothing may be
    // stored; the second one differs only by a single mark.
    delete this->window.data(); // unopened roll calls are not events
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 0);
    this->abre();
    QTest::keyClicks(this->busca(), QStringLiteral("ana"));
    QTest::keyClick(this->busca(), Qt::Key_Return);
    delete this->window.data(); // the module unloaded with the roll call on screen
    EXPECT_EQ(this->rows(QStringLiteral("SELECT ID_VISITANTE, SEGURO FROM KORVE_PEC.EVACUACAO_PESSOA ORDER BY 1")),
              (QStringList{"1|1", "2|0", "4|0"}));
    // With the window being destroyed there is nobody to ask, so the event is stored without the
    // question that close() puts.
    EXPECT_TRUE(answers.questions.isEmpty());
}

TYPED_TEST(RollCallWindow, OneRollCallAtATimeThroughAbreEvacuacao)
{
    Answers answers;
    bool seen = false;
    // Must be in place before AbreEvacuacao(), which returns only after the roll call is closed.
    // The window belongs to that call, so the fixture's own pointer stays null here and the
    // controls are looked up in w.
    WindowAnswer roll(QStringLiteral("F_Evacuacao"), [&](QWidget *w) {
        seen = true;
        EXPECT_EQ(F_Evacuacao(), w);
        // Called while the first call is still waiting. It has to return at once with the same
        // window, or the keys and the close() below would not be reached.
        AbreEvacuacao(); // a second call brings the open one forward
        EXPECT_EQ(F_Evacuacao(), w);
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("E_Busca")), QStringLiteral("elisa"));
        QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("E_Busca")), Qt::Key_Return);
        w->close();
    });
    AbreEvacuacao();
    EXPECT_TRUE(seen);
    EXPECT_EQ(F_Evacuacao(), nullptr) << "destroyed once closed";
    // Persons still missing are stored with 0, so the filter leaves only ELISA, id 4, marked
    // through the window opened first.
    EXPECT_EQ(this->rows(QStringLiteral("SELECT ID_VISITANTE FROM KORVE_PEC.EVACUACAO_PESSOA WHERE SEGURO = 1")),
              QStringList{"4"});
}

} // namespace
} // namespace visits::test
