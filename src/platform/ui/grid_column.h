#pragma once
// How a grid shows one column of its query, and what any grid kind tells a
// reader (the printed listing, for one) about its columns and bands.
#include "platform/db/types.h"

#include <QString>
#include <QVariant>

namespace visits::ui {

enum class SortOrder { None, Ascending, Descending };

struct GridColumn {
    GridColumn() = default;
    GridColumn(QString field, QString title = {}, int width = -1,
               Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter)
        : fieldName(std::move(field)), title(std::move(title)), width(width), titleAlignment(titleAlignment)
    {
    }

    QString fieldName;
    QString title;  // a null title shows the field name; an empty one ("") shows none
    int width = -1; // pixels; -1 leaves it to the view
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    bool readOnly = false;
    // Of the cell texts; none: right for numbers, left otherwise.
    Qt::Alignment alignment = {};
    // The column's own name, for code that finds a column by name (views of
    // the grid suite name every column); may stay empty.
    QString name;
    // The order the view shows in the column's header (table views).
    SortOrder sortOrder = SortOrder::None;
    // The band the column sits under (banded table views); -1: none.
    int band = -1;
    // A check column shows a box instead of a text: ticked when the field
    // holds checkedValue (compared as text); ticking writes checkedValue and
    // clearing uncheckedValue. Not a check column while checkedValue is invalid.
    QVariant checkedValue;
    QVariant uncheckedValue;

    bool isCheck() const { return checkedValue.isValid(); }
};

// A column's band in a banded table view.
struct GridBand {
    GridBand() = default;
    GridBand(QString title) : title(std::move(title)) {}

    QString title;
    bool visible = true;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    QString name;
};

// What a grid tells about one of its columns, in display order.
struct ColumnLayout {
    QString name;
    QString fieldName;
    QString title;           // as the header shows it
    int width = 0;           // pixels, as the grid has it now (also for a hidden column)
    bool visible = true;     // false also for a column whose band is hidden
    Qt::Alignment alignment; // of the cell texts, horizontal part only
    db::DataType dataType = db::DataType::Unknown; // of the bound field; Unknown while unbound or closed
    int band = -1;           // banded views: the band's index; -1 elsewhere
};

// What a banded view tells about one of its bands, in display order.
struct BandLayout {
    QString name;
    QString title;
    int width = 0; // the sum of the widths of its visible columns
    bool visible = true;
};

} // namespace visits::ui
