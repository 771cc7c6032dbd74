/*
 * Turns a window's life cycle into calls of overridable handlers. FormCreate and FormDestroy are
 * reached through the base class's created and destroying, while Qt's show, activation and close
 * events lead to the matching handlers inside ui::guarded. The handlers have empty bodies here, so
 * a subclass overrides just those it needs. Keys come by way of the preview object made in the
 * constructor, and the toolbar helpers work on the inherited ToolBar1.
 */
#include "templates/template_form.h"

#include "platform/ui/event_guard.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/tool_buttons.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>

namespace visits::templates {

TemplateForm::TemplateForm(QWidget *parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // FormShow is looked up when the handler runs, not here, so a subclass's override is reached
    // although the constructor sets this up.
    OnShow = [this](QObject *sender) { FormShow(sender); };
    keyPreview_ = new ui::KeyPreview(this, [this](QKeyEvent *event) {
        // Combinations with Ctrl, Alt or Meta go on untouched, so Ctrl+S never reaches
        // FormKeyPress; Shift is not in the mask, so shifted characters do.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        int key = event->key();
        FormKeyPress(this, key);
        return key == 0;
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pointer is read at the moment of the click, so a menu added after construction is
    // found; before the first addMenu nothing pops up.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (contextMenu_)
            contextMenu_->popup(mapToGlobal(at));
    });
}

// The subclass part is already gone when this body runs, so virtual calls made from here no longer
// reach a subclass's overrides.
TemplateForm::~TemplateForm() { beforeDestruction(); }

void TemplateForm::created() { FormCreate(this); }
void TemplateForm::destroying() { FormDestroy(this); }

void TemplateForm::FormCreate(QObject *) {}
void TemplateForm::FormShow(QObject *) {}
void TemplateForm::FormActivate(QObject *) {}
void TemplateForm::FormClose(QObject *, CloseAction &) {}
void TemplateForm::FormDestroy(QObject *) {}
void TemplateForm::FormKeyPress(QObject *, int &) {}

bool TemplateForm::keyPreview() const { return keyPreview_->isEnabled(); }
void TemplateForm::setKeyPreview(bool on) { keyPreview_->setEnabled(on); }

QToolButton *TemplateForm::addButton(const char *name, const char *caption, const char *hint)
{
    QToolButton *button = ui::makeToolButton(ToolBar1, QString::fromLatin1(name),
                                             caption ? QString::fromUtf8(caption) : QString(), QString::fromUtf8(hint));
    addToolButton(button);
    button->setFixedSize(65, 26);
    return button;
}

QFrame *TemplateForm::addSeparator(const char *name, int width, bool divider)
{
    auto *separator = new QFrame(ToolBar1);
    separator->setObjectName(QString::fromLatin1(name));
    if (divider) {
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
    }
    separator->setFixedWidth(width);
    // The cast relies on ToolBar1 having a box layout whose last item is the stretch: with five
    // items the separator goes in at index 4.
    auto *row = static_cast<QBoxLayout *>(ToolBar1->layout());
    row->insertWidget(row->count() - 1, separator); // before the closing stretch
    return separator;
}

QMenu *TemplateForm::addMenu(const char *name)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    if (!contextMenu_)
        contextMenu_ = menu;
    return menu;
}

void TemplateForm::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // must not run the show handler again.
    if (event->spontaneous())
        return;
    if (OnShow) {
        const ShowHandler handler = OnShow; // the handler may detach itself
        ui::guarded([&] { handler(this); });
    }
    // Gaining activation calls FormActivate too, so one opening can run it more than once and
    // overrides must tolerate repeats.
    ui::guarded([this] { FormActivate(this); });
}

bool TemplateForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ui::guarded([this] { FormActivate(this); });
    return TF_Global_Form5::event(event);
}

void TemplateForm::closeEvent(QCloseEvent *event)
{
    CloseAction action = CloseAction::Hide;
    bool handled = false;
    ui::guarded([&] {
        FormClose(this, action);
        // Reached only when FormClose returns normally, so the flag stays false if the handler
        // throws.
        handled = true;
    });
    if (!handled || action == CloseAction::None) {
        event->ignore(); // a failing close handler keeps the window open, as a refusal does
        return;
    }
    if (action == CloseAction::Minimize) {
        event->ignore();
        showMinimized();
        return;
    }
    // The base class decides before anything is freed, since it may still refuse; deletion is
    // deferred because this object is still handling the event.
    TF_Global_Form5::closeEvent(event);
    if (event->isAccepted() && action == CloseAction::Free)
        deleteLater();
}

void TemplateForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes a window only where a menu item has it as its shortcut.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

} // namespace visits::templates
