// The search dialogs in the module's three languages: captions and
// messages change with the active language; the operator names, which the
// statement is written from, stay as they are.
#include "platform/i18n/language_dispatcher.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global5.h"
#include "search/pesquisa_global5_report.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace visits;

// The windows are created once and stay alive through the language changes, so their captions must
// be replaced in place. The dispatcher is declared first and is therefore destroyed after them.
TEST(SearchLanguages, CaptionsAndMessagesFollowTheActiveLanguage)
{
    i18n::LanguageDispatcher dispatcher;
    search::TF_PesquisaGlobal5 dialog;
    search::TF_PesquisaGlobal classic;
    search::TF_PesquisaGlobal5Report report;
    const struct {
        // Language 1 comes last, so its texts have to replace the Spanish ones instead of merely
        // being left from the start.
        int language;
        const char *title, *cancela, *localiza, *maiusculas, *pesquisar, *ativos, *message;
    } cases[] = {
        {3, "Search ", "&Cancel", "&Find", "&Upper case", "&Search", "Active",
         "Choose one of the situations, \"Active\" or \"Inactive\"!"},
        {2, "Búsqueda ", "&Cancelar", "&Localizar", "&Mayúsculas", "&Buscar", "Activos",
         "Informe una de las situaciones, \"Activo\" o \"Inactivo\" !"},
        {1, "Pesquisa ", "&Cancela", "&Localizar", "&Maiúsculas", "&Pesquisar", "Ativos",
         "Informe uma das situações, \"Ativo\" ou \"Inativo\" !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialog.B_Cancela->text(), QString::fromUtf8(c.cancela));
        EXPECT_EQ(dialog.B_Localiza->text(), QString::fromUtf8(c.localiza));
        EXPECT_EQ(dialog.RadioMaiuscula->text(), QString::fromUtf8(c.maiusculas));
        EXPECT_EQ(classic.B_Pesquisa->text(), QString::fromUtf8(c.pesquisar));
        EXPECT_EQ(report.chkAtivos->text(), QString::fromUtf8(c.ativos));
        // Asks for the message text by its key, so no message box has to be raised.
        EXPECT_EQ(report.siLang_F_PesquisaGlobal5Report->text("IDS_0"), QString::fromUtf8(c.message));
        EXPECT_EQ(dialog.B_OK->text(), "&OK");
        // Expected to be the same in the three languages: a translated operator name would no
        // longer be one the statement can be written from.
        EXPECT_EQ(dialog.ComboBox2->itemText(0), "Iniciado");
    }
}
