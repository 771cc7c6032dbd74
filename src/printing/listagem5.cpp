/*
 * Turns a grid's columns into a printed listing. Each kind of grid is first reduced to a
 * ListingSource, so a single CriaRelatorio does the building for all of them. The constructor
 * adjusts the template and adds two empty bands; CriaRelatorio then fills them with a heading and
 * a data text per placed column. tituloDe and campoDe find those printables again by the names
 * they were given.
 */
#include "printing/listagem5.h"

#include "platform/db/query.h"
#include "platform/report/query_source.h"
#include "platform/ui/banded_table_view.h"
#include "platform/ui/db_grid.h"

namespace visits::printing {

namespace {

// Upper case makes lookups ignore the case of the field name: "Nome" and "NOME" both give
// "Titulo_NOME". Creation and lookup must both build names through these two helpers.
QString tituloName(const QString &field) { return QStringLiteral("Titulo_") + field.toUpper(); }
QString campoName(const QString &field) { return QStringLiteral("Campo_") + field.toUpper(); }

} // namespace

namespace {

ListingSource describe(ListingGrid kind, db::Query *query, const std::vector<ui::ColumnLayout> &layout)
{
    ListingSource source;
    source.grid = kind;
    source.dataSet = query;
    // Hidden columns are copied too, with their visible flag, so the choice of what to print is
    // left to the layout step.
    for (const ui::ColumnLayout &column : layout)
        source.columns.push_back({column.title, column.fieldName, column.width, column.visible, column.dataType});
    return source;
}

} // namespace

ListingSource listingSource(ui::DbGrid *grid)
{
    return grid ? describe(ListingGrid::Plain, grid->query(), grid->columnLayout()) : ListingSource{};
}

// A null view still gives a source of the right kind but with no data set, which CriaRelatorio
// answers by adding no columns.
ListingSource listingSource(ui::TableView *view)
{
    return view ? describe(ListingGrid::TableView, view->query(), view->columnLayout())
                : ListingSource{ListingGrid::TableView, {}, nullptr};
}

ListingSource listingSource(ui::BandedTableView *view)
{
    return view ? describe(ListingGrid::BandedView, view->query(), view->columnLayout())
                : ListingSource{ListingGrid::BandedView, {}, nullptr};
}

TF_Listagem5::TF_Listagem5(QObject *parent) : TF_Relatorio_Default5(parent)
{
    setObjectName(QStringLiteral("Listagem5"));

    // The listing's own values of the template's printables.
    QRBand2->setHeight(66);
    QRImage1->setGeometry(4, 2, 145, 61);
    QRLabel1->setTop(40);
    QRShape2->setTop(61);
    QRShape2->setEnabled(false);
    QRLabel5->setLeft(393);
    QRSysData1->setLeft(451);
    ShapeRodape->setEnabled(false);
    QRBand4->setFrameTop(true);

    ColumnHeaderBand1 = addBand(report::Band::Kind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->setHeight(20);
    ColumnHeaderBand1->setColor(QColor(192, 192, 192));
    DetailBand1 = addBand(report::Band::Kind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->setHeight(17);
    DetailBand1->setColor(Qt::white);
}

void TF_Listagem5::CriaRelatorio(ui::DbGrid *Grid) { CriaRelatorio(listingSource(Grid)); }
void TF_Listagem5::CriaRelatorio(ui::TableView *cxGridTV) { CriaRelatorio(listingSource(cxGridTV)); }
void TF_Listagem5::CriaRelatorio(ui::BandedTableView *cxGridBDTV) { CriaRelatorio(listingSource(cxGridBDTV)); }

void TF_Listagem5::CriaRelatorio(const ListingSource &source)
{
    // Without a data set the report keeps its empty bands and the template's own content.
    if (!source.dataSet)
        return;
    setSource(std::make_unique<report::QuerySource>(source.dataSet));

    using Orientation = report::PageSetup::Orientation;
    // Both widths are measured up front because the layout decides the orientation, and its column
    // positions are meant for the page it chose.
    const int portrait = page().printableWidthIn(Orientation::Portrait);
    const int landscape = page().printableWidthIn(Orientation::Landscape);
    const ListingLayout layout = layOutListing(source.columns, source.grid, portrait, landscape);

    if (layout.landscape)
        setLandscape();

    QFont bold = font();
    bold.setBold(true);
    for (const PlacedColumn &placed : layout.columns) {
        // A placed column carries its index in source.columns, so the layout's list need not match
        // the source's in length or order.
        const ListingColumn &column = source.columns[size_t(placed.column)];
        auto *titulo = ColumnHeaderBand1->add<report::Label>(tituloName(column.field), column.title);
        // Heading and data text share left edge, width and alignment, which keeps each title above
        // its values; change them together.
        titulo->setGeometry(placed.left, 2, placed.width, 17);
        titulo->setFont(bold);
        titulo->setAlignment(placed.alignment);
        // Lets the band's grey show behind the title.
        titulo->setTransparent(true);

        auto *campo = DetailBand1->add<report::DataText>(campoName(column.field), column.field);
        campo->setGeometry(placed.left, 0, placed.width, 17);
        campo->setAlignment(placed.alignment);
        campo->setNumber(placed.number);
        campo->setTransparent(true); // on the band's white
    }
}

// Null when the listing has no such column. If two columns show the same field, their names are
// equal and only one of them is returned.
report::Label *TF_Listagem5::tituloDe(const QString &field) const
{
    return ColumnHeaderBand1->findChild<report::Label *>(tituloName(field), Qt::FindDirectChildrenOnly);
}

report::DataText *TF_Listagem5::campoDe(const QString &field) const
{
    return DetailBand1->findChild<report::DataText *>(campoName(field), Qt::FindDirectChildrenOnly);
}

} // namespace visits::printing
