#pragma once
// Holds the number of the active interface language (1 Portuguese,
// 2 Spanish, 3 English) and makes every registered translator follow a
// change at once.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

namespace visits::i18n {

class Translator;

class LanguageDispatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ActiveLanguage READ activeLanguage WRITE setActiveLanguage NOTIFY activeLanguageChanged)
public:
    explicit LanguageDispatcher(QObject *parent = nullptr);

    QStringList languageNames() const { return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}; }
    int activeLanguage() const { return active_; }
    // Values outside 1..3 are kept as given; translators then show their first language.
    void setActiveLanguage(int language);

    void registerTranslator(Translator *translator); // translates it at once
    void unregisterTranslator(Translator *translator);

signals:
    void activeLanguageChanged(int language);

private:
    int active_ = 1;
    std::vector<QPointer<Translator>> translators_;
};

} // namespace visits::i18n
