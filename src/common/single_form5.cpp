/*
 * Gives a window its closing controls, its Enter key handling and the FormCreate, FormShow and
 * FormDestroy steps that derived windows override. The Sair button, the Escape shortcut and the
 * context menu entry all lead to B_SairClick, which closes the window. A key preview sees Enter
 * before the focused control does and passes it to FormKeyPress, which can consume it. The
 * created, destroying and showEvent hooks call the virtual Form steps.
 */
#include "common/single_form5.h"

#include "common/enter_key.h"

#include "platform/ui/event_guard.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/tool_buttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>

namespace visits::common {

namespace {

void makeNavyBold(QToolButton *button)
{
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    // Sets the whole set of flags, without a maximize button; a window that wants one adds it
    // after this constructor has run.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setResizable(true);

    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    makeNavyBold(B_Sair);
    addToolButton(B_Sair);
    ui::onClick(B_Sair, this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    addAction(Sair1); // the shortcut works while the window is active
    connect(Sair1, &QAction::triggered, this, [this] { ui::guarded([this] { Sair1Click(Sair1); }); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu3->popup(mapToGlobal(at)); });

    siLang_F_Single_Form5 = new i18n::Translator(this, "TF_Single_Form5");
    siLang_F_Single_Form5->setObjectName(QStringLiteral("siLang_F_Single_Form5"));
    siLang_F_Single_Form5->captions({
        QT_TRANSLATE_NOOP3("TF_Single_Form5", "&Sair", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_Single_Form5", "&Sair", "Sair1"),
    });
    siLang_F_Single_Form5->hints({QT_TRANSLATE_NOOP3("TF_Single_Form5", "Fechar a tela", "B_Sair")});

    // Keyboard preview: the window sees the keys of its controls first
    // (watched on the window and its focused control, never on the host's
    // application object).
    auto *preview = new ui::KeyPreview(this, [this](QKeyEvent *event) {
        if (!isEnter(event->key()))
            return false;
        int key = event->key();
        // The key goes in by reference: a handler that sets it to 0 has used it, and returning
        // true then keeps the event from the focused control.
        FormKeyPress(this, key);
        return key == 0;
    });
    preview->setEnabled(true);
}

// During destruction virtual calls stop at this class, so a derived window's overrides no longer
// run from here.
TF_Single_Form5::~TF_Single_Form5() { beforeDestruction(); }

void TF_Single_Form5::created() { FormCreate(this); }
void TF_Single_Form5::destroying() { FormDestroy(this); }

void TF_Single_Form5::FormCreate(QObject *)
{
    // Window events still pending (layout, moves) are processed before creation goes on.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormShow(QObject *) {}

void TF_Single_Form5::FormDestroy(QObject *) {}

void TF_Single_Form5::B_SairClick(QObject *) { close(); }

// Goes through the button, so Escape and the menu entry do nothing while B_Sair is disabled.
void TF_Single_Form5::Sair1Click(QObject *) { B_Sair->click(); }

bool TF_Single_Form5::isPlainGrid(const QWidget *control)
{
    if (!qobject_cast<const QTableView *>(control))
        return false;
    // Looks for the suiteGrid mark on the table itself and on each ancestor up to and including
    // its window; one mark is enough to rule it out.
    for (const QWidget *w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property("suiteGrid").toBool())
            return false;
    return true;
}

bool TF_Single_Form5::isGridCellEditor(const QWidget *control)
{
    // Starts at the parent because a cell editor sits in the grid's viewport, below the grid; for
    // the grid itself this gives false unless it lies inside another one.
    for (const QWidget *w = control ? control->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QTableView *>(w))
            return true;
    return false;
}

bool TF_Single_Form5::isMultiLineText(const QWidget *control)
{
    return qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control);
}

void TF_Single_Form5::FormKeyPress(QObject *, int &key) { enterKey(this, key, MultiLineText::KeepsEnter); }

void TF_Single_Form5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // does not run FormShow again. Showing the window after hide() does.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(this); });
}

} // namespace visits::common
