#pragma once
// The listing of a grid's rows: the page template plus a silver column
// header band and a detail band, filled at run time with one column per grid
// column (CriaRelatorio). The labels and data texts it adds belong to it.
// Each cell is one line, as in the grid: a text too long for its column is
// elided with "…", a number too wide shows "###".
#include "printing/listing_layout.h"
#include "printing/relatorio_default5.h"

namespace visits::db {
class Query;
}
namespace visits::ui {
class BandedTableView;
class DbGrid;
class TableView;
}

namespace visits::printing {

// What a listing is built from: the kind of grid, its columns in order and
// the data set behind it (null when the grid has none).
struct ListingSource {
    ListingGrid grid = ListingGrid::Plain;
    std::vector<ListingColumn> columns;
    db::Query *dataSet = nullptr;
};

// The description of a grid, its columns in display order at their widths
// in the grid. Hidden columns are described too (flagged); the layout decides
// which kinds of grid print them.
ListingSource listingSource(ui::DbGrid *grid);
ListingSource listingSource(ui::TableView *view);
ListingSource listingSource(ui::BandedTableView *view);

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *parent = nullptr);

    report::Band *ColumnHeaderBand1; // column titles, above each page's rows
    report::Band *DetailBand1;       // one per row

    // Builds the listing of a plain data grid, of the grid suite's table
    // view, of its banded table view.
    void CriaRelatorio(ui::DbGrid *Grid);
    void CriaRelatorio(ui::TableView *cxGridTV);
    void CriaRelatorio(ui::BandedTableView *cxGridBDTV);
    // Builds the listing of any described grid. Without a data set the
    // listing stays without columns and still prints its page bands.
    void CriaRelatorio(const ListingSource &source);

    // The header label and the data text of a printed field; null when the
    // field is not in the listing.
    report::Label *tituloDe(const QString &field) const;
    report::DataText *campoDe(const QString &field) const;
};

} // namespace visits::printing
