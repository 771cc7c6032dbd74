#pragma once
// A page sink that keeps every page a report run hands over, and the checks
// every report's geometry must pass whatever it prints: everything inside the
// printable area, each line of text inside its printable's column, each page
// with its page bands, rows only between the top bands and the footer, no two
// texts on top of each other.
#include "platform/report/report.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace visits::test {

class PageRecorder : public report::PageSink {
public:
    void addPage(report::LaidOutPage &&page) override { pages.push_back(std::move(page)); }
    std::vector<report::LaidOutPage> pages;
};

inline std::vector<report::LaidOutPage> recordRun(report::Report &report)
{
    PageRecorder recorder;
    report.run(recorder);
    return std::move(recorder.pages);
}

inline QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return text.remove(blanks);
}

// What each printable of each row painted, its lines in order and joined,
// blanks left out; keyed by row and the printable's place in its band.
using Cell = std::pair<int, int>;
inline std::map<Cell, QString> paintedCells(const std::vector<report::LaidOutPage> &pages)
{
    std::map<Cell, QString> cells;
    for (const report::LaidOutPage &page : pages)
        for (const report::PageItem &item : page.items)
            if (item.kind == report::PageItem::Kind::Text && item.row >= 0)
                cells[{item.row, item.printable}] += withoutBlanks(item.text);
    return cells;
}

// The detail bands of `row`, page by page.
inline std::vector<std::pair<int, report::PlacedBand>> piecesOf(const std::vector<report::LaidOutPage> &pages, int row)
{
    std::vector<std::pair<int, report::PlacedBand>> found;
    for (const report::LaidOutPage &page : pages)
        for (const report::PlacedBand &band : page.bands)
            if (band.kind == report::Band::Kind::Detail && band.row == row)
                found.push_back({page.number, band});
    return found;
}

// The band that printed `item`: the detail for a row's items, else the page
// band whose strip holds the item's top; null when none does.
inline const report::Band *bandOf(const report::Report &report, const report::LaidOutPage &page,
                                  const report::PageItem &item)
{
    if (item.row >= 0)
        return report.band(report::Band::Kind::Detail);
    for (const report::PlacedBand &band : page.bands)
        if (band.kind != report::Band::Kind::Detail && item.rect.top() >= band.rect.top() - 0.01 &&
            item.rect.top() < band.rect.bottom())
            return report.band(band.kind);
    return nullptr;
}

// A line of text stays between the left and right edges of the printable
// that laid it out (one that sizes itself may take the band's width).
inline void expectInsideItsColumn(const report::Report &report, const report::LaidOutPage &page,
                                  const report::PageItem &item)
{
    constexpr double slack = 0.01;
    if (item.kind != report::PageItem::Kind::Text || item.printable < 0)
        return;
    const report::Band *band = bandOf(report, page, item);
    ASSERT_NE(band, nullptr) << "\"" << item.text.toStdString() << "\" outside every band";
    const std::vector<report::Printable *> printables = band->printables();
    ASSERT_LT(size_t(item.printable), printables.size()) << item.text.toStdString();
    const report::Printable *printable = printables[size_t(item.printable)];
    const QRectF column =
        printable->autoSize() ? QRectF(0, 0, band->width(), 1) : printable->placement(band->width(), {});
    EXPECT_GE(item.rect.left(), column.left() - slack) << "\"" << item.text.toStdString() << "\" left of its column";
    EXPECT_LE(item.rect.right(), column.right() + slack)
        << "\"" << item.text.toStdString() << "\" right of its column " << printable->objectName().toStdString();
}

inline void expectSoundGeometry(const std::vector<report::LaidOutPage> &pages, const report::Report &report)
{
    using report::Band;
    constexpr double slack = 0.01;
    const double width = report.page().printableWidth();
    const double height = report.page().printableHeight();
    const QRectF printable(-slack, -slack, width + 2 * slack, height + 2 * slack);
    ASSERT_FALSE(pages.empty()) << "a report has one page at least";
    int lastRow = -1;
    for (size_t p = 0; p < pages.size(); ++p) {
        const report::LaidOutPage &page = pages[p];
        SCOPED_TRACE(testing::Message() << "page " << page.number);
        EXPECT_EQ(page.number, int(p) + 1);
        double rowsTop = 0, footerTop = height;
        for (const Band::Kind kind : {Band::Kind::PageHeader, Band::Kind::ColumnHeader, Band::Kind::PageFooter}) {
            if (!report.band(kind) || !report.band(kind)->isEnabled())
                continue;
            int found = 0;
            for (const report::PlacedBand &band : page.bands) {
                if (band.kind != kind)
                    continue;
                ++found;
                if (kind == Band::Kind::PageFooter)
                    footerTop = band.rect.top();
                else
                    rowsTop = std::max(rowsTop, band.rect.bottom());
            }
            EXPECT_EQ(found, 1) << "page band " << int(kind);
        }
        for (const report::PlacedBand &band : page.bands) {
            EXPECT_TRUE(printable.contains(band.rect)) << band.name.toStdString();
            if (band.kind != Band::Kind::Detail)
                continue;
            EXPECT_GE(band.rect.top(), rowsTop - slack) << "row " << band.row << " under the column titles";
            EXPECT_LE(band.rect.bottom(), footerTop + slack) << "row " << band.row << " over the footer";
            EXPECT_GE(band.row, lastRow) << "rows in order";
            lastRow = band.row;
        }
        std::vector<const report::PageItem *> texts;
        for (const report::PageItem &item : page.items) {
            EXPECT_TRUE(printable.contains(item.rect)) << item.text.toStdString();
            expectInsideItsColumn(report, page, item);
            if (item.row >= 0) {
                EXPECT_GE(item.rect.top(), rowsTop - slack) << item.text.toStdString();
                EXPECT_LE(item.rect.bottom(), footerTop + slack) << item.text.toStdString() << " over the footer";
            }
            if (item.kind == report::PageItem::Kind::Text)
                texts.push_back(&item);
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i]->rect.intersected(texts[j]->rect);
                EXPECT_FALSE(both.width() > slack && both.height() > slack)
                    << "\"" << texts[i]->text.toStdString() << "\" and \"" << texts[j]->text.toStdString()
                    << "\" overlap";
            }
    }
}

} // namespace visits::test
