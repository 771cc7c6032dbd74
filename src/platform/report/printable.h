#pragma once
// Something a band prints: a rectangle in report pixels, left and top within
// its band, with a font, a horizontal alignment, and a background unless it
// is transparent. The kinds (label, data text, system data, picture, line)
// say what it shows. A printable is owned by its band.
//
// A printable lays itself out as page items (page_item.h); it never paints.
// A text stays inside its rectangle: on one line, elided when it is too long
// (a number shows "###"), or wrapped, the rectangle growing downwards to hold
// every line.
#include "platform/report/page_item.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QRectF>
#include <optional>
#include <vector>

namespace visits::report {

class Band;
class RowSource;

// What a printable may show besides its own settings.
struct PrintContext {
    const RowSource *row = nullptr; // the current row (detail bands)
    int page = 0;                   // from 1
    QDateTime issuedAt;             // when the report was run
};

class Printable : public QObject {
    Q_OBJECT
public:
    Printable(Band *band, const QString &name);

    Band *band() const;

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int right() const { return left_ + width_; }
    void setGeometry(int left, int top, int width, int height);
    void setLeft(int left) { left_ = left; }
    void setTop(int top) { top_ = top; }
    void setWidth(int width) { width_ = width; }
    void setHeight(int height) { height_ = height; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Horizontal only (left, right, centre).
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment & Qt::AlignHorizontal_Mask; }
    // Placed against the band's edge that its alignment names (its left is
    // then ignored), following the band when the page turns.
    bool alignToBand() const { return alignToBand_; }
    void setAlignToBand(bool on) { alignToBand_ = on; }
    // The width follows the text instead of the set width (never beyond the band).
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

    // Its own font, or the report's.
    QFont font() const;
    void setFont(const QFont &font) { font_ = font; }
    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }
    QColor color() const { return color_; } // the background when not transparent
    void setColor(const QColor &color) { color_ = color; }
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &color) { textColor_ = color; }

    // The text it shows in this context (empty for pictures and lines).
    virtual QString text(const PrintContext &context) const;
    // Where it lands in a band `bandWidth` wide (band coordinates) at its
    // own height, cut to the band's width.
    QRectF placement(int bandWidth, const PrintContext &context) const;
    // Adds what it prints in this context to `items` (band coordinates) and
    // returns the rectangle it takes: its placement, taller when its text
    // wraps to more lines than its height holds.
    virtual QRectF layOut(int bandWidth, const PrintContext &context, std::vector<PageItem> &items) const;

protected:
    // Whether its text wraps (else it is fitted to one line), and whether it
    // shows a number (which is never elided).
    virtual bool wraps() const { return false; }
    virtual bool showsNumber() const { return false; }
    // The rectangle for a text `textWidth` wide (used when it sizes itself).
    virtual QRectF place(int bandWidth, double textWidth) const;
    void addBackground(const QRectF &rect, std::vector<PageItem> &items) const;

private:
    int left_ = 0;
    int top_ = 0;
    int width_ = 65;
    int height_ = 17;
    bool enabled_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool alignToBand_ = false;
    bool autoSize_ = false;
    std::optional<QFont> font_;
    bool transparent_ = false;
    QColor color_ = Qt::white;
    QColor textColor_ = Qt::black;
};

} // namespace visits::report
