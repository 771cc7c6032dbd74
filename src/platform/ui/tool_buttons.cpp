/*
 * Builds toolbar buttons and the menu items that stand in for them. An item made by makeMenuTwin
 * is tied to its button in two ways: triggering it presses the button unless another action is
 * given, and an event filter copies the button's enabled state to it. The item belongs to the
 * window, so it does not depend on the menu's lifetime.
 */
#include "platform/ui/tool_buttons.h"

#include "platform/ui/event_guard.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>

namespace visits::ui {

namespace {

const QColor navy(0, 0, 128);

// Follows the button's enabled state into the item.
class EnabledMirror : public QObject {
public:
    // Being a child of the item, the mirror is deleted with it, and Qt then drops the event filter
    // from the button. That is why mirrorEnabled can discard the pointer. The state is copied once
    // here because the filter sees only later changes.
    EnabledMirror(QAbstractButton *button, QAction *item) : QObject(item), item_(item)
    {
        button->installEventFilter(this);
        item->setEnabled(button->isEnabled());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && item_)
            item_->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        // The event goes on to the button, which still has to redraw itself.
        return false;
    }

private:
    QPointer<QAction> item_;
};

} // namespace

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus); // pressing it leaves the focus in the field being typed
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, navy);
    palette.setColor(QPalette::WindowText, navy);
    button->setPalette(palette);
    return button;
}

void mirrorEnabled(QAbstractButton *button, QAction *item) { new EnabledMirror(button, item); }

QAction *makeMenuTwin(QMenu *menu, QWidget *window, const QString &name, const QString &caption,
                      const QKeySequence &shortcut, QAbstractButton *button,
                      std::function<void(QAction *item)> onClick)
{
    auto *item = new QAction(caption, window);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(item);
    window->addAction(item); // the shortcut works without the menu on screen
    // A twin without a button needs its own onClick, as this default presses the button. click()
    // does nothing on a disabled button.
    if (!onClick)
        onClick = [button](QAction *) { button->click(); };
    // onClick is captured by value because the connection outlives this call.
    QObject::connect(item, &QAction::triggered, item, [item, onClick] { guarded([&] { onClick(item); }); });
    if (button)
        mirrorEnabled(button, item);
    return item;
}

QAction *makeMenuSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

} // namespace visits::ui
