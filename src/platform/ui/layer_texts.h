#pragma once
// The texts of the data layer and of the platform's controls that reach a
// guard, in the module's active language (platform/i18n). The data layer
// writes its own messages in English and knows nothing of languages (they
// are also the texts the database's error rules recognise); the controls
// write theirs in Portuguese. Both are given here through the module's
// translations, context "LayerTexts" (translations/platform_ui_*.ts).
#include <QString>

namespace visits::ui {

// A message of the data layer's own (DbError::message) in the active
// language. Any other text (an engine's message) comes back as it is.
QString layerMessage(const QString &message);

// A text as QT_TRANSLATE_NOOP3("LayerTexts", source, key) marks it.
struct LayerTextSource {
    const char *source; // Portuguese
    const char *key;
};
// A control's own text in the active language.
QString controlText(LayerTextSource text);

} // namespace visits::ui
