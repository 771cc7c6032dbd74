#pragma once
// The language texts of a template window: its translator, registered with
// the module's language dispatcher when the module's data module exists,
// so that a change of the active language re-captions the window at once.
#include "platform/i18n/translator.h"

namespace visits::templates {

// A translator for the window named `name` (objectName), following the
// module's language.
i18n::Translator *makeTranslator(QWidget *window, const QString &name);

// Three texts: Portuguese, Spanish, English.
QStringList texts(const char *portuguese, const char *spanish, const char *english);
// The same text in every language.
QStringList sameText(const char *text);

} // namespace visits::templates
