// Window translators driven by the module's language: an open window's
// controls, found by objectName, change their captions and hints at once;
// messages come by text id; a language the module does not know shows
// Portuguese; a derived window's texts win over its template's; a window of
// its own inside another keeps its texts; a destroyed window drops out.
// The Spanish and English texts come from this folder's .ts files.
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace visits;
using i18n::LanguageDispatcher;

namespace {

// A window with one control of each kind a translator captions, as a
// template declares it.
class TF_Teste : public QDialog {
public:
    // Controls are created and named before the translator is given their ids, because it finds
    // them by objectName. They start without text, so whatever a test sees on them was put there
    // by the translator.
    explicit TF_Teste(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_Teste"));
        auto *layout = new QVBoxLayout(this);
        // The layout already belongs to the dialog, so addWidget also makes the dialog the
        // control's parent. That is what frees the control and lets findChild reach it.
        auto add = [&](auto *control, const char *name) {
            control->setObjectName(QString::fromLatin1(name));
            layout->addWidget(control);
            return control;
        };
        add(new QPushButton, "B_Novo");
        add(new QToolButton, "B_Sair");
        add(new QLabel, "Label1");
        add(new QGroupBox, "GroupBox1");
        // The menu is not in the layout and gets its parent directly. Its action is a child of the
        // menu, so it is found two levels below the window.
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu1"));
        auto *novo = menu->addAction(QString());
        novo->setObjectName(QStringLiteral("Novo1"));

        siLang_F_Teste = new i18n::Translator(this, "TF_Teste");
        siLang_F_Teste->title(QT_TRANSLATE_NOOP3("TF_Teste", "Janela de teste", "F_Teste"));
        // In each entry the second argument is the source text and the third the id, which here is
        // the control's objectName. The same source may therefore serve several controls, as
        // "&Novo" does for a button and a menu item.
        siLang_F_Teste->captions({
            QT_TRANSLATE_NOOP3("TF_Teste", "&Novo", "B_Novo"),
            QT_TRANSLATE_NOOP3("TF_Teste", "&Novo", "Novo1"),
            QT_TRANSLATE_NOOP3("TF_Teste", "&Sair", "B_Sair"),
            QT_TRANSLATE_NOOP3("TF_Teste", "Período", "Label1"),
            QT_TRANSLATE_NOOP3("TF_Teste", "Critérios", "GroupBox1"),
            QT_TRANSLATE_NOOP3("TF_Teste", "&Arquivo", "PopupMenu1"),
        });
        siLang_F_Teste->hints({QT_TRANSLATE_NOOP3("TF_Teste", "Cria um novo registro", "B_Novo")});
        // The source is the lookup key exactly as written, so the trailing space of "Listagem "
        // has to be in the .ts files too.
        siLang_F_Teste->messages({
            QT_TRANSLATE_NOOP3("TF_Teste", "Deseja excluir registro?", "IDS_0"),
            QT_TRANSLATE_NOOP3("TF_Teste", "Listagem ", "IDS_1"),
            QT_TRANSLATE_NOOP3("TF_Teste", "Só em português", "IDS_2"),
        });
    }

    i18n::Translator *siLang_F_Teste;
};

// A window derived from it that renames the window and one of its buttons,
// and has a message "IDS_0" of its own.
class TF_Derivada : public TF_Teste {
public:
    // The template's constructor has already run, so two translators now name B_Novo:
    // siLang_F_Teste with "&Novo" and this one with "&Incluir". The window's objectName changes as
    // well, after the template gave its title under "F_Teste".
    TF_Derivada()
    {
        setObjectName(QStringLiteral("F_Derivada"));
        siLang_F_Derivada = new i18n::Translator(this, "TF_Derivada");
        siLang_F_Derivada->title(QT_TRANSLATE_NOOP3("TF_Derivada", "Visitas", "F_Derivada"));
        siLang_F_Derivada->captions({QT_TRANSLATE_NOOP3("TF_Derivada", "&Incluir", "B_Novo")});
        siLang_F_Derivada->messages({QT_TRANSLATE_NOOP3("TF_Derivada", "Deseja excluir a visita?", "IDS_0")});
    }

    // Kept apart from siLang_F_Teste, so both can hold an "IDS_0" and each answers with its own.
    i18n::Translator *siLang_F_Derivada;
};

// What a control shows: its caption or its hint.
QString shown(QWidget *window, const QString &name, bool hint = false)
{
    // findChild looks at descendants only, so the window itself is compared first.
    QObject *object = window->objectName() == name ? window : window->findChild<QObject *>(name);
    // A missing control gives a readable text instead of a null access, and the failed comparison
    // then names it.
    if (!object)
        return QStringLiteral("<no %1>").arg(name);
    // Read as a property because widgets and QAction both have toolTip but share no class that
    // declares it.
    if (hint)
        return object->property("toolTip").toString();
    if (object == window)
        return window->windowTitle();
    if (auto *group = qobject_cast<QGroupBox *>(object))
        return group->title();
    if (auto *menu = qobject_cast<QMenu *>(object))
        return menu->title();
    // Buttons, labels and actions each have a text property of their own. Group boxes and menus
    // have a title instead, hence the casts above.
    return object->property("text").toString();
}

// One expected text of one control. A control with both a caption and a hint takes two rows, as
// B_Novo does.
struct Shown {
    const char *object;
    bool hint;
    QString portuguese, spanish, english;

    // Only Spanish and English are tested for, so any other number, known or not, expects
    // Portuguese.
    QString in(int language) const
    {
        return language == i18n::Spanish ? spanish : language == i18n::English ? english : portuguese;
    }
};

// "Período" is the same in Portuguese and Spanish, so that row alone cannot tell a switch between
// the two; the other rows do.
const Shown testTexts[] = {
    {"F_Teste", false, "Janela de teste", "Ventana de prueba", "Test window"},
    {"B_Novo", false, "&Novo", "&Nuevo", "&New"},
    {"Novo1", false, "&Novo", "&Nuevo", "&New"},
    {"B_Sair", false, "&Sair", "&Salir", "E&xit"},
    {"Label1", false, "Período", "Período", "Period"},
    {"GroupBox1", false, "Critérios", "Criterios", "Criteria"},
    {"PopupMenu1", false, "&Arquivo", "&Archivo", "&File"},
    {"B_Novo", true, "Cria um novo registro", "Crea un registro nuevo", "Creates a new record"},
};

struct Message {
    const char *id;
    QString portuguese, spanish, english;
};

const Message testMessages[] = {
    {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
    {"IDS_1", "Listagem ", "Listado", "Report"},
    {"IDS_2", "Só em português", "Só em português", "Só em português"}, // no translation in the .ts files
};

// Every test starts and ends in Portuguese, with a dispatcher as the data
// module holds it.
class Languages : public ::testing::Test {
protected:
    // The language belongs to the whole module and not to one dispatcher, so a test that ended in
    // English would leave it so for windows made afterwards.
    void TearDown() override { dispatcher.setActiveLanguage(i18n::Portuguese); }

    void expectWindowIn(QWidget *window, int language)
    {
        for (const Shown &row : testTexts) {
            const QString name = QString::fromLatin1(row.object);
            // The "F_Teste" row stands for the window's title, so it is looked up under the
            // objectName the window has now, which may have been changed.
            EXPECT_EQ(shown(window, name == u"F_Teste" ? window->objectName() : name, row.hint), row.in(language))
                << row.object << (row.hint ? " hint" : "") << " in language " << language;
        }
    }

    // Built before the test body and destroyed after it, so it outlives the windows that the tests
    // hold as locals.
    LanguageDispatcher dispatcher;
};

// The languages in an order that also leaves each one for every other, and
// numbers the module does not know.
const int switches[] = {2, 3, 1, 3, 0, 2, 4, 3, -1, 1};

TEST_F(Languages, SwitchingReCaptionsEveryControlOfAnOpenWindowAtOnce)
{
    TF_Teste window;
    window.show();
    expectWindowIn(&window, i18n::Portuguese);
    for (const int language : switches) {
        dispatcher.setActiveLanguage(language);
        // An unknown number is not replaced by Portuguese's own: only the texts fall back.
        EXPECT_EQ(dispatcher.activeLanguage(), language) << "the number is kept as given";
        expectWindowIn(&window, language);
    }
}

TEST_F(Languages, MessagesByTextIdInEachLanguage)
{
    TF_Teste window;
    for (const int language : switches) {
        dispatcher.setActiveLanguage(language);
        for (const Message &message : testMessages) {
            const QString expected = language == i18n::Spanish   ? message.spanish
                                     : language == i18n::English ? message.english
                                                                 : message.portuguese;
            EXPECT_EQ(window.siLang_F_Teste->text(message.id), expected) << message.id << " in " << language;
        }
    }
    EXPECT_EQ(window.siLang_F_Teste->text("IDS_9"), "IDS_9") << "an id no message has shows as itself";
}

TEST_F(Languages, EveryOpenWindowFollowsAndANewWindowStartsInTheActiveLanguage)
{
    TF_Teste first;
    first.show();
    // Never shown, yet it has to follow the switch as the visible window does.
    auto hidden = std::make_unique<TF_Teste>();
    dispatcher.setActiveLanguage(i18n::English);
    expectWindowIn(&first, i18n::English);
    expectWindowIn(hidden.get(), i18n::English);

    // Built after the switch, with no further one, so its texts must be taken in the active
    // language during construction.
    TF_Teste later;
    expectWindowIn(&later, i18n::English);
    EXPECT_EQ(later.siLang_F_Teste->text("IDS_1"), "Report");
}

TEST_F(Languages, ADerivedWindowsTextsWinOverItsTemplatesAndKeepTheirOwnMessages)
{
    TF_Derivada window;
    struct {
        int language;
        const char *title, *novo, *sair, *templateQuestion, *ownQuestion;
    } const cases[] = {
        {i18n::Portuguese, "Visitas", "&Incluir", "&Sair", "Deseja excluir registro?", "Deseja excluir a visita?"},
        {i18n::Spanish, "Visitas", "&Incluir", "&Salir", "Desea borrar el registro?", "¿Desea borrar la visita?"},
        {i18n::English, "Visits", "&Add", "E&xit", "Do you delete record?", "Delete the visit?"},
        {i18n::Portuguese, "Visitas", "&Incluir", "&Sair", "Deseja excluir registro?", "Deseja excluir a visita?"},
    };
    for (const auto &c : cases) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(shown(&window, QStringLiteral("B_Novo")), QString::fromUtf8(c.novo)) << c.language;
        EXPECT_EQ(shown(&window, QStringLiteral("B_Sair")), QString::fromUtf8(c.sair)) << c.language;
        EXPECT_EQ(window.siLang_F_Teste->text("IDS_0"), QString::fromUtf8(c.templateQuestion)) << c.language;
        EXPECT_EQ(window.siLang_F_Derivada->text("IDS_0"), QString::fromUtf8(c.ownQuestion)) << c.language;
    }
}

TEST_F(Languages, AWindowOfItsOwnInsideAnotherKeepsItsTexts)
{
    // A window that owns a dialog (as a list window owns its detail window)
    // made before its own controls, with controls of the same names.
    QDialog owner;
    // As the owner's first child, this dialog comes first in a recursive search: a plain findChild
    // for "Novo1" would go down into it and return innerItem before reaching ownItem.
    auto *inner = new QDialog(&owner);
    auto *innerButton = new QPushButton(QStringLiteral("Botão do detalhe"), inner);
    innerButton->setObjectName(QStringLiteral("B_Novo"));
    auto *innerMenu = new QMenu(inner);
    QAction *innerItem = innerMenu->addAction(QStringLiteral("Item do detalhe"));
    innerItem->setObjectName(QStringLiteral("Novo1"));
    auto *ownButton = new QPushButton(&owner);
    ownButton->setObjectName(QStringLiteral("B_Novo"));
    // To Qt a QMenu is a window just as a QDialog is, so passing over every child that is a window
    // would also lose this menu's item.
    auto *ownMenu = new QMenu(&owner);
    QAction *ownItem = ownMenu->addAction(QString());
    ownItem->setObjectName(QStringLiteral("Novo1"));
    auto *texts = new i18n::Translator(&owner, "TF_Teste");
    texts->captions({
        QT_TRANSLATE_NOOP3("TF_Teste", "&Novo", "B_Novo"),
        QT_TRANSLATE_NOOP3("TF_Teste", "&Novo", "Novo1"),
    });

    for (const int language : {i18n::Portuguese, i18n::Spanish}) {
        dispatcher.setActiveLanguage(language);
        const QString expected = language == i18n::Spanish ? QStringLiteral("&Nuevo") : QStringLiteral("&Novo");
        EXPECT_EQ(ownButton->text(), expected);
        EXPECT_EQ(ownItem->text(), expected) << "an item of the window's own menu is the window's";
        EXPECT_EQ(innerButton->text(), "Botão do detalhe");
        EXPECT_EQ(innerItem->text(), "Item do detalhe");
    }
}

TEST_F(Languages, AWindowDestroyedWhileOpenLeavesTheOthersToFollow)
{
    // The three windows meet three fates: the first stays open, the second is destroyed at once
    // and the third is deleted later by Qt.
    auto first = std::make_unique<TF_Teste>();
    auto second = std::make_unique<TF_Teste>();
    auto third = std::make_unique<TF_Teste>();
    first->show();
    second->show();
    third->show();
    dispatcher.setActiveLanguage(i18n::Spanish);

    second.reset();
    // release() gives up the pointer's ownership, so that Qt's deferred deletion is the only one.
    third.release()->deleteLater();
    dispatcher.setActiveLanguage(i18n::English); // the deferred one still exists here
    // Deferred deletions wait for an event loop, which this test does not run, so they are
    // delivered by hand. From here on the third window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two more switches with both windows gone: a translator still listed for either would be
    // touched here. Ending in another language than this one proves that the first window still
    // follows.
    dispatcher.setActiveLanguage(i18n::Portuguese);
    dispatcher.setActiveLanguage(i18n::English);
    expectWindowIn(first.get(), i18n::English);
}

TEST_F(Languages, ANewDispatcherStartsEveryWindowInPortuguese)
{
    TF_Teste window;
    dispatcher.setActiveLanguage(i18n::English);
    // Creating a dispatcher is itself a switch: it sets the shared language back to Portuguese,
    // and the window already open in English has to follow without a call to setActiveLanguage.
    LanguageDispatcher another;
    EXPECT_EQ(another.activeLanguage(), i18n::Portuguese);
    EXPECT_EQ(dispatcher.activeLanguage(), i18n::Portuguese) << "one language for the whole module";
    expectWindowIn(&window, i18n::Portuguese);
}

} // namespace
