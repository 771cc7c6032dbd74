// The visitor's badge: F8 in "Detalhes Visita" saves a new visit and prints
// its badge through the print dialog (here into a PDF), Shift+F8 saves the
// badge as a PDF file. Read back: the visitor, the firm, the employee
// visited, the plant, the visit number, and a QR code that decodes to the
// visit number; typed into "Saída rápida" as a scanner types it, that text
// records the exit. The settings print a badge on every new visit saved and
// choose the label's size.
#include "gate_fixture.h"
#include "support/pdf_codes.h"
#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class BadgeTest : public GateTest<E> {
protected:
    void SetUp() override
    {
        GateTest<E>::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousSettings = qgetenv("VISITS_SETTINGS");
        qputenv("VISITS_SETTINGS", dir.filePath(QStringLiteral("visits.conf")).toUtf8());
        dialogs.printInto = dir.filePath(QStringLiteral("printed.pdf"));
        dialogs.saveAs = dir.filePath(QStringLiteral("saved.pdf"));
        // The session's plant, whose name and logo the badge shows.
        this->exec(QStringLiteral("BEGIN KORVE.PKG_KORVE.SET_EMPRESA(:1); END;"), {1});
    }
    void TearDown() override
    {
        if (previousSettings.isNull())
            qunsetenv("VISITS_SETTINGS");
        else
            qputenv("VISITS_SETTINGS", previousSettings);
        GateTest<E>::TearDown();
    }
    void writeSettings(const QByteArray &text)
    {
        QFile file(dir.filePath(QStringLiteral("visits.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        file.write(text);
    }
    // Ins, a visitor typed as the guard types her (name, firm, the employee
    // visited, the entry now), then `finish` in the detail window.
    int newVisit(const QString &name, const std::function<void()> &finish)
    {
        int number = 0;
        auto drive = onModal("F_VisitaDetalhe", [&](QWidget *) {
            this->key(Qt::Key_Return); // the date
            typeText(QApplication::focusWidget(), name);
            this->key(Qt::Key_Return);
            this->key(Qt::Key_Return); // no document
            typeText(QApplication::focusWidget(), QStringLiteral("ACME TRANSPORTES"));
            for (int i = 0; i < 3; ++i) // the firm, no vehicle, no plate
                this->key(Qt::Key_Return);
            typeText(QApplication::focusWidget(), QStringLiteral("1001"));
            this->key(Qt::Key_Return);
            EXPECT_EQ(this->focused(), QStringLiteral("TavrinDBDateTimeEdit2"));
            this->key(Qt::Key_F9); // the entry now
            number = this->text("ID_VISITANTE").toInt();
            finish();
        });
        this->pressOnList(Qt::Key_Insert);
        EXPECT_EQ(drive->times(), 1);
        return number;
    }
    // The visit opened with Alt+Enter, `keys` pressed in the detail window, then Esc.
    void onVisit(int id, const std::function<void()> &keys)
    {
        auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
            keys();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        this->pressOn(id, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(drive->times(), 1);
    }
    QString pdfText(const QString &path) { return pdfPages(path).join(u'\f'); }
    // The session's plant (company 1) gets a logo: a red square.
    void givePlantALogo()
    {
        QImage logo(40, 40, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("UPDATE KORVE_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"));
        q.setParam(QStringLiteral("LOGO"), png, db::DataType::Blob);
        q.execSql();
    }

    QTemporaryDir dir;
    QByteArray previousSettings;
    AnsweredPrintDialogs dialogs;
};
TYPED_TEST_SUITE(BadgeTest, Engines, EngineNames);

} // namespace

TYPED_TEST(BadgeTest, F8SavesTheNewVisitAndItsBadgeCodeRecordsTheExitAtTheGate)
{
    this->open();
    const int number = this->newVisit(QStringLiteral("MARIANA COSTA"), [&] {
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->dialogs.printAsked, 1);
        EXPECT_EQ(this->stored(this->text("ID_VISITANTE").toInt(), "NOME_VISITANTE"), QStringLiteral("MARIANA COSTA"))
            << "saved before printing";
        EXPECT_EQ(this->focused(), QStringLiteral("TavrinDBDateTimeEdit2")) << "still open, for more changes";
        this->key(Qt::Key_Escape);
    });
    ASSERT_GT(number, 0);
    EXPECT_TRUE(this->boxes.questions.isEmpty()) << "nothing left to save at Esc";
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();

    const QString text = this->pdfText(this->dialogs.printInto);
    for (const QString &shown : {QStringLiteral("MARIANA COSTA"), QStringLiteral("ACME TRANSPORTES"),
                                 QStringLiteral("CARLOS DIAS"), QStringLiteral("FRIGORÍFICO BOA VISTA LTDA"),
                                 QStringLiteral("Visita %1").arg(number), dateText(this->today) + QStringLiteral(" 10:00")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in:\n" << text.toStdString();
    EXPECT_EQ(pdfPages(this->dialogs.printInto).size(), 1);

    // The QR code is what a scanner types at the exit: the visit number.
    const QStringList codes = barCodesOnPdf(this->dialogs.printInto);
    ASSERT_EQ(codes, QStringList{QString::number(number)});
    this->boxes.answers = {ui::mrYes};
    activate(this->list.get());
    this->type(this->list.get(), "E_SaidaRapida", codes[0]);
    this->key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(this->exitOf(number).toDateTime(), this->now);
    ASSERT_EQ(this->boxes.questions.size(), 1);
    EXPECT_TRUE(this->boxes.questions[0].contains(QStringLiteral("MARIANA COSTA")));
}

TYPED_TEST(BadgeTest, EverySaveOfANewVisitPrintsABadgeWhenTheSettingsSaySo)
{
    this->open();
    // Off by default: Ctrl+S saves and prints nothing.
    this->newVisit(QStringLiteral("SEM CRACHA"), [&] { this->key(Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(this->dialogs.printAsked, 0);

    this->writeSettings("[badge]\nprint_on_save=true\n");
    const int first = this->newVisit(QStringLiteral("PEDRO ALVES"), [&] { this->key(Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(this->dialogs.printAsked, 1);
    EXPECT_TRUE(this->pdfText(this->dialogs.printInto).contains(QStringLiteral("PEDRO ALVES")));
    EXPECT_EQ(barCodesOnPdf(this->dialogs.printInto), QStringList{QString::number(first)});

    // F8 on a new visit prints one badge, not one for the save and one for the key.
    this->newVisit(QStringLiteral("RITA GOMES"), [&] {
        this->key(Qt::Key_F8);
        this->key(Qt::Key_Escape);
    });
    EXPECT_EQ(this->dialogs.printAsked, 2);

    // A change to a visit already saved prints nothing.
    this->onVisit(first, [&] {
        this->key(Qt::Key_Return); // to the name
        this->key(Qt::Key_End);
        typeText(QApplication::focusWidget(), QStringLiteral(" JR"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(this->stored(first, "NOME_VISITANTE"), QStringLiteral("PEDRO ALVES JR"));
    EXPECT_EQ(this->dialogs.printAsked, 2);

    // The print dialog given up: the visit stays saved, nothing is said.
    this->dialogs.printInto.clear();
    const int third = this->newVisit(QStringLiteral("LUIS MOTA"), [&] { this->key(Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(this->dialogs.printAsked, 3);
    EXPECT_EQ(this->stored(third, "NOME_VISITANTE"), QStringLiteral("LUIS MOTA"));
    EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();
}

TYPED_TEST(BadgeTest, TheLabelSizeOfTheSettingsIsThePdfPage)
{
    this->givePlantALogo();
    const int id = this->addVisit({.entry = QTime(7, 5), .name = QStringLiteral("ANA SOUZA"), .employee = 1001,
                                   .firm = QStringLiteral("ACME")});
    this->open();
    const struct {
        QByteArray settings;
        QSizeF pageMm;
    } cases[] = {
        {"", {62, 100}},                                              // the built-in label
        {"[badge]\nlabel_width_mm=100\nlabel_height_mm=62\n", {100, 62}}, // wide: the code beside the texts
        {"[badge]\nlabel_width_mm=54\nlabel_height_mm=90\n", {54, 90}},
        {"[badge]\nlabel_width_mm=abc\nlabel_height_mm=5\n", {62, 100}}, // not sizes: the built-in ones
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings.toStdString());
        this->writeSettings(c.settings);
        QFile::remove(this->dialogs.saveAs);
        this->onVisit(id, [&] { this->key(Qt::Key_F8, Qt::ShiftModifier); });
        const QSizeF page = pdfPageSizeMm(this->dialogs.saveAs);
        EXPECT_NEAR(page.width(), c.pageMm.width(), 0.5);
        EXPECT_NEAR(page.height(), c.pageMm.height(), 0.5);
        EXPECT_EQ(barCodesOnPdf(this->dialogs.saveAs), QStringList{QString::number(id)});
        EXPECT_TRUE(this->pdfText(this->dialogs.saveAs).contains(QStringLiteral("ANA SOUZA")));
    }
    EXPECT_EQ(this->dialogs.printAsked, 0) << "Shift+F8 asks for a file, not a printer";
    EXPECT_EQ(this->dialogs.suggestedName, QStringLiteral("Crachá da visita %1.pdf").arg(id));
    // The register audits each opening of a visit; a badge of a visit without changes saves nothing more.
    EXPECT_EQ(this->changeAudits().size(), std::size(cases));

    // A label too small for a readable code is refused with a message, and no file.
    this->writeSettings("[badge]\nlabel_width_mm=30\nlabel_height_mm=30\n");
    QFile::remove(this->dialogs.saveAs);
    this->onVisit(id, [&] { this->key(Qt::Key_F8, Qt::ShiftModifier); });
    EXPECT_FALSE(QFile::exists(this->dialogs.saveAs));
    const QStringList said = this->boxes.errors + this->boxes.warnings;
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("30 x 30 mm"))) << said[0].toStdString();
}

TYPED_TEST(BadgeTest, TheBadgeKeysClashWithNoOtherKeyOfTheDetailWindow)
{
    this->open();
    const QMultiMap<QString, QString> keys = this->shortcuts(this->detail());
    for (const QString &key : keys.uniqueKeys())
        EXPECT_EQ(keys.count(key), 1) << key.toStdString() << ": " << keys.values(key).join(u", ").toStdString();
    EXPECT_EQ(keys.values(QStringLiteral("F8")), QStringList{QStringLiteral("Cracha1")});
    EXPECT_EQ(keys.values(QStringLiteral("Shift+F8")), QStringList{QStringLiteral("CrachaPdf1")});
    auto *button = child<QToolButton>(this->detail(), "B_Cracha");
    EXPECT_EQ(button->text(), QStringLiteral("&Crachá"));
}
