/*
 * Adds two actions to a menu, each opening its window through ui::guarded. The actions and the
 * translator that captions them are children of the window, not of the menu. The object names
 * passed to item() are repeated in the caption list, so the two must change together.
 */
#include "privacy/register_menu.h"

#include "platform/i18n/translator.h"
#include "platform/ui/event_guard.h"
#include "privacy/retention_window.h"
#include "privacy/subject_window.h"

#include <QMenu>
#include <functional>

namespace visits::privacy {

namespace {

QAction *item(QMenu *menu, QWidget *window, QAction *before, const char *name, const QKeySequence &shortcut,
              std::function<void()> open)
{
    auto *made = new QAction(window);
    made->setObjectName(QString::fromLatin1(name));
    made->setShortcut(shortcut);
    made->setShortcutContext(Qt::WindowShortcut);
    menu->insertAction(before, made);
    // Adding the action to the window as well lets its shortcut work while the context menu is
    // closed.
    window->addAction(made);
    // The slot keeps its own copy of `open`, since the parameter is gone by the time the action
    // triggers.
    QObject::connect(made, &QAction::triggered, window, [open] { ui::guarded([&open] { open(); }); });
    return made;
}

} // namespace

RegisterItems addRegisterItems(QMenu *menu, QWidget *window, QAction *before)
{
    RegisterItems items;
    items.retention = item(menu, window, before, "Retencao1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
                           [] { AbreRetencao(); });
    items.subject = item(menu, window, before, "Titular1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T),
                         [] { AbreDadosTitular(); });
    auto *texts = new i18n::Translator(window, "MenuPrivacidade");
    texts->setObjectName(QStringLiteral("siLang_MenuPrivacidade"));
    texts->captions({
        QT_TRANSLATE_NOOP3("MenuPrivacidade", "Retenção de dados pessoais...", "Retencao1"),
        QT_TRANSLATE_NOOP3("MenuPrivacidade", "Dados pessoais do titular...", "Titular1"),
    });
    return items;
}

} // namespace visits::privacy
