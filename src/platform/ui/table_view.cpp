/*
 * Joins a grid and a footer in one widget and passes most calls on to the grid or its table model,
 * which hold the columns and the query. Column settings change by copying the column, altering the
 * copy and handing it back through setColumn, so the model can announce the change. The summaries
 * are kept here instead, and their texts are made afresh whenever the model resets, gains or loses
 * rows, or changes data. A header click moves the focus, tells listeners and then rewrites the
 * sort orders, in that sequence.
 */
#include "platform/ui/table_view.h"

#include "platform/db/query.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/footer_row.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/query_model.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace visits::ui {

TableView::TableView(QWidget *parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), view_(new GridView(this)), footer_(new FooterRow(view_, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(view_, 1);
    layout_->addWidget(footer_);
    setFocusProxy(view_);
    // The windows' Enter-key handling leaves the suite's grids alone.
    setProperty("suiteGrid", true);

    view_->setObjectName(QStringLiteral("View"));
    view_->setProperty("suiteGrid", true);
    view_->setNoDataTextShown(true);
    view_->verticalHeader()->hide();
    footer_->setObjectName(QStringLiteral("Footer"));
    // Stays hidden until setFooterSummaries gets at least one summary.
    footer_->hide();

    QueryTableModel *model = view_->tableModel();
    connect(view_, &GridView::titleClicked, this, &TableView::onTitleClicked);
    connect(view_, &GridView::rowDoubleClicked, this, &TableView::doubleClicked);
    connect(model, &QAbstractItemModel::modelReset, this, &TableView::updateFooter);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TableView::updateFooter);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TableView::updateFooter);
    connect(model, &QAbstractItemModel::dataChanged, this, &TableView::updateFooter);
}

QueryTableModel *TableView::tableModel() const { return view_->tableModel(); }

db::Query *TableView::query() const { return view_->query(); }

void TableView::setQuery(db::Query *query) { tableModel()->setQuery(query); }

void TableView::setColumns(std::vector<GridColumn> columns)
{
    // Must come before the model takes the columns: an override may reorder them, and the column
    // indexes used everywhere else refer to the arranged order.
    arrange(columns);
    tableModel()->setColumns(std::move(columns));
}

// The plain view keeps the order it was given.
void TableView::arrange(std::vector<GridColumn> &) {}

const std::vector<GridColumn> &TableView::columns() const { return tableModel()->columns(); }

int TableView::columnCount() const { return tableModel()->columnCount(); }

const GridColumn &TableView::column(int column) const { return tableModel()->column(column); }

void TableView::setColumn(int column, GridColumn settings) { tableModel()->setColumn(column, std::move(settings)); }

int TableView::columnByName(const QString &name) const { return tableModel()->columnByName(name); }

void TableView::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= columnCount())
        return;
    // A copy, because column() returns a const reference into the model's own list. The change has
    // to pass through setColumn for views to hear of it.
    GridColumn settings = this->column(column);
    settings.visible = visible;
    setColumn(column, std::move(settings));
}

void TableView::setColumnFieldName(int column, const QString &fieldName)
{
    if (column < 0 || column >= columnCount())
        return;
    GridColumn settings = this->column(column);
    settings.fieldName = fieldName;
    setColumn(column, std::move(settings));
}

int TableView::focusedColumn() const { return view_->currentColumn(); }

void TableView::setFocusedColumn(int column) { view_->setCurrentColumn(column); }

SortOrder TableView::sortOrder(int column) const
{
    return column >= 0 && column < columnCount() ? this->column(column).sortOrder : SortOrder::None;
}

void TableView::setSortOrder(int column, SortOrder order)
{
    // An unchanged order stops here, so the loop in onTitleClicked, which visits every column,
    // announces only the columns whose order really changes.
    if (column < 0 || column >= columnCount() || this->column(column).sortOrder == order)
        return;
    GridColumn settings = this->column(column);
    settings.sortOrder = order;
    setColumn(column, std::move(settings));
}

bool TableView::readOnly() const { return view_->readOnly(); }

void TableView::setReadOnly(bool on) { view_->setReadOnly(on); }

void TableView::onTitleClicked(int column)
{
    setFocusedColumn(column);
    // Read before the signal, so the next order follows from what the user saw even if a listener
    // alters the columns. For example, a click on column 2 while it is Ascending makes it
    // Descending and sets the others to None; a click on a column with None makes it Ascending.
    const SortOrder was = sortOrder(column);
    emit headerClicked(this, column);
    // The count is read again on each pass, since a listener may have replaced the columns during
    // headerClicked.
    for (int i = 0; i < columnCount(); ++i)
        setSortOrder(i, i != column ? SortOrder::None
                                    : (was == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending));
}

void TableView::setFooterSummaries(std::vector<FooterSummary> summaries)
{
    summaries_ = std::move(summaries);
    footer_->setVisible(!summaries_.empty());
    updateFooter();
}

QString TableView::footerText(int column) const { return footer_->text(column); }

void TableView::updateFooter()
{
    if (summaries_.empty() || updatingFooter_)
        return; // reading the rest of the rows announces them again
    // Set before recordCount, whose reading can make the model insert rows and so call this method
    // again through rowsInserted. The nested call returns at once and the outer one finishes with
    // all the rows.
    updatingFooter_ = true;
    // Declared outside the guarded block because setTexts needs it afterwards.
    QStringList texts;
    guarded([&] {
        db::Query *q = query();
        QueryTableModel *model = tableModel();
        if (q && q->isActive())
            q->recordCount(); // every row counts
        // One empty text per column, so the assignment by column index below stays in range and
        // columns without a summary show nothing.
        for (int i = 0; i < model->columnCount(); ++i)
            texts << QString();
        for (const FooterSummary &summary : summaries_) {
            // Summaries and columns are set independently, so a summary may point past the present
            // columns; it is skipped and the others are still made.
            if (summary.column < 0 || summary.column >= model->columnCount())
                continue;
            const QVariant value = summaryValue(*model, summary);
            QString format = summary.format;
            // The summary's own field wins; without one, the field of the column it stands under
            // is used.
            const QString fieldName =
                summary.fieldName.isEmpty() ? model->column(summary.column).fieldName : summary.fieldName;
            const db::Field *field = q ? q->findField(fieldName) : nullptr;
            // The summary's own format comes first, then the field's. A count is left out because
            // it is a number of rows: 12 rows under a date column must not be shown as a date.
            if (format.isEmpty() && summary.kind != SummaryKind::Count && field)
                format = field->displayFormat(); // a figure of the field shows as the field does
            // When two summaries name the same column, the later one replaces the earlier text.
            texts[summary.column] = summaryText(value, db::typeOfValue(value), format);
        }
    });
    footer_->setTexts(texts);
    updatingFooter_ = false;
}

void TableView::setCellPainter(CellPainter painter) { view_->setCellPainter(std::move(painter)); }

QVariant TableView::value(int row, const QString &fieldName) const { return tableModel()->value(row, fieldName); }

void TableView::setColumnsShareWidth(bool on) { view_->setColumnsShareWidth(on); }

void TableView::fitColumnsToContents() { view_->fitColumnsToContents(); }

std::vector<ColumnLayout> TableView::columnLayout() const { return view_->columnLayout(); }

QString TableView::noDataText() const { return view_->noDataText(); }

} // namespace visits::ui
