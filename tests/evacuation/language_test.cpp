// The roll call and the review follow the module's language while they are
// open: captions, counters, column titles, the printed list's texts.
#include "common/global_form5.h"
#include "common/host_database_fixture.h"
#include "data/datamodule_library.h"
#include "evacuation/data_folder.h"
#include "evacuation/evacuacao.h"
#include "evacuation/revisao.h"
#include "evacuation/server_or_copy.h"
#include "platform/ui/db_grid.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace visits::test {
namespace {

using namespace evacuation;

// The module's own data module (Database1, the language dispatcher) over a
// SQLite host database with one visitor on site since yesterday.
class Languages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver and the catalogue are installed before hostdb::create needs them, and the
        // handle is adopted before it builds the tables through Database1.
        hostdb::installSqlite();
        hostdb::installCatalogue();
        module = std::make_unique<data::TDataModule_Library>(nullptr);
        // The data module is made reachable globally before a window is created, since the windows
        // are given no module of their own.
        data::setDataModule_Library(module.get());
        host = engine.openRaw(); // handed over as a host does
        module->Database1->adopt(db::Engine::SQLite, host);
        hostdb::CreateOptions options;
        options.rolePassword = QStringLiteral("senha-dos-testes");
        hostdb::create(*module->Database1, options);
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // HORA_SAIDA is left out and stays null, so the visit is open. With an entry at 9:00
        // yesterday it belongs both to the roll call and to the review of earlier days.
        q.setSql(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, NOME_VISITANTE, HORA_ENTRADA) "
                                "VALUES (1, 'ANA LIMA', :E)"));
        q.setParam(QStringLiteral("E"), QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)), db::DataType::DateTime);
        q.execSql();
        setPastaDados(pasta.path());
    }
    void TearDown() override
    {
        // The language is put back while the dispatcher still exists; it belongs to the module
        // destroyed a few lines below.
        module->siLangDispatcher_Main->setActiveLanguage(1);
        setPastaDados({});
        // The global pointer is cleared before the object goes, so it never points at a destroyed
        // module. The raw handle is closed last, after the module that adopted it.
        data::setDataModule_Library(nullptr);
        module.reset();
        SqliteEngine::closeRaw(host);
    }
    void idioma(int language) { module->siLangDispatcher_Main->setActiveLanguage(language); }

    SqliteEngine engine;
    void *host = nullptr;
    std::unique_ptr<data::TDataModule_Library> module;
    QTemporaryDir pasta;
};

TEST_F(Languages, TheRollCallIsRecaptionedWhileOpen)
{
    std::unique_ptr<TF_Evacuacao> window(common::createForm<TF_Evacuacao>(abreChamada()));
    // Reads the live widgets at each call, so every comparison sees the window as it is after the
    // latest switch. Header 5 is the plate column and cell (0, 0) the visitor's state, which
    // covers texts supplied by the grid's model as well as captions.
    const auto texts = [&] {
        return QStringList{window->windowTitle(),
                           window->ckbxSimulado->text(),
                           window->L_NaPlanta->text(),
                           window->L_Faltando->text(),
                           window->GridPresentes->model()->headerData(5, Qt::Horizontal).toString(),
                           window->GridPresentes->model()->index(0, 0).data().toString()};
    };
    // The only visitor is unmarked, hence 1 on site and 1 missing. The numbers must stay the same
    // through the switches while the words around them change.
    EXPECT_EQ(texts(), (QStringList{"Evacuação - quem está na planta", "&Simulado", "Na planta: 1", "Faltando: 1", "Placa",
                                    "FALTANDO"}));
    idioma(2);
    EXPECT_EQ(texts(), (QStringList{"Evacuación - quién está en la planta", "&Simulacro", "En planta: 1", "Faltan: 1",
                                    "Matrícula", "FALTA"}));
    idioma(3);
    EXPECT_EQ(texts(), (QStringList{"Evacuation - who is on site", "&Drill", "On site: 1", "Missing: 1", "Plate",
                                    "MISSING"}));
    // Only the beginning is compared, because the text goes on with a moment that differs at each
    // run.
    EXPECT_TRUE(window->L_Origem->text().startsWith(QStringLiteral("List from the server as of ")));
    // Switched from English, so Portuguese here shows a real fallback and not captions left over
    // from the previous language.
    idioma(7);
    EXPECT_EQ(texts()[2], QStringLiteral("Na planta: 1")) << "a language the module does not know shows Portuguese";
}

TEST_F(Languages, TheReviewIsRecaptionedWhileOpen)
{
    std::unique_ptr<TF_Revisao> window(common::createForm<TF_Revisao>());
    // Fills the list without showing the window, so the counter has a visit to report when the
    // language changes.
    window->lePendentes();
    idioma(3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Review of visits left open from earlier days"));
    EXPECT_EQ(window->B_Confirma->text(), QStringLiteral("&On site"));
    // The counter is rebuilt in the new language with its numbers kept: the one open visit, none
    // decided yet.
    EXPECT_EQ(window->L_Situacao->text(), QStringLiteral("Open from earlier days: 1    Reviewed: 0"));
    EXPECT_EQ(window->DBGrid1->column(2).title, QStringLiteral("Visitor"));
    // Goes from English straight to Spanish: the titles have to be replaced whatever language they
    // were in, not just when they are still Portuguese.
    idioma(2);
    EXPECT_EQ(window->DBGrid1->column(2).title, QStringLiteral("Visitante"));
    EXPECT_EQ(window->B_Confirma->text(), QStringLiteral("En &planta"));
}

} // namespace
} // namespace visits::test
