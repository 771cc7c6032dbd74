#pragma once
// The kinds of printables: a fixed text, a field of the current row, data of
// the run itself (date, time, page number), a picture and a horizontal line.
#include "platform/report/printable.h"

#include <QImage>

namespace visits::report {

class Label : public Printable {
    Q_OBJECT
public:
    Label(Band *band, const QString &name, const QString &caption = {});
    QString caption() const { return caption_; }
    void setCaption(const QString &caption) { caption_ = caption; }
    QString text(const PrintContext &context) const override;

private:
    QString caption_;
};

// A field of the current row. One that wraps grows downwards to hold its
// whole text, and its band grows with it; one that does not is elided, or
// shows "###" when it is a number too wide for its column.
class DataText : public Printable {
    Q_OBJECT
public:
    DataText(Band *band, const QString &name, const QString &field = {});
    QString field() const { return field_; }
    void setField(const QString &field) { field_ = field; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    bool number() const { return number_; }
    void setNumber(bool on) { number_ = on; }

    QString text(const PrintContext &context) const override;

protected:
    bool wraps() const override { return wordWrap_; }
    bool showsNumber() const override { return number_; }

private:
    QString field_;
    bool wordWrap_ = false;
    bool number_ = false;
};

class SystemData : public Printable {
    Q_OBJECT
public:
    enum class Kind { DateTime, Date, Time, PageNumber };
    SystemData(Band *band, const QString &name, Kind kind = Kind::DateTime);
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    // A QDateTime pattern for the date and time kinds.
    QString format() const { return format_; }
    void setFormat(const QString &format) { format_ = format; }
    QString text(const PrintContext &context) const override;

private:
    Kind kind_;
    QString format_;
};

class Picture : public Printable {
    Q_OBJECT
public:
    Picture(Band *band, const QString &name);
    const QImage &image() const { return image_; }
    void setImage(const QImage &image) { image_ = image; }
    // Stretched to the printable's rectangle, or at its own size from the top left.
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }
    QRectF layOut(int bandWidth, const PrintContext &context, std::vector<PageItem> &items) const override;

private:
    QImage image_;
    bool stretch_ = true;
};

// A line along the printable's top edge; a width of 0 or less spans the band.
class HorizontalLine : public Printable {
    Q_OBJECT
public:
    HorizontalLine(Band *band, const QString &name);
    QRectF layOut(int bandWidth, const PrintContext &context, std::vector<PageItem> &items) const override;

protected:
    QRectF place(int bandWidth, double textWidth) const override;
};

} // namespace visits::report
