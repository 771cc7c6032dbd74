// The export from a list window, on both engines: Ctrl+Shift+E (or the
// button, or its menu twin) asks for the file and writes the grid's visible
// columns in their order, with their titles and the texts the grid shows,
// for every row of the list's statement; the folder is remembered in the
// module's private settings file, whose separator and mark the export uses.
#include "templates/item_windows.h"
#include "templates/template_fixture.h"

#include "export/export_dialogs.h"
#include "export/export_settings.h"
#include "platform/db/field.h"
#include "platform/ui/query_model.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace visits;
using namespace visits::test;

namespace {

class AnsweredExportDialogs : public exporting::ExportDialogs {
public:
    AnsweredExportDialogs() { exporting::setExportDialogs(this); }
    ~AnsweredExportDialogs() override { exporting::setExportDialogs(nullptr); }
    QString chooseFile(QWidget *, const QString &caption, const QString &suggested, const QString &) override
    {
        ++asked;
        this->caption = caption;
        this->suggested = suggested;
        return answer;
    }
    QString answer, caption, suggested;
    int asked = 0;
};

// The module's settings file in a folder of the test's own.
struct SettingsFile {
    SettingsFile() : path(dir.filePath(QStringLiteral("visits.conf")))
    {
        qputenv("VISITS_SETTINGS", path.toUtf8());
    }
    ~SettingsFile() { qunsetenv("VISITS_SETTINGS"); }
    QTemporaryDir dir;
    QString path;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

template <typename E>
class ListExport : public TemplateTest<E> {
protected:
    void SetUp() override
    {
        TemplateTest<E>::SetUp();
        this->exec(QStringLiteral("INSERT INTO item (id, nome, qtd, obs) VALUES (4, :1, 1250, :2)"),
                   {QStringLiteral("Régua; 30 cm"), QStringLiteral("Marca \"Boa\"\nsegunda linha")});
        this->exec(QStringLiteral("INSERT INTO item (id, nome, qtd, obs) VALUES (5, '007', 2, NULL)"));
        window.reset(common::createForm<TF_Itens>());
        // Observations first, the quantity hidden, the code last.
        window->DBGrid1->setColumns({{QStringLiteral("OBS"), QStringLiteral("Observação"), 100},
                                     {QStringLiteral("NOME"), QStringLiteral("Nome"), 150},
                                     {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 60},
                                     {QStringLiteral("ID"), QStringLiteral("Código"), 50}});
        ui::GridColumn hidden = window->DBGrid1->column(2);
        hidden.visible = false;
        window->DBGrid1->setColumn(2, hidden);
        window->show();
        activate(window.get());
        QApplication::processEvents();
        window->MainTable->fieldByName(QStringLiteral("ID")).setDisplayFormat(QStringLiteral("0.00"));
    }
    void TearDown() override
    {
        window.reset();
        TemplateTest<E>::TearDown();
    }
    void pressExport() { QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); }

    SettingsFile settings;
    QTemporaryDir out;
    AnsweredExportDialogs dialogs;
    std::unique_ptr<TF_Itens> window;
};

TYPED_TEST_SUITE(ListExport, Engines, EngineNames);

// The same bytes from both engines.
const QByteArray expectedFile = "\xEF\xBB\xBF"
                                "Observação;Nome;Código\r\n"
                                ";Caneta;1,00\r\n"
                                ";Borracha;2,00\r\n"
                                "azul;Apontador;3,00\r\n"
                                "\"Marca \"\"Boa\"\"\nsegunda linha\";\"Régua; 30 cm\";4,00\r\n"
                                ";007;5,00\r\n";

TYPED_TEST(ListExport, TheKeyWritesTheVisibleColumnsAsTheGridShowsThem)
{
    this->dialogs.answer = this->out.filePath(QStringLiteral("itens.csv"));
    this->pressExport();
    ASSERT_EQ(this->dialogs.asked, 1);
    EXPECT_TRUE(this->dialogs.suggested.endsWith(QStringLiteral("/Itens.csv"))) << this->dialogs.suggested.toStdString();
    EXPECT_EQ(readAll(this->dialogs.answer), expectedFile);
    // Each text is the grid's own.
    auto *model = this->window->DBGrid1->tableModel();
    EXPECT_EQ(model->data(model->index(3, 3)).toString(), QStringLiteral("4,00"));
    EXPECT_EQ(this->boxes.errors, QStringList());

    // The folder is remembered, in a file only its owner reads.
    EXPECT_EQ(exporting::readExportSettings().lastFolder, this->out.path());
    EXPECT_EQ(QFile::permissions(this->settings.path) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    this->dialogs.answer.clear(); // the user gives up
    this->window->Exporta1->trigger();
    EXPECT_EQ(this->dialogs.asked, 2);
    EXPECT_TRUE(this->dialogs.suggested.startsWith(this->out.path() + QStringLiteral("/")));
}

TYPED_TEST(ListExport, TheSettingsChooseTheSeparatorAndTheMarkAndKeepTheirOtherValues)
{
    {
        QFile file(this->settings.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[role]\npassword=s3gredo#x\n[export]\nseparator=tab\nbyte_order_mark=false\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    this->dialogs.answer = this->out.filePath(QStringLiteral("itens")); // no extension: .csv is added
    this->window->B_Exporta->click();
    const QByteArray written = readAll(this->out.filePath(QStringLiteral("itens.csv")));
    EXPECT_TRUE(written.startsWith("Observação\tNome\tCódigo\r\n\tCaneta\t1,00\r\n")) << written.left(60).toStdString();
    EXPECT_TRUE(written.contains("\"Marca \"\"Boa\"\"\nsegunda linha\"\tRégua; 30 cm\t4,00\r\n"));

    const QSettings kept(this->settings.path, QSettings::IniFormat);
    EXPECT_EQ(kept.value(QStringLiteral("role/password")).toString(), QStringLiteral("s3gredo#x"));
    EXPECT_EQ(kept.value(QStringLiteral("export/last_folder")).toString(), this->out.path());
    EXPECT_EQ(QFile::permissions(this->settings.path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // A settings file others may read is left alone: nothing is read from it, nothing written.
    QFile::setPermissions(this->settings.path, QFile::permissions(this->settings.path) | QFileDevice::ReadOther);
    EXPECT_EQ(exporting::readExportSettings().csv.separator, QLatin1Char(';'));
    EXPECT_FALSE(exporting::rememberFolder(QStringLiteral("/tmp")));
}

TYPED_TEST(ListExport, TheButtonFollowsTheRowsAndTheKeyIsTheWindowsOnly)
{
    EXPECT_TRUE(this->window->B_Exporta->isEnabled());
    EXPECT_TRUE(this->window->Exporta1->isEnabled());
    this->window->MainTable->close();
    this->window->MainTable->setParam(QStringLiteral("MINIMO"), 100000);
    this->window->MainTable->open();
    EXPECT_FALSE(this->window->B_Exporta->isEnabled());
    EXPECT_FALSE(this->window->Exporta1->isEnabled());

    // No two actions of the window share a key.
    QList<QKeySequence> keys;
    for (QAction *action : this->window->actions())
        for (const QKeySequence &key : action->shortcuts()) {
            EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
            keys << key;
        }
}

} // namespace
