#pragma once
// The module's Spanish and English texts: the .qm files that the build
// compiles from the .ts files of each folder and embeds under
// ":/visits/i18n" (named <anything>_es.qm and <anything>_en.qm), loaded into
// QTranslator objects of the module's own. They are never installed on the
// host's QApplication, so the host's texts and its own translators stay as
// they are; the module asks them directly.
#include <QString>

namespace visits::i18n {

// The text of `source` (Portuguese, UTF-8) under `context` and `key` (the
// disambiguation of the .ts entry) in `language`; the Portuguese source for
// Portuguese, for a language the module does not know, and for a text that
// has no translation.
QString translate(int language, const char *context, const char *source, const char *key);

} // namespace visits::i18n
