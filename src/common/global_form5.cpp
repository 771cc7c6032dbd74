/*
 * Builds the white tool band and an empty content area for the windows derived from it, and
 * settles size and position on the first show. createForm's wrapper calls afterConstruction and
 * beforeDestruction, which pass through the event guard to the virtual created and destroying.
 * Since created runs before createForm hands the window back, a setResizable call made there is
 * normally in time for showEvent.
 */
#include "common/global_form5.h"

#include "platform/ui/event_guard.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace visits::common {

namespace {

QFrame *whitePanel(QWidget *parent, const char *name, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    if (height > 0)
        panel->setFixedHeight(height);
    return panel;
}

} // namespace

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent)
{
    // A placeholder that each window replaces; not translated, or a change of
    // language would bring it back over the window's own title.
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The 37 pixels are the sum of the parts stacked inside: strip 5, bar 30, rule 2.
    Panel_ToolBar = whitePanel(this, "Panel_ToolBar", 37);
    auto *band = new QVBoxLayout(Panel_ToolBar);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    Panel_TopToolBar = whitePanel(Panel_ToolBar, "Panel_TopToolBar", 5);
    band->addWidget(Panel_TopToolBar);
    ToolBar1 = whitePanel(Panel_ToolBar, "ToolBar1", 30);
    buttons_ = new QHBoxLayout(ToolBar1);
    buttons_->setContentsMargins(0, 2, 0, 2);
    buttons_->setSpacing(0);
    buttons_->addStretch(1);
    band->addWidget(ToolBar1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(2);
    band->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    layout->addLayout(content_, 1);
}

void TF_Global_Form5::addToolButton(QToolButton *button)
{
    button->setParent(ToolBar1);
    button->setAutoRaise(true);
    button->setFixedSize(70, 26);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The stretch stays the last item and holds the buttons to the left: with it alone count() is
    // 1 and the button goes in at 0, the next one at 1.
    buttons_->insertWidget(buttons_->count() - 1, button);
}

void TF_Global_Form5::addToolDivider()
{
    auto *divider = new QFrame(ToolBar1);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    buttons_->insertWidget(buttons_->count() - 1, divider);
}

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; together with centred_ this leaves a window the user has moved where it is.
    if (centred_ || event->spontaneous())
        return;
    centred_ = true;
    if (!resizable_)
        setFixedSize(size());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TF_Global_Form5::afterConstruction()
{
    ui::guarded([this] { created(); });
}

void TF_Global_Form5::beforeDestruction()
{
    if (destroyed_)
        return;
    // Set before the handler runs, so a second call, even from within it, does nothing.
    destroyed_ = true;
    ui::guarded([this] { destroying(); });
}

} // namespace visits::common
