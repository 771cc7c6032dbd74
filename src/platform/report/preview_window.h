#pragma once
// A report on screen before it goes anywhere: one page at a time, zoomed to
// fit the page when it opens, with page keys (Home, PgUp, PgDn, End), zoom,
// print (the print dialog first, with its page range and the page shown) and
// save as PDF. The caller can wait until it is closed. The report runs once,
// when the preview opens; the pages shown, printed and saved are the pages
// of that run, read back one at a time (recorded_pages.h). Its captions
// follow the module's language.
#include "platform/report/report.h"

#include <QImage>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace visits::report {

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the report once and keeps its pages; errors of that run propagate.
    // A parent makes it a window of the parent's window.
    explicit PreviewWindow(Report &report, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    Report &report() const { return report_; }
    const RecordedPages &pages() const { return pages_; }
    int pageCount() const { return pages_.count(); }
    int currentPage() const { return current_; } // from 0
    // Screen pixels per report pixel.
    double zoom() const { return zoom_; }
    bool fitsPage() const { return fit_; }
    // The page as it is shown, at the current zoom.
    const QImage &pageImage() const { return image_; }

    void showPage(int index);
    void setZoom(double zoom); // leaves the fit-to-page mode
    void zoomToFit();

    // The print dialog, then the chosen pages to the printer; false when the
    // user cancels. Errors propagate.
    bool printReport();
    // The save dialog, then the report as PDF; false when the user cancels.
    bool saveReport();
    void saveToPdf(const QString &path);

    // Shows a preview of the report maximised and returns when it is
    // closed. With a parent, the parent's window is blocked meanwhile and
    // other windows stay usable. `prepare` runs on the new window before it
    // shows (captions in another language, for instance).
    static void showAndWait(Report &report, QWidget *parent = nullptr,
                            const std::function<void(PreviewWindow &)> &prepare = {});

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *addCommand(const QString &name, const QString &text, const QKeySequence &key, void (PreviewWindow::*handler)(),
                        std::optional<QStyle::StandardPixmap> iconOnly = std::nullopt);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(current_ - 1); }
    void nextPage() { showPage(current_ + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void zoomIn() { setZoom(zoom_ * 1.25); }
    void zoomOut() { setZoom(zoom_ / 1.25); }
    void printCommand() { printReport(); }
    void saveCommand() { saveReport(); }
    void closeCommand() { close(); }
    double fitZoom() const;
    void render();
    void updateState();

    Report &report_;
    RecordedPages pages_;
    int current_ = 0;
    double zoom_ = 1;
    bool fit_ = true;
    QImage image_;
    QToolBar *toolBar_;
    QScrollArea *scroll_;
    QLabel *pageView_;
    QLabel *pageNumber_;
    QAction *first_, *prior_, *next_, *last_, *save_;
};

} // namespace visits::report
