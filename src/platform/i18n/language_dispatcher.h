#pragma once
// The module's active interface language (1 Portuguese, 2 Spanish,
// 3 English) and the list of every window translator of the module.
// Setting the language re-captions every open window of the module at once;
// a translator made later starts in the language in force. Translators enrol
// themselves (see translator.h), also before any dispatcher exists: the
// error window is made before the data module that owns the dispatcher.
#include <QObject>
#include <QStringList>

namespace visits::i18n {

class Translator;

enum Language { Portuguese = 1, Spanish = 2, English = 3 };

class LanguageDispatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ActiveLanguage READ activeLanguage WRITE setActiveLanguage NOTIFY activeLanguageChanged)
public:
    // Makes Portuguese the active language.
    explicit LanguageDispatcher(QObject *parent = nullptr);

    static QStringList languageNames()
    {
        return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    }
    int activeLanguage() const { return current(); }
    // Any number is kept as given; windows show Portuguese for numbers
    // outside 1..3.
    void setActiveLanguage(int language);

    // The language in force for the whole module.
    static int current();

signals:
    void activeLanguageChanged(int language);

private:
    friend class Translator;
    static void enrol(Translator *translator);
    static void withdraw(Translator *translator);
};

} // namespace visits::i18n
