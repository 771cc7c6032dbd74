// The module is a guest in the host's process: changing its language
// translates its own windows only. The host's QApplication-level lookups,
// the host's own translator and the host's windows stay as they were.
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace visits;

namespace {

// The host's translator: every text of every context, marked.
class HostTranslator : public QTranslator {
public:
    QString translate(const char *, const char *source, const char * = nullptr, int = -1) const override
    {
        return QStringLiteral("host: ") + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

// The host's context: not a literal, so that lupdate leaves the host's text
// out of the module's .ts files.
const char *const hostContext = "HostWindow";

// A host window that notes the language changes Qt sends it.
class HostWindow : public QPushButton {
public:
    HostWindow() { setText(QCoreApplication::translate(hostContext, "Abrir")); }
    int languageChanges = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++languageChanges;
        QPushButton::changeEvent(event);
    }
};

struct ModuleWindow : QWidget {
    ModuleWindow()
    {
        setObjectName(QStringLiteral("F_Teste"));
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("B_Novo"));
        texts = new i18n::Translator(this, "TF_Teste");
        texts->captions({QT_TRANSLATE_NOOP3("TF_Teste", "&Novo", "B_Novo")});
        texts->messages({QT_TRANSLATE_NOOP3("TF_Teste", "Listagem ", "IDS_1")});
    }
    QString novo() const { return findChild<QPushButton *>(QStringLiteral("B_Novo"))->text(); }
    i18n::Translator *texts;
};

TEST(HostApplication, TheModulesLanguageLeavesTheHostsTranslationsAndWindowsAlone)
{
    i18n::LanguageDispatcher dispatcher;
    ModuleWindow window;

    // Without a translator of the host, an application-level lookup of the
    // module's own text gives the text itself in every language.
    for (const int language : {i18n::Spanish, i18n::English}) {
        dispatcher.setActiveLanguage(language);
        EXPECT_EQ(QCoreApplication::translate("TF_Teste", "&Novo", "B_Novo"), "&Novo") << language;
        EXPECT_EQ(QCoreApplication::translate("TF_Teste", "Listagem ", "IDS_1"), "Listagem ") << language;
    }
    dispatcher.setActiveLanguage(i18n::Portuguese);

    HostTranslator hostTranslator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&hostTranslator));
    QCoreApplication::sendPostedEvents(); // the host's own language change reaches its windows now
    HostWindow hostWindow;
    hostWindow.show();
    QCoreApplication::sendPostedEvents();
    const int changesBefore = hostWindow.languageChanges;

    const struct {
        int language;
        const char *novo, *listagem;
    } cases[] = {{i18n::Spanish, "&Nuevo", "Listado"}, {i18n::English, "&New", "Report"}, {i18n::Portuguese, "&Novo", "Listagem "}};
    for (const auto &c : cases) {
        dispatcher.setActiveLanguage(c.language);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(window.novo(), c.novo) << "the module's window takes the module's texts, not the host's";
        EXPECT_EQ(window.texts->text("IDS_1"), c.listagem);
        EXPECT_EQ(QCoreApplication::translate(hostContext, "Abrir"), "host: Abrir")
            << "the host's translator is still the one the application asks";
        EXPECT_EQ(QCoreApplication::translate("TF_Teste", "&Novo", "B_Novo"), "host: &Novo")
            << "no translator of the module answers before the host's";
        EXPECT_EQ(hostWindow.text(), "host: Abrir");
        EXPECT_EQ(hostWindow.languageChanges, changesBefore) << "the host's windows were told of no language change";
    }
    QCoreApplication::removeTranslator(&hostTranslator);
    QCoreApplication::sendPostedEvents();
}

} // namespace
