/*
 * Makes window translators and the text lists for them, reading literals as UTF-8 so that accented
 * letters survive.
 */
#include "templates/template_texts.h"

#include "data/datamodule_library.h"

namespace visits::templates {

i18n::Translator *makeTranslator(QWidget *window, const QString &name)
{
    data::TDataModule_Library *module = data::DataModule_Library();
    // Without the data module the translator is still made, with a null dispatcher.
    auto *translator = new i18n::Translator(window, module ? module->siLangDispatcher_Main : nullptr);
    translator->setObjectName(name);
    return translator;
}

QStringList texts(const char *portuguese, const char *spanish, const char *english)
{
    return {QString::fromUtf8(portuguese), QString::fromUtf8(spanish), QString::fromUtf8(english)};
}

QStringList sameText(const char *text) { return {QString::fromUtf8(text)}; }

} // namespace visits::templates
