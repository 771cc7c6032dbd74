// The error window over a real host database: the readable text of an
// ordinary error, the technical text on the clipboard, the accounting
// posting's inconsistency list, and the window driven by mouse and keys.
#include "host_database_fixture.h"
#include "window_driver.h"

#include "common/erro.h"
#include "common/processar_contabilizacao_inconsistencia.h"
#include "common/session.h"
#include "module/module.h"
#include "platform/db/textformat.h"
#include "platform/ui/event_guard.h"

#include <QClipboard>
#include <QHeaderView>
#include <QTest>

using namespace visits;
using namespace visits::test;
using common::TF_Erro;

namespace {

// What the user saw in the error window each time it showed.
struct Shown {
    // One entry for each showing, so an empty list proves the window never appeared. The clipboard
    // holds only the last copy.
    QStringList texts;
    QString clipboard;
};

// Answers the error window by copying the technical text and clicking OK.
std::unique_ptr<WindowAnswer> readAndCopy(Shown &shown)
{
    // The callback runs while the window is open, so the answer must exist before Translate is
    // called. It holds `shown` by reference, which therefore has to outlive it.
    return std::make_unique<WindowAnswer>(QStringLiteral("F_Erro"), [&shown](QWidget *window) {
        auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        shown.texts << memo->toPlainText();
        window->findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
        shown.clipboard = QGuiApplication::clipboard()->text();
        // Comes last, because the click on OK closes the window whose contents were just read.
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    });
}

// Windows released with deleteLater are destroyed only when such events are delivered. Sending
// them here lets a test check that a window is really gone.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

TEST(ErrorWindow, WithoutItsMessageFunctionShowsTheRawMessage)
{
    // Guards the premise: with no database under the alias there is no message function to ask, so
    // the raw text is all that can be shown.
    ASSERT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    TF_Erro window;
    Shown shown;
    auto answer = readAndCopy(shown);
    // Returns only after the window has been answered, so the results can be checked right below.
    window.Translate(QStringLiteral("ORA-00001: unique constraint violated"));
    ASSERT_EQ(shown.texts, QStringList{QStringLiteral("ORA-00001: unique constraint violated")});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.sMensagemTecnica, "ORA-00001: unique constraint violated");
}

// A one-line message gives five lines: heading, message, blank, heading, technical text. The
// two-line message here makes six, and its bare line feed must become CR LF like the others.
TEST(ErrorWindow, TechnicalTextIsFiveLinesEachEndedByCrLf)
{
    TF_Erro window;
    window.Memo1->setPlainText(QStringLiteral("Linha um\nLinha dois"));
    window.sMensagemTecnica = QStringLiteral("ORA-02291: integrity constraint violated");
    // Called directly, without showing the window, so only the building of the text is tested.
    window.Copiarinformaestcnicas1Click(&window);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nLinha um\r\nLinha dois\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nORA-02291: integrity constraint violated\r\n"));
}

// The window is never shown here, so sizes and positions are those it is constructed with. A
// change of layout must change these figures too.
TEST(ErrorWindow, LooksAsTheUserKnowsIt)
{
    TF_Erro window;
    EXPECT_EQ(window.objectName(), "F_Erro");
    EXPECT_EQ(window.windowTitle(), "Mensagem");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.size(), QSize(479, 208));
    EXPECT_EQ(window.Memo1->geometry(), QRect(159, 71, 305, 90));
    EXPECT_TRUE(window.Memo1->isReadOnly());
    EXPECT_EQ(window.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
    EXPECT_EQ(window.SpeedButton1->text(), "&OK");
    EXPECT_EQ(window.Image2->geometry(), QRect(164, 14, 53, 57));
    const QList<QAction *> menu = window.PopupMenu1->actions();
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Copiar informações técnicas");
    EXPECT_EQ(menu[1]->text(), "Fechar");
}

TEST(ErrorWindow, EnterInTheMessageBoxClosesIt)
{
    TF_Erro window;
    int answered = 0;
    WindowAnswer answer(QStringLiteral("F_Erro"), [&answered](QWidget *w) {
        ++answered;
        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        // The focus is put in the text box so that Enter has to get through it, rather than
        // landing on the OK button.
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
    });
    window.Translate(QStringLiteral("falha qualquer"));
    EXPECT_EQ(answered, 1) << "one Enter closed the window";
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.Memo1->toPlainText(), "falha qualquer") << "the read-only box took no line break";
}

template <typename E>
class ErrorWindowTest : public HostDatabaseTest<E> {
protected:
    // The company is always 12 and the date 2 May 2024, so tests tell the postings apart by key,
    // kind and description. Key 1 gives the document "NF 1".
    void addPendingPosting(int key, const QString &kind, const QString &description)
    {
        this->exec(QStringLiteral("INSERT INTO KORVE_FIS.CONTABILIZACAO_PENDENTE "
                                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                  "VALUES (:1, :2, :3, :4, :5, :6)"),
                   {12, QDateTime(QDate(2024, 5, 2), QTime(0, 0)), key, kind, QStringLiteral("NF %1").arg(key),
                    description});
    }
    qint64 inconsistencies() { return this->count(QStringLiteral("KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO")); }
    qint64 pending() { return this->count(QStringLiteral("KORVE_FIS.CONTABILIZACAO_PENDENTE")); }
    void TearDown() override
    {
        // Every test of this fixture also fails if an error message was recorded along the way,
        // even when its own checks passed.
        EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
        HostDatabaseTest<E>::TearDown();
    }

    // Declared before the window, so it is built first and destroyed last, and is in place for the
    // window's whole life.
    RecordedMessages messages;
    TF_Erro window;
};
TYPED_TEST_SUITE(ErrorWindowTest, Engines, EngineNames);

TYPED_TEST(ErrorWindowTest, AnOrdinaryErrorShowsTheDatabasesReadableTextAndCopiesBothTexts)
{
    this->addCompany(1, QStringLiteral("Empresa Um"));
    // The error is kept beyond its catch block, since Translate takes it as an exception pointer.
    std::exception_ptr error;
    try {
        // The same code a second time makes the engine itself raise the unique key error, in its
        // own wording.
        this->addCompany(1, QStringLiteral("Empresa Um de novo"));
    } catch (const db::DbError &) {
        error = std::current_exception();
    }
    // Without this check a missing error would go on as a null pointer into errorMessage.
    ASSERT_TRUE(error) << "the second company with the same code was accepted";
    const QString raw = ui::errorMessage(error);

    Shown shown;
    auto answer = readAndCopy(shown);
    this->window.Translate(error);
    ASSERT_EQ(shown.texts.size(), 1);
    // Only the start is compared; the exact text shown is used again in the clipboard check below.
    EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("Já existe um registro com estes dados (chave única")))
        << shown.texts[0].toStdString();
    EXPECT_EQ(this->window.sMensagemTecnica, raw);
    EXPECT_EQ(shown.clipboard, QStringLiteral("****** Mensagem Exibida ******\r\n") + shown.texts[0] +
                                   QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + raw +
                                   QStringLiteral("\r\n"));
}

// The posting path is chosen by CTB_ONLINE in capitals, as in the tests below; the same word in
// small letters must not trigger it.
TYPED_TEST(ErrorWindowTest, TheMarkerInLowerCaseTakesTheOrdinaryPath)
{
    // A pending posting is there so that the wrong path would have something to list and clear,
    // which makes its absence meaningful.
    this->addPendingPosting(1, QStringLiteral("Entrada"), QStringLiteral("Conta sem contrapartida"));
    Shown shown;
    auto answer = readAndCopy(shown);
    // Expected to stay unused; it closes the list should it appear after all.
    WindowAnswer list(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [](QWidget *w) { w->close(); });
    this->window.Translate(QStringLiteral("ORA-20100: ctb_online recusou o lançamento"));
    EXPECT_EQ(shown.texts, QStringList{QStringLiteral("ORA-20100: ctb_online recusou o lançamento")})
        << "no rule knows the message: the message function returns it as it is";
    EXPECT_EQ(list.times(), 0);
    EXPECT_EQ(this->pending(), 1) << "nothing was recorded or cleared";
}

TYPED_TEST(ErrorWindowTest, APostingErrorWithoutInconsistenciesShowsNothingAndClears)
{
    // Set beforehand to show that the posting path leaves the technical text alone, where the
    // ordinary path would replace it.
    this->window.sMensagemTecnica = QStringLiteral("erro anterior");
    // A leftover row with nothing pending: it must not be listed as a new inconsistency, yet must
    // be gone afterwards.
    this->exec(QStringLiteral("INSERT INTO KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DESCRICAO_ERRO) "
                              "VALUES (1, 'de uma contabilização antiga')"));
    Shown shown;
    auto answer = readAndCopy(shown);
    WindowAnswer list(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [](QWidget *w) { w->close(); });
    this->window.Translate(QStringLiteral("ORA-20100: CTB_ONLINE - erro na contabilização"));
    EXPECT_TRUE(shown.texts.isEmpty()) << "the error window stayed hidden";
    EXPECT_EQ(list.times(), 0) << "the inconsistency list stayed hidden";
    EXPECT_EQ(this->window.sMensagemTecnica, "erro anterior");
    EXPECT_EQ(this->inconsistencies(), 0);
    // The released list window exists until this runs, so the search for it below would be
    // premature without it.
    processDeferredDeletes();
    EXPECT_EQ(topLevel(QStringLiteral("F_ProcessarContabilizacaoInconsistencia")), nullptr)
        << "the list window was released";
}

TYPED_TEST(ErrorWindowTest, APostingErrorListsItsInconsistenciesThenClearsThem)
{
    this->addCompany(12, QStringLiteral("Frigorífico Doze"));
    // Must be the company that addPendingPosting writes.
    this->setCompany(12);
    // Added first and with the higher key, so that only sorting by kind can put "Entrada" on top.
    // Its 300 characters exceed what the list shows.
    this->addPendingPosting(2, QStringLiteral("Saída"), QString(300, u'd'));
    this->addPendingPosting(1, QStringLiteral("Entrada"), QStringLiteral("Conta sem contrapartida"));
    // Taken from the server's clock, like the period it is compared with.
    const QString today = common::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));

    // Filled in while the list is open, because the window and its recorded rows are gone once
    // Translate returns. The -1 values show if the callback never ran.
    struct {
        QString caption, empresa, periodo, footer;
        QStringList titles;
        int rows = -1;
        QString firstKind, description;
        qint64 recorded = -1;
    } seen;
    WindowAnswer list(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QWidget *w) {
        // The object name is the only thing that selects the window, so the unchecked cast relies
        // on no other class using that name.
        auto *window = static_cast<common::TF_ProcessarContabilizacaoInconsistencia *>(w);
        seen.caption = window->windowTitle();
        seen.empresa = window->sEmpresaContabil;
        seen.periodo = window->sPeriodoContabil;
        auto *grid = window->findChild<ui::DbGrid *>(QStringLiteral("cxGrid1"));
        QAbstractItemModel *model = grid->view()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            seen.titles << model->headerData(c, Qt::Horizontal).toString();
        seen.rows = model->rowCount();
        // Column 3 is the kind and column 5 the description; row 1 is the "Saída" posting with the
        // long text.
        seen.firstKind = model->index(0, 3).data().toString();
        seen.description = model->index(1, 5).data().toString();
        seen.footer = grid->footerText();
        // Counted while the list is still open, to show that the rows are recorded first and
        // cleared only after it closes.
        seen.recorded = this->inconsistencies();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    Shown shown;
    auto answer = readAndCopy(shown);
    this->window.Translate(QStringLiteral("ORA-20100: CTB_ONLINE - erro na contabilização"));

    EXPECT_EQ(list.times(), 1);
    EXPECT_TRUE(shown.texts.isEmpty());
    EXPECT_EQ(seen.caption, "Inconsistências Contábeis");
    // The expected name keeps its small í: only the unaccented letters are in capitals.
    EXPECT_EQ(seen.empresa, "FRIGORíFICO DOZE");
    // The period runs from today to today, although both postings are dated 2 May 2024.
    EXPECT_EQ(seen.periodo, today + QStringLiteral(" a ") + today);
    EXPECT_EQ(seen.titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    EXPECT_EQ(seen.rows, 2);
    EXPECT_EQ(seen.firstKind, "Entrada") << "ordered by date, then kind";
    // 300 characters went in, 250 come out.
    EXPECT_EQ(seen.description, QString(250, u'd')) << "the first 250 characters";
    EXPECT_EQ(seen.footer, "Total:2");
    EXPECT_EQ(seen.recorded, 2);
    EXPECT_EQ(this->inconsistencies(), 0) << "cleared after the list closed";
    EXPECT_EQ(this->pending(), 0);
    processDeferredDeletes();
    EXPECT_EQ(topLevel(QStringLiteral("F_ProcessarContabilizacaoInconsistencia")), nullptr);
}

TYPED_TEST(ErrorWindowTest, AfterTheHandOverEveryEscapingErrorReachesTheErrorWindow)
{
    // The alias can name only one connection here, so the fixture's own is given up before the
    // module starts.
    this->db.reset(); // the module's own connection takes the alias
    module::startUp();
    // The test opens this raw connection in the host's place and remains its owner, so it also has
    // to close it.
    void *host = this->engine.openRaw();
    Shown shown;
    {
        auto answer = readAndCopy(shown);
        // The handle names the engine beside the raw pointer, so the same test hands over either
        // kind of connection.
        const visits_db_handle handle{TypeParam::engine == db::Engine::SQLite ? VISITS_DB_SQLITE : VISITS_DB_POSTGRESQL,
                                      host};
        module::DBSync(&handle);
        // The error is made up with a fixed text, the same for both engines; guarded catches it
        // and passes it to the error window.
        ui::guarded([] { throw db::DbError(db::DbError::Kind::Statement, QStringLiteral("FOREIGN KEY constraint failed")); });
        // The module shuts down while the host connection is still open; closing that connection
        // first would leave the module holding a dead handle.
        module::libExit();
    }
    TypeParam::closeRaw(host);
    // Checked first, because the next line reads the first entry.
    ASSERT_EQ(shown.texts.size(), 1);
    EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("O registro se refere a um cadastro que não existe")))
        << shown.texts[0].toStdString();
}
