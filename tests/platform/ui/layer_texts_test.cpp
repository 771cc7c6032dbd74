// The data layer's and the controls' own texts reach a guard in the module's
// active language; an engine's message passes as the engine wrote it.
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/layer_texts.h"

#include <gtest/gtest.h>

namespace visits::ui {
namespace {

// Runs the same two data-layer messages and one control text through each language in turn. The
// layer texts are English sources whatever language is active, so even Portuguese and English come
// out as table entries: the English row gains a final full stop, for example.
TEST(LayerTexts, TheLayersMessagesFollowTheActiveLanguage)
{
    i18n::LanguageDispatcher dispatcher; // Portuguese
    const QString conflict = QStringLiteral("Update failed: the row was changed or deleted by another user");
    const QString time = QStringLiteral("'25:70' is not a valid time value");
    const struct {
        int language;
        const char *conflict;
        const char *time;
        const char *question;
    } cases[] = {
        {i18n::Portuguese, "A gravação falhou: o registro foi alterado ou excluído por outro usuário.",
         "'25:70' não é uma hora válida.", "Excluir o registro?"},
        {i18n::Spanish, "La grabación falló: el registro fue modificado o eliminado por otro usuario.",
         "'25:70' no es una hora válida.", "¿Eliminar el registro?"},
        {i18n::English, "Update failed: the row was changed or deleted by another user.", "'25:70' is not a valid time.",
         "Delete the record?"},
    };
    // One dispatcher serves the whole loop, so each switch also proves that nothing is kept from
    // the language before. The quoted value '25:70' has to survive into the translated sentence.
    for (const auto &c : cases) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(layerMessage(conflict), QString::fromUtf8(c.conflict)) << c.language;
        EXPECT_EQ(layerMessage(time), QString::fromUtf8(c.time)) << c.language;
        EXPECT_EQ(controlText(QT_TRANSLATE_NOOP3("LayerTexts", "Excluir o registro?", "DELETE_RECORD")),
                  QString::fromUtf8(c.question));
    }
    dispatcher.setActiveLanguage(i18n::Portuguese);
    // This text matches none of the layer's own messages, so it must come back unchanged, double
    // space included, even with Portuguese active.
    const QString engine = QStringLiteral("ERROR:  relation \"X\" does not exist");
    EXPECT_EQ(layerMessage(engine), engine);
}

} // namespace
} // namespace visits::ui
