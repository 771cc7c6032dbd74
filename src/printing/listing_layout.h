#pragma once
// Which columns of a grid a listing prints, where, and on which page
// orientation, decided in plain numbers from a description of the columns:
// no grid, no report, no painter. TF_Listagem5 builds its bands from it.
//
// Columns are taken in order (the banded view only takes visible ones) and
// placed 10 pixels past the previous one, at their grid widths. The first
// that reaches beyond the portrait width turns the page to landscape; one
// that does not fit even then is left out, and the next one is tried at the
// same place.
#include "platform/db/types.h"

#include <QString>
#include <vector>

namespace visits::printing {

// The three kinds of grid a list window prints from.
enum class ListingGrid { Plain, TableView, BandedView };

struct ListingColumn {
    QString title;
    QString field;
    int width = 0; // pixels, as in the grid
    bool visible = true;
    db::DataType type = db::DataType::Unknown; // of the field in the data set
};

struct PlacedColumn {
    int column; // index into the described columns
    int left;
    int width;
    Qt::Alignment alignment;
    bool number; // shown whole or as "###", never elided
};

struct ListingLayout {
    bool landscape = false;
    std::vector<PlacedColumn> columns;
};

// Space between two columns, and before the first.
constexpr int listingColumnGap = 10;

// Numbers print right-justified; so do texts and date-times from the grid
// suite's views. Everything else is left-justified.
Qt::Alignment listingAlignment(db::DataType type, ListingGrid grid);
bool isNumber(db::DataType type);

// `portraitWidth` and `landscapeWidth`: the printable widths of the page.
ListingLayout layOutListing(const std::vector<ListingColumn> &columns, ListingGrid grid, int portraitWidth,
                            int landscapeWidth);

} // namespace visits::printing
