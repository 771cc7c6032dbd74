/*
 * Appends laid-out pages to one binary stream and rebuilds a single page from its recorded start.
 * write() and read() mirror each other: a field added, moved or given another integer type in one
 * must change alike in the other. Fonts and pictures stay out of the stream, which holds their
 * places in two lists; the lists only grow, so those places stay valid. Writing and reading share
 * the device's one position.
 */
#include "platform/report/recorded_pages.h"

#include "platform/report/report_texts.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QHash>
#include <QTemporaryFile>
#include <stdexcept>
#include <vector>

namespace visits::report {

struct RecordedPages::Spool {
    PageSetup setup;
    std::unique_ptr<QIODevice> file;
    // Declared after the device it points to, so it is destroyed before it.
    QDataStream stream;
    std::vector<qint64> starts; // of each page in the file
    // The offset just past the last page written whole; reading moves the device's position but
    // not this.
    qint64 end = 0;
    std::vector<QFont> fonts;
    std::vector<QImage> images;
    QHash<qint64, int> imageOf; // cache key to place in images

    explicit Spool(const PageSetup &pages) : setup(pages)
    {
        auto temporary = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("visits-pages-XXXXXX")));
        if (temporary->open()) {
            QFile::remove(temporary->fileName()); // the open file stays readable
            file = std::move(temporary);
        } else {
            // With no temporary file to be had, the pages go to memory: the report still runs, at
            // the price of memory that grows with its length.
            auto memory = std::make_unique<QBuffer>();
            memory->open(QIODevice::ReadWrite);
            file = std::move(memory);
        }
        stream.setDevice(file.get());
    }

    qint32 fontIndex(const QFont &font)
    {
        // Searched from the newest back, so a run of items in one font finds it at the first
        // comparison.
        for (size_t i = fonts.size(); i-- > 0;)
            if (fonts[i] == font)
                return qint32(i);
        fonts.push_back(font);
        return qint32(fonts.size() - 1);
    }
    qint32 imageIndex(const QImage &image)
    {
        // Copies of a QImage that share their pixels have the same key, so a picture repeated on
        // many pages is kept once. Equal pictures loaded separately have different keys and are
        // kept separately.
        const auto found = imageOf.constFind(image.cacheKey());
        if (found != imageOf.cend())
            return *found;
        images.push_back(image);
        const int index = int(images.size() - 1);
        imageOf.insert(image.cacheKey(), index);
        return index;
    }

    void write(const LaidOutPage &page)
    {
        // Reading a page leaves the position inside the file; without this seek the next page
        // would overwrite earlier ones.
        if (file->pos() != end)
            file->seek(end);
        starts.push_back(end);
        stream << qint32(page.number) << quint32(page.bands.size());
        for (const PlacedBand &band : page.bands)
            stream << quint8(band.kind) << band.name << band.rect << qint32(band.row) << band.continued;
        stream << quint32(page.items.size());
        for (const PageItem &item : page.items) {
            stream << quint8(item.kind) << item.rect << quint32(item.color.rgba()) << qint32(item.row)
                   << qint32(item.printable);
            // Only texts and pictures carry more than the common fields. read() decides by the
            // kind whether more follows, so the kind has to come first.
            if (item.kind == PageItem::Kind::Text)
                stream << item.text << fontIndex(item.font);
            else if (item.kind == PageItem::Kind::Image)
                stream << imageIndex(item.image) << item.stretch;
        }
        // A QDataStream keeps its first error, so one check covers all the writes above.
        if (stream.status() != QDataStream::Ok)
            throw std::runtime_error(
                reportText("SPOOL").arg(QDir::tempPath(), file->errorString()).toStdString());
        end = file->pos();
    }

    LaidOutPage read(int index)
    {
        // A negative index becomes a huge size_t, so at() throws for it just as for an index past
        // the last page.
        file->seek(starts.at(size_t(index)));
        LaidOutPage page;
        qint32 number = 0;
        quint32 count = 0;
        stream >> number >> count;
        page.number = number;
        page.bands.resize(count);
        for (PlacedBand &band : page.bands) {
            quint8 kind = 0;
            qint32 row = 0;
            stream >> kind >> band.name >> band.rect >> row >> band.continued;
            band.kind = Band::Kind(kind);
            band.row = row;
        }
        stream >> count;
        page.items.resize(count);
        for (PageItem &item : page.items) {
            quint8 kind = 0;
            quint32 rgba = 0;
            qint32 row = 0, printable = 0;
            stream >> kind >> item.rect >> rgba >> row >> printable;
            item.kind = PageItem::Kind(kind);
            item.color = QColor::fromRgba(rgba);
            item.row = row;
            item.printable = printable;
            qint32 at = 0;
            if (item.kind == PageItem::Kind::Text) {
                stream >> item.text >> at;
                item.font = fonts.at(size_t(at));
            } else if (item.kind == PageItem::Kind::Image) {
                stream >> at >> item.stretch;
                item.image = images.at(size_t(at));
            }
        }
        if (stream.status() != QDataStream::Ok)
            throw std::runtime_error(
                reportText("SPOOL").arg(QDir::tempPath(), file->errorString()).toStdString());
        return page;
    }
};

RecordedPages::RecordedPages(const PageSetup &setup) : spool_(std::make_unique<Spool>(setup)) {}

// Defaulted here, where Spool is a complete type, as unique_ptr needs in order to delete it.
RecordedPages::~RecordedPages() = default;
RecordedPages::RecordedPages(RecordedPages &&) noexcept = default;
RecordedPages &RecordedPages::operator=(RecordedPages &&) noexcept = default;

const PageSetup &RecordedPages::pageSetup() const { return spool_->setup; }

int RecordedPages::count() const { return int(spool_->starts.size()); }

LaidOutPage RecordedPages::page(int index) const { return spool_->read(index); }

void RecordedPages::addPage(LaidOutPage &&page) { spool_->write(page); }

} // namespace visits::report
