#include "platform/i18n/language_dispatcher.h"

#include "platform/i18n/translator.h"

namespace visits::i18n {

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent) {}

void LanguageDispatcher::setActiveLanguage(int language)
{
    const bool changed = language != active_;
    active_ = language;
    std::erase_if(translators_, [](const QPointer<Translator> &t) { return t.isNull(); });
    for (const auto &translator : translators_)
        translator->apply(active_);
    if (changed)
        emit activeLanguageChanged(active_);
}

void LanguageDispatcher::registerTranslator(Translator *translator)
{
    translators_.emplace_back(translator);
    translator->apply(active_);
}

void LanguageDispatcher::unregisterTranslator(Translator *translator)
{
    std::erase_if(translators_, [translator](const QPointer<Translator> &t) { return t.isNull() || t == translator; });
}

} // namespace visits::i18n
