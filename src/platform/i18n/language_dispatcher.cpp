/*
 * Keeps one language and one list of translators for the whole process, outside any dispatcher
 * object. Translators enrol when made and withdraw when destroyed, and setting the language runs
 * apply() on those still alive. Dispatchers share this state, so making another one puts the whole
 * module back to Portuguese.
 */
#include "platform/i18n/language_dispatcher.h"

#include "platform/i18n/translator.h"

#include <QPointer>
#include <vector>

namespace visits::i18n {

namespace {

struct Registry {
    int language = Portuguese;
    std::vector<QPointer<Translator>> translators; // in the order they were made
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

void applyToAll(int language)
{
    auto &translators = registry().translators;
    std::erase_if(translators, [](const QPointer<Translator> &t) { return t.isNull(); });
    // A copy: applying a text may run code that makes or destroys windows.
    const std::vector<QPointer<Translator>> current = translators;
    // Each pointer is tested again because an earlier apply() may have destroyed that translator.
    for (const QPointer<Translator> &translator : current)
        if (translator)
            translator->apply(language);
}

} // namespace

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    registry().language = Portuguese;
    applyToAll(Portuguese);
}

int LanguageDispatcher::current() { return registry().language; }

void LanguageDispatcher::setActiveLanguage(int language)
{
    const bool changed = language != registry().language;
    // Stored before the translators run, so that one made meanwhile starts in the new language.
    registry().language = language;
    applyToAll(language);
    // Setting the same language again re-applies the texts but sends no signal.
    if (changed)
        emit activeLanguageChanged(language);
}

void LanguageDispatcher::enrol(Translator *translator) { registry().translators.emplace_back(translator); }

void LanguageDispatcher::withdraw(Translator *translator)
{
    std::erase_if(registry().translators,
                  [translator](const QPointer<Translator> &t) { return t.isNull() || t == translator; });
}

} // namespace visits::i18n
