// Who may see documents: nothing changes until the plant turns masking on;
// then a user without the right sees documents and plates masked in the
// register's grid, its detail window and its listing, in the roll call's
// screen and in the data subject's report, while the roll call's printout
// keeps the plates and says so. Masking is display only: an edit by such a
// user keeps the stored document.
#include "privacy_fixture.h"

#include "evacuation/evacuacao.h"
#include "evacuation/roll_call_columns.h"
#include "evacuation/server_or_copy.h"
#include "privacy/masking.h"
#include "privacy/subject_report.h"
#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QComboBox>
#include <QTableView>

using namespace visits;
using namespace visits::test;

namespace {

// Only letters and digits are hidden, and punctuation keeps its place, so an eleven-digit number
// shows its fourth to ninth digits whether or not it has dots. A seven-character plate shows its
// third to fifth characters, but ANONIMO, also seven long, passes unchanged, which keeps an
// anonymised record recognisable.
TEST(Masking, KeepsTheMiddleAndThePunctuationOfAnyFormat)
{
    const struct {
        const char *value, *shown;
    } cases[] = {
        {"123.456.789-01", "***.456.789-**"}, // CPF
        {"12345678901", "***456789**"},
        {"12.345.678-9", "**.*45.67*-*"},     // RG
        {"12.345.678/0001-90", "**.**5.678/000*-**"}, // CNPJ
        {"ABC1D23", "**C1D**"},               // plate
        {"ABC-1234", "**C-12**"},
        {"FX123456", "***234**"},             // passport
        {"7 1", "* *"},                       // too short to show anything
        {"", ""},
        {"ANONIMO", "ANONIMO"},               // anonymised already
    };
    for (const auto &c : cases)
        EXPECT_EQ(privacy::masked(QString::fromUtf8(c.value)), QString::fromUtf8(c.shown)) << c.value;
}

// Adds to the privacy history a switch for the setting and the right, and one reader for each
// place where a document is displayed: grid cell, detail window, listing PDF, and roll call screen
// and printout.
template <typename E>
class MaskingTest : public PrivacyTest<E> {
protected:
    // The plant's setting and the user's right.
    void set(bool masking, bool right)
    {
        this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET MASCARA_DOCUMENTOS = :1"), {masking ? 1 : 0});
        // Deleting before inserting leaves one rights row for the user however often a test calls
        // this; several tests call it once per case.
        this->exec(QStringLiteral("DELETE FROM KORVE.DIREITOS_USUARIO WHERE USUARIO = :1"), {common::UsuarioAtual()});
        this->exec(QStringLiteral("INSERT INTO KORVE.DIREITOS_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE, "
                                  "VER_DOCUMENTOS) VALUES (:1, 0, 0, 0, :2)"),
                   {common::UsuarioAtual(), right ? 1 : 0});
    }
    // The register on the day of the recent visit, its row current.
    void openOnRecent()
    {
        this->open();
        this->list->ckbxVisitaPendente->setChecked(false); // the recent visit is closed
        // Three days ago is the day the fixture gave the recent visit.
        this->typeCriteria(-3);
        ASSERT_EQ(this->listed(), QList<int>{this->recent});
        // The list was just checked to hold a single row, so the first one is the recent visit.
        this->list->MainTable->setRecNo(0);
    }
    QString cell(int column)
    {
        // Reads the text the view displays, not the dataset's field, because masking shows only
        // here. The tests use column 6 for the document and 9 for the plate.
        QAbstractItemModel *model = this->list->DBGrid1->view()->model();
        return model->index(0, column).data().toString();
    }
    // Opens the current visit's detail by a double click and runs `drive` in it.
    void inDetail(const std::function<void(QWidget *)> &drive)
    {
        // The handler has to be in place before the double click that brings the window up. The
        // given `drive` must also close the window, by Escape or by saving.
        auto answer = onModal("F_VisitaDetalhe", drive);
        QTableView *view = this->list->DBGrid1->view();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view itself.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 2)).center());
        QApplication::processEvents();
        EXPECT_EQ(answer->times(), 1);
    }
    QString listingPdf()
    {
        AnsweredPrintDialogs dialogs;
        dialogs.saveAs = this->workstation.filePath(QStringLiteral("visitas.pdf"));
        // The same file name serves every case of a test. Without the removal, a listing that
        // failed to save would be judged by the previous case's PDF.
        QFile::remove(dialogs.saveAs);
        // Ctrl+S saves under the name set above, then Escape closes the preview.
        WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *w) {
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        this->pressOnList(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(preview.times(), 1);
        return pdfPages(dialogs.saveAs).join(u'\n');
    }
    // The roll call as the register opens it, printed once; returns the PDF's text.
    QString rollCall(QStringList &screen)
    {
        std::unique_ptr<evacuation::TF_Evacuacao> window(common::createForm<evacuation::TF_Evacuacao>(evacuation::abreChamada()));
        window->show();
        QApplication::processEvents();
        auto *grid = window->findChild<QTableView *>(QStringLiteral("GridPresentes"));
        // Each person on screen becomes one "document|plate" entry, appended to the caller's list,
        // so the caller passes an empty one.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            screen << grid->model()->index(row, evacuation::Documento).data().toString() + u'|' +
                          grid->model()->index(row, evacuation::Placa).data().toString();
        // Nothing is saved from this preview; the text comes from the PDF that the window itself
        // reports through ultimoPdf().
        WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *w) { w->close(); });
        QTest::keyClick(window->E_Busca, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(preview.times(), 1);
        const QString text = pdfPages(window->ultimoPdf()).join(u'\n');
        // The answer is queued before close() because the question comes up during that call.
        this->boxes.answers.push_back(ui::mrYes); // end the roll call and store it
        window->close();
        return text;
    }
};

// Each test below runs once per engine type. The fixture's base depends on that type, which is why
// inherited members need `this->`.
TYPED_TEST_SUITE(MaskingTest, Engines, EngineNames);

// These are the values of the fixture's recent visit, with the masked form written out by hand so
// that the tests do not rely on the masking function they check.
const QString document = QStringLiteral("123.456.789-09"), maskedDocument = QStringLiteral("***.456.789-**");
const QString plate = QStringLiteral("ABC1D23"), maskedPlate = QStringLiteral("**C1D**");

TYPED_TEST(MaskingTest, TheRegistersGridDetailAndListingMaskForAUserWithoutTheRightOnly)
{
    // Masking needs both conditions: the setting on and the right missing. The other two rows
    // change one condition each, and either change alone brings the full values back.
    const struct {
        bool masking, right, masked;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "masking " << c.masking << ", right " << c.right);
        this->set(c.masking, c.right);
        this->openOnRecent();
        const QString doc = c.masked ? maskedDocument : document;
        const QString plateShown = c.masked ? maskedPlate : plate;
        EXPECT_EQ(this->cell(6), doc);
        EXPECT_EQ(this->cell(9), plateShown);
        // text() reads the field behind the display and must give the full document in all three
        // cases.
        EXPECT_EQ(this->text("RG_CPF"), document) << "the value itself is never masked";

        this->inDetail([&](QWidget *w) {
            auto *edit = child<ui::DbEdit>(w, "DBEdit3");
            EXPECT_EQ(edit->text(), doc);
            // The box is locked exactly when it is masked, so asterisks cannot be edited and then
            // saved as a document.
            EXPECT_EQ(edit->isReadOnly(), c.masked);
            // The dash is taken out before comparing, so this checks the characters shown and not
            // how the box punctuates a plate.
            EXPECT_EQ(child<ui::DbEdit>(w, "DBEdit6")->text().remove(u'-'), plateShown);
            this->key(Qt::Key_Escape);
        });

        const QString listing = this->listingPdf();
        // The portrait page has no room for the plate's column.
        EXPECT_TRUE(listing.contains(doc)) << listing.toStdString();
        // Finding the masked form is not enough, as the full document could be printed elsewhere
        // on the page; it must be absent when masked and present otherwise.
        EXPECT_EQ(listing.contains(document), !c.masked);
        // Closes the register so that the next case opens a new one under its own setting and
        // right.
        this->list.reset();
    }
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();
}

TYPED_TEST(MaskingTest, AnEditWithoutTheRightKeepsTheStoredDocumentAndDeleteTypesItAnew)
{
    this->set(true, false);
    this->openOnRecent();
    this->inDetail([&](QWidget *w) {
        auto *edit = child<ui::DbEdit>(w, "DBEdit3");
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("999"));
        EXPECT_EQ(edit->text(), maskedDocument) << "nothing is typed into a masked document";
        // Changing another field gives the save something to write. MOTO in the stored row then
        // proves that the save took place, and the unchanged document means something.
        this->type(w, "DBEdit5", QStringLiteral("MOTO"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(this->stored(this->recent, "VEICULO"), QStringLiteral("MOTO"));
    // Had the save taken its value from the box, the row would now hold ***.456.789-**.
    EXPECT_EQ(this->stored(this->recent, "RG_CPF"), document) << "the document is kept";
    EXPECT_EQ(this->stored(this->recent, "PLACA"), plate);

    // Delete clears the masked document: the new one is typed whole, seen while typed.
    this->inDetail([&](QWidget *w) {
        auto *edit = child<ui::DbEdit>(w, "DBEdit3");
        edit->setFocus();
        // Delete is the one key shown to unlock the box: the 999 typed earlier changed nothing,
        // while after Delete the box is empty and accepts typing.
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_EQ(edit->text(), QString());
        QTest::keyClicks(edit, QStringLiteral("987.654.321-00"));
        EXPECT_EQ(edit->text(), QStringLiteral("987.654.321-00"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(this->stored(this->recent, "RG_CPF"), QStringLiteral("987.654.321-00"));
    EXPECT_EQ(this->stored(this->recent, "PLACA"), plate);
    // Once saved, the new document is masked in the grid like any other: 987.654.321-00 loses its
    // first three and last two digits.
    EXPECT_EQ(this->cell(6), QStringLiteral("***.654.321-**"));
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();
}

TYPED_TEST(MaskingTest, ANewVisitsTypedDocumentShowsAsTypedAndTheVisitorSearchMasks)
{
    this->set(true, false);
    this->open();
    QStringList offered;
    // Prepares the answer to one visitor search. The inner handler runs after this lambda has
    // returned, so it copies `text` and `listOnly`; `offered` belongs to the test and is taken by
    // reference.
    const auto search = [&](const QString &text, bool listOnly) {
        return std::make_unique<WindowAnswer>(QStringLiteral("F_PesquisaGlobal5"), [&, text, listOnly](QWidget *dialog) {
            auto *box = child<QLineEdit>(dialog, "Word_Search");
            box->setFocus();
            typeText(box, text);
            QTest::keyClick(box, Qt::Key_Return); // one row found is picked at once
            if (listOnly) {
                QAbstractItemModel *rows = child<ui::DbGrid>(dialog, "DBGrid1")->view()->model();
                for (int row = 0; row < rows->rowCount(); ++row)
                    offered << rows->index(row, 1).data().toString();
            }
            // A search that finds one row closes the dialog by picking it. Escape is sent only
            // while the dialog is still open, as it would otherwise go to the detail window.
            if (dialog->isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    };
    this->boxes.answers = {ui::mrNo};
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        auto *edit = child<ui::DbEdit>(w, "DBEdit3");
        // Typed as bare digits; after Return the field holds them punctuated as 111.444.777-35.
        this->type(w, "DBEdit3", QStringLiteral("11144477735"));
        this->key(Qt::Key_Return); // fills the registered person in
        EXPECT_EQ(this->text("RG_CPF"), QStringLiteral("111.444.777-35"));
        EXPECT_EQ(edit->text(), QStringLiteral("111.444.777-35")) << "what the guard typed shows";
        EXPECT_FALSE(edit->isReadOnly());

        auto list = search(QString(), true);
        child(w, "DBEdit1")->setFocus();
        this->key(Qt::Key_F3);
        EXPECT_EQ(list->times(), 1);
        // The first answer is removed before the second is created, so that only one handler waits
        // for the next search window.
        list.reset();
        // OTÁVIO matches one visitor of the history, whose document is 987.654.321-00, so the
        // search picks him without a further key.
        auto pick = search(QStringLiteral("OTÁVIO"), false);
        activate(w);
        child(w, "DBEdit1")->setFocus();
        this->key(Qt::Key_F3);
        EXPECT_EQ(pick->times(), 1);
        activate(w);
        QApplication::processEvents();
        EXPECT_EQ(this->text("RG_CPF"), QStringLiteral("987.654.321-00")) << "the picked visitor's document";
        // The same box showed a typed document in full a moment ago, so masking follows where the
        // value came from and not only the user's right.
        EXPECT_EQ(edit->text(), QStringLiteral("***.654.321-**")) << "a document the guard did not type shows masked";
        EXPECT_TRUE(edit->isReadOnly());
        this->key(Qt::Key_Escape);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(offered.isEmpty());
    for (const QString &shown : offered)
        EXPECT_TRUE(shown.isEmpty() || shown.contains(u'*')) << shown.toStdString();
    // Ties the check to a known visitor: this is 123.456.789-09 from the history.
    EXPECT_TRUE(offered.contains(QStringLiteral("***.456.789-**"))) << offered.join(u' ').toStdString();
}

TYPED_TEST(MaskingTest, TheRollCallsScreenMasksAndItsPrintoutKeepsThePlateAndSaysSo)
{
    // On site: the visitor of long ago, document 222.333.444-05, plate QWE1R23.
    const struct {
        bool masking, right, masked;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    const QString note = QStringLiteral("As placas saem completas");
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "masking " << c.masking << ", right " << c.right);
        this->set(c.masking, c.right);
        // A fresh list for each case, because rollCall() appends to it.
        QStringList screen;
        const QString printed = this->rollCall(screen);
        // Comparing the whole list also proves that one person alone is on site. The plate QWE1R23
        // masks to **E1R**, its third to fifth characters.
        EXPECT_EQ(screen, QStringList{c.masked ? QStringLiteral("***.333.444-**|**E1R**")
                                               : QStringLiteral("222.333.444-05|QWE1R23")});
        // Expected in all three cases: the printout never masks the plate, whereas its document
        // follows the same rule as the screen.
        EXPECT_TRUE(printed.contains(QStringLiteral("QWE1R23"))) << "the plate in full: " << printed.toStdString();
        EXPECT_EQ(printed.contains(QStringLiteral("***.333.444-**")), c.masked) << printed.toStdString();
        EXPECT_EQ(printed.contains(QStringLiteral("222.333.444-05")), !c.masked);
        // The note appears only when the document is masked, the one case in which a full plate
        // would look inconsistent.
        EXPECT_EQ(printed.contains(note), c.masked) << printed.toStdString();
    }
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();
}

TYPED_TEST(MaskingTest, TheSubjectsReportMasksForAUserWithoutTheRightAndFollowsTheLanguage)
{
    const QString pdf = this->workstation.filePath(QStringLiteral("titular.pdf"));
    this->set(true, false);
    // Asked for by name, the report covers visits stored with both spellings of the document,
    // hence the two masked forms below, one with dots and one without.
    privacy::writeSubjectReport(QStringLiteral("RENATA PRADO"), pdf);
    QString text = pdfPages(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(maskedDocument)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("***456789**")));
    // Both full spellings must be absent, since either one would reveal the number.
    EXPECT_FALSE(text.contains(document) || text.contains(QStringLiteral("12345678909")));
    EXPECT_TRUE(text.contains(maskedPlate));

    this->set(true, true);
    // The language is changed only while the report is written and set back to 1 straight after,
    // before any check can fail.
    this->module->siLangDispatcher_Main->setActiveLanguage(3);
    privacy::writeSubjectReport(document, pdf);
    this->module->siLangDispatcher_Main->setActiveLanguage(1);
    text = pdfPages(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(document)) << text.toStdString();
    // The four records are the person's three visits and the entry in roll call 2. They are all
    // found by the punctuated document, although one visit stores it as bare digits.
    for (const char *english : {"Data subject's personal data", "Data subject: 123.456.789-09 - Records: 4",
                                "Visitor's company", "Employee", "Exit", "Roll call 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(english))) << english << "\n" << text.toStdString();
    // The Portuguese heading must be gone, not merely accompanied by the English one.
    EXPECT_FALSE(text.contains(QStringLiteral("Funcionário")));
}

} // namespace
