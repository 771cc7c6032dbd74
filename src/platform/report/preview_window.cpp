/*
 * Shows the recorded pages of one report run in a window, one page image at a time. Commands enter
 * through addCommand(), whose actions call a member function; paging and zooming change current_,
 * zoom_ or fit_ and then call render(), which redraws image_ and ends in updateState(). Printing
 * and saving work from pages_, not from the image, so the zoom does not affect them. showAndWait()
 * runs the window in a local event loop that ends when closed() is emitted or the window is
 * destroyed.
 */
#include "platform/report/preview_window.h"

#include "platform/i18n/translator.h"
#include "platform/report/page_output.h"
#include "platform/report/page_painter.h"
#include "platform/report/print_dialogs.h"
#include "platform/ui/event_guard.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace visits::report {

namespace {

// Both fitZoom() and setZoom() clamp to these limits. The image grows with the square of the zoom,
// so the upper one bounds the memory render() takes.
constexpr double minimumZoom = 0.1;
constexpr double maximumZoom = 4.0; // a page at 4x is some 60 MB of image
constexpr int pageMargin = 12; // grey around the page, screen pixels

} // namespace

// The pages are recorded in the initialiser list, so a report that fails throws before any child
// widget exists. Only a reference to the report is kept: it must outlive the window, since
// printing and saving still ask it for the document name.
PreviewWindow::PreviewWindow(Report &report, QWidget *parent)
    : QWidget(parent, Qt::Window), report_(report), pages_(report.paginate())
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title());

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("PreviewToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addCommand(QStringLiteral("Print"), QStringLiteral("&Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
               &PreviewWindow::printCommand);
    // Kept because saveReport() takes the dialog caption from this action's text.
    save_ = addCommand(QStringLiteral("Save"), QStringLiteral("&Salvar PDF"), QKeySequence(Qt::CTRL | Qt::Key_S),
                       &PreviewWindow::saveCommand);
    save_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    toolBar_->addSeparator();
    // Page keys; the buttons show their icons, the names come as tips.
    first_ = addCommand(QStringLiteral("FirstPage"), QStringLiteral("Primeira"), QKeySequence(Qt::Key_Home),
                        &PreviewWindow::firstPage, QStyle::SP_MediaSkipBackward);
    prior_ = addCommand(QStringLiteral("PriorPage"), QStringLiteral("Anterior"), QKeySequence(Qt::Key_PageUp),
                        &PreviewWindow::priorPage, QStyle::SP_MediaSeekBackward);
    pageNumber_ = new QLabel(this);
    pageNumber_->setObjectName(QStringLiteral("PageNumber"));
    pageNumber_->setMinimumWidth(80);
    pageNumber_->setAlignment(Qt::AlignCenter);
    toolBar_->addWidget(pageNumber_);
    next_ = addCommand(QStringLiteral("NextPage"), QStringLiteral("Próxima"), QKeySequence(Qt::Key_PageDown),
                       &PreviewWindow::nextPage, QStyle::SP_MediaSeekForward);
    last_ = addCommand(QStringLiteral("LastPage"), QStringLiteral("Última"), QKeySequence(Qt::Key_End),
                       &PreviewWindow::lastPage, QStyle::SP_MediaSkipForward);
    toolBar_->addSeparator();
    addCommand(QStringLiteral("ZoomFit"), QStringLiteral("Página inteira"), QKeySequence(Qt::CTRL | Qt::Key_0),
               &PreviewWindow::zoomToFit);
    addCommand(QStringLiteral("ZoomIn"), QStringLiteral("Aumentar"), QKeySequence(QKeySequence::ZoomIn),
               &PreviewWindow::zoomIn);
    addCommand(QStringLiteral("ZoomOut"), QStringLiteral("Diminuir"), QKeySequence(QKeySequence::ZoomOut),
               &PreviewWindow::zoomOut);
    toolBar_->addSeparator();
    addCommand(QStringLiteral("Close"), QStringLiteral("&Fechar"), QKeySequence(Qt::Key_Escape),
               &PreviewWindow::closeCommand);

    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("PageView"));
    pageView_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageArea"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The label was created without a parent; the scroll area takes ownership here.
    scroll_->setWidget(pageView_);
    scroll_->setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(scroll_, 1);

    auto *texts = new i18n::Translator(this, "PreviewWindow"); // owned by the window
    texts->setObjectName(QStringLiteral("siLang_PreviewWindow"));
    // Each entry repeats the text and the object name passed to addCommand() above, so a renamed
    // command has to change in both places.
    texts->captions({
        QT_TRANSLATE_NOOP3("PreviewWindow", "&Imprimir", "Print"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "&Salvar PDF", "Save"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Primeira", "FirstPage"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Anterior", "PriorPage"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Próxima", "NextPage"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Última", "LastPage"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Página inteira", "ZoomFit"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Aumentar", "ZoomIn"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "Diminuir", "ZoomOut"),
        QT_TRANSLATE_NOOP3("PreviewWindow", "&Fechar", "Close"),
    });

    // The first image is drawn at zoom 1, as the scroll area has no final size yet. It comes last
    // because render() uses the page label, the number label and the four paging actions.
    render();
}

PreviewWindow::~PreviewWindow() = default;

QAction *PreviewWindow::addCommand(const QString &name, const QString &text, const QKeySequence &key,
                                   void (PreviewWindow::*handler)(), std::optional<QStyle::StandardPixmap> iconOnly)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // Errors of printing and saving propagate out of the handlers, and Qt does not support
    // exceptions crossing signal delivery, hence the guarded call.
    connect(action, &QAction::triggered, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    toolBar_->addAction(action);
    // The window holds the action too, so its shortcut works even while the tool bar is hidden.
    addAction(action);
    if (iconOnly) {
        action->setIcon(style()->standardIcon(*iconOnly));
        // The button exists only once the tool bar has the action, so this must follow
        // toolBar_->addAction().
        if (auto *button = qobject_cast<QToolButton *>(toolBar_->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return action;
}

// The smaller of the two ratios wins, so that the whole page shows: a page of 1000 x 1500 report
// pixels in a room of 800 x 600 gives min(0.8, 0.4) = 0.4. Without any room, as in a tiny window,
// it falls back to 1.
double PreviewWindow::fitZoom() const
{
    const QSizeF page = pages_.pageSetup().pageMm();
    const QSize room = scroll_->viewport()->size() - QSize(2 * pageMargin, 2 * pageMargin);
    if (room.width() <= 0 || room.height() <= 0)
        return 1;
    return std::clamp(std::min(room.width() / pixelsOf(page.width()), room.height() / pixelsOf(page.height())),
                      minimumZoom, maximumZoom);
}

void PreviewWindow::showPage(int index)
{
    // Callers may step past either end: priorPage() on the first page asks for -1 and gets 0. The
    // inner max keeps the upper bound at 0 when there are no pages, as clamp needs ordered bounds.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (index == current_ && !image_.isNull())
        return;
    current_ = index;
    render();
}

void PreviewWindow::setZoom(double zoom)
{
    // Leaving fit mode stops resizeEvent() from replacing the chosen zoom. Zooming in from 3.5
    // asks for 4.375 and stops at 4.0.
    fit_ = false;
    zoom_ = std::clamp(zoom, minimumZoom, maximumZoom);
    render();
}

void PreviewWindow::zoomToFit()
{
    fit_ = true;
    zoom_ = fitZoom();
    render();
}

void PreviewWindow::render()
{
    const QSizeF page = pages_.pageSetup().pageMm();
    const QSize size(int(std::lround(pixelsOf(page.width()) * zoom_)), int(std::lround(pixelsOf(page.height()) * zoom_)));
    QImage image(size, QImage::Format_RGB32);
    // The image takes the report's own resolution, whatever the zoom, so that fonts sized in
    // points keep their proportion to the page. Only painter.scale() applies the zoom; scaling the
    // resolution as well would enlarge such text twice.
    const int dotsPerMetre = int(std::lround(pixelsPerInch / millimetresPerInch * 1000.0));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is moved, as an image must not go away
        // while a painter is active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(zoom_, zoom_);
        paintPage(painter, pages_.pageSetup(), pages_.page(current_));
    }
    image_ = std::move(image);
    pageView_->setPixmap(QPixmap::fromImage(image_));
    // The scroll area does not resize its widget, so the label gets its size here: an image of 800
    // x 600 makes it 824 x 624. fitZoom() subtracts the same margins.
    pageView_->resize(image_.size() + QSize(2 * pageMargin, 2 * pageMargin));
    updateState();
}

void PreviewWindow::updateState()
{
    // Pages count from 0 inside and from 1 on screen: index 2 of 10 pages shows "3 / 10".
    // Disabling an action also disables its key.
    pageNumber_->setText(QStringLiteral("%1 / %2").arg(current_ + 1).arg(pageCount()));
    first_->setEnabled(current_ > 0);
    prior_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pageCount());
    last_->setEnabled(current_ + 1 < pageCount());
}

bool PreviewWindow::printReport() { return printWithDialog(pages_, current_, report_.documentName(), this); }

bool PreviewWindow::saveReport()
{
    // The caption follows the button's current language; the ampersand only marks its mnemonic and
    // would show up in a dialog title.
    QString caption = save_->text();
    caption.remove(QLatin1Char('&'));
    // The document's name, without what file names cannot hold.
    QString suggested = report_.documentName().trimmed();
    // A document named "Visitas 01/02" is suggested as "Visitas 01-02.pdf"; the slash would
    // otherwise read as a folder.
    static const QRegularExpression notInNames(QStringLiteral("[\\\\/:*?\"<>|]"));
    suggested.replace(notInNames, QStringLiteral("-"));
    QString path = printDialogs().choosePdfFile(this, caption, suggested + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    // A typed "lista" becomes "lista.pdf"; a name that already has a suffix is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    saveToPdf(path);
    return true;
}

void PreviewWindow::saveToPdf(const QString &path) { exportPdf(pages_, path, report_.documentName()); }

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    // The base class settles first whether the event is accepted, so closed() is not emitted for a
    // refused close.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only fit mode follows the window's size. The tolerance spares a redraw when the fitted zoom
    // has hardly moved, for example when only the roomier direction changed.
    if (fit_ && isVisible()) {
        const double fitted = fitZoom();
        if (std::abs(fitted - zoom_) > 1e-3)
            ui::guarded([this] { zoomToFit(); });
    }
}

void PreviewWindow::showAndWait(Report &report, QWidget *parent, const std::function<void(PreviewWindow &)> &prepare)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    // Destroyed when the wait ends, however it ends, unless its parent went first.
    struct DestroyedAtEnd {
        // The pointer clears itself when the parent destroys the window first, and deleting null
        // does nothing, so the window is never deleted twice.
        QPointer<PreviewWindow> window;
        ~DestroyedAtEnd() { delete window.data(); }
    } const guard{new PreviewWindow(report, owner)};
    PreviewWindow *preview = guard.window;
    if (prepare)
        prepare(*preview);
    // Modality must be set before the window shows; Qt does not apply a change to a visible one.
    if (owner)
        preview->setWindowModality(Qt::WindowModal);
    QEventLoop loop;
    connect(preview, &PreviewWindow::closed, &loop, &QEventLoop::quit);
    // A window destroyed without a close event emits no closed(), and the loop would then never
    // end.
    connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    preview->showMaximized();
    // Fitting needs the size the window has once shown. If maximising settles later, resizeEvent()
    // fits the page again.
    preview->zoomToFit();
    preview->scroll_->setFocus();
    // The window may be gone when this returns, so nothing after it may use preview.
    loop.exec();
}

} // namespace visits::report
