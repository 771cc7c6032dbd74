/*
 * Shows a query as a table and keeps the view's current cell and the query's current row in step.
 * A move by the user goes through moveQuery(), which finishes the row being left before it moves
 * the query; a move by the query goes through followQuery(). Both raise syncing_ so that neither
 * answers the other. Widths and visibility live in the model's columns and are pushed to the
 * header by applyColumns(), with applying_ raised so that keepWidth() does not take them for the
 * user's. column_ remembers the current column even while there is no row to select.
 */
#include "platform/ui/grid_view.h"

#include "platform/db/query.h"
#include "platform/i18n/grid_localizer.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/grid_delegate.h"
#include "platform/ui/grid_header.h"
#include "platform/ui/query_model.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>

namespace visits::ui {

GridView::GridView(QWidget *parent)
    : QTableView(parent), model_(new QueryTableModel(this)), header_(new GridHeader(this)),
      delegate_(new GridDelegate(this))
{
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(delegate_);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    connect(model_, &QueryTableModel::currentRowChanged, this, &GridView::followQuery);
    // Has to follow setModel(), which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &GridView::moveQuery);
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::applyColumns);
    connect(model_, &QueryTableModel::columnChanged, this, [this](int column) {
        applying_ = true;
        applyColumn(column);
        applying_ = false;
    });
    connect(header_, &QHeaderView::sectionResized, this, &GridView::keepWidth);
    connect(header_, &QHeaderView::sectionClicked, this, &GridView::titleClicked);
    // The grid texts follow the localizer's language.
    connect(&i18n::gridLocalizer(), &i18n::GridLocalizer::changed, viewport(), qOverload<>(&QWidget::update));
    // Enter inside an editor arrives here through the delegate; Enter on a cell that is not being
    // edited is handled in keyPressEvent().
    connect(delegate_, &GridDelegate::enterCommitted, this, [this] {
        if (enterMovesColumn_)
            selectNextColumn();
    });
}

db::Query *GridView::query() const { return model_->query(); }

bool GridView::readOnly() const { return model_->readOnly(); }

void GridView::setReadOnly(bool on)
{
    model_->setReadOnly(on);
    setEditTriggers(on ? NoEditTriggers : (DoubleClicked | EditKeyPressed | AnyKeyPressed));
}

int GridView::firstShownColumn() const
{
    const int count = model_->columnCount();
    for (int visual = 0; visual < count; ++visual)
        if (const int column = header_->logicalIndex(visual); isColumnShown(column))
            return column;
    // With all columns hidden this still names column 0, so -1 means that the model has no columns
    // at all.
    return count > 0 ? 0 : -1;
}

int GridView::currentColumn() const
{
    // The remembered column may be out of range after the columns were replaced.
    if (column_ >= 0 && column_ < model_->columnCount())
        return column_;
    return firstShownColumn();
}

void GridView::setCurrentColumn(int column)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    column_ = column;
    if (model_->rowCount() == 0)
        return;
    const db::Query *q = query();
    // Without a current cell the query's row is used, and both ends are clamped: a recNo of -1
    // becomes row 0, and a row of 7 in a model of 5 rows becomes row 4.
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(q ? q->recNo() : 0, 0);
    setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), column));
}

void GridView::selectNextColumn()
{
    const int count = model_->columnCount();
    if (count == 0)
        return;
    const int from = header_->visualIndex(currentColumn());
    // Goes by visual position and wraps round: from position 3 of 4 the first try is (3 + 1) % 4 =
    // 0. The last step comes back to the starting column, so a single shown column stays current.
    for (int step = 1; step <= count; ++step) {
        const int column = header_->logicalIndex((from + step) % count);
        if (isColumnShown(column)) {
            setCurrentColumn(column);
            return;
        }
    }
}

void GridView::setNoDataTextShown(bool on)
{
    noDataShown_ = on;
    viewport()->update();
}

QString GridView::noDataText() const
{
    return i18n::gridLocalizer().text(QStringLiteral("GridNoDataInfoText"), QStringLiteral("<Nenhum dado para exibir>"));
}

void GridView::setCellPainter(CellPainter painter)
{
    delegate_->setCellPainter(std::move(painter));
    viewport()->update();
}

void GridView::setBandsShown(std::vector<bool> shown)
{
    banded_ = true;
    bandsShown_ = std::move(shown);
    applyColumns();
}

bool GridView::isColumnShown(int column) const
{
    if (column < 0 || column >= model_->columnCount())
        return false;
    const GridColumn &c = model_->column(column);
    if (!c.visible)
        return false;
    // A column without a band, or with a band index beyond the flags given, depends on its own
    // visible flag alone.
    return c.band < 0 || c.band >= int(bandsShown_.size()) || bandsShown_[size_t(c.band)];
}

int GridView::columnWidthNow(int column) const
{
    const GridColumn &c = model_->column(column);
    if (!shareWidth_ && c.width >= 0)
        return c.width;
    // A hidden section measures 0, so the default size stands in for a hidden column that has no
    // width of its own.
    return header_->isSectionHidden(column) ? header_->defaultSectionSize() : header_->sectionSize(column);
}

void GridView::setColumnsShareWidth(bool on)
{
    shareWidth_ = on;
    header_->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
    applyColumns();
}

void GridView::fitColumnsToContents()
{
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (!isColumnShown(column))
            continue;
        resizeColumnToContents(column);
        // Stored explicitly, because keepWidth() ignores resizes that the user did not make with
        // the mouse.
        model_->rememberWidth(column, columnWidth(column));
    }
}

std::vector<ColumnLayout> GridView::columnLayout() const
{
    std::vector<ColumnLayout> columns;
    // Walks visual positions, so the result is in display order, while each lookup uses the
    // logical index.
    for (int visual = 0; visual < model_->columnCount(); ++visual) {
        const int i = header_->logicalIndex(visual);
        const GridColumn &c = model_->column(i);
        ColumnLayout layout;
        layout.name = c.name;
        layout.fieldName = c.fieldName;
        layout.title = model_->headerData(i, Qt::Horizontal).toString();
        layout.width = columnWidthNow(i);
        layout.visible = isColumnShown(i);
        layout.alignment = model_->cellAlignment(i);
        layout.dataType = model_->fieldType(i);
        layout.band = banded() ? c.band : -1;
        columns.push_back(std::move(layout));
    }
    return columns;
}

void GridView::applyColumns()
{
    // resizeSection() and hiding a column emit sectionResized at once; the flag keeps those
    // signals out of keepWidth().
    applying_ = true;
    const int count = model_->columnCount();
    for (int column = 0; column < count; ++column)
        applyColumn(column);
    // A last column without a width of its own fills the rest of the view.
    header_->setStretchLastSection(!shareWidth_ && count > 0 && model_->column(count - 1).width < 0);
    applying_ = false;
}

void GridView::applyColumn(int column)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    const GridColumn &c = model_->column(column);
    // Done for hidden columns as well: the header keeps the size and uses it when the section is
    // shown again.
    if (!shareWidth_ && c.width >= 0)
        header_->resizeSection(column, c.width);
    setColumnHidden(column, !isColumnShown(column));
}

void GridView::keepWidth(int column, int, int width)
{
    // Only a drag or double-click in the header changes the stored width. Layout changes, shared
    // widths and resizes from code pass by.
    if (applying_ || shareWidth_ || !header_->userResizing())
        return;
    if (header_->stretchLastSection() && header_->visualIndex(column) == header_->count() - 1)
        return; // the stretched column's width is the view's, not the user's
    model_->rememberWidth(column, width);
}

void GridView::followQuery(int row)
{
    if (syncing_)
        return;
    // Setting the current index calls moveQuery() at once, and the flag stops it from moving the
    // query in return.
    syncing_ = true;
    const int column = currentColumn();
    if (row >= 0 && row < model_->rowCount() && column >= 0)
        setCurrentIndex(model_->index(row, column));
    else
        setCurrentIndex({});
    syncing_ = false;
}

// Leaves the query without a pending edit, or throws when post() is refused. A row in Edit state
// is posted; a new row is posted only if at least one field was modified, and cancelled otherwise.
// In other states nothing happens.
void GridView::finishRow(db::Query &q)
{
    using State = db::Query::State;
    if (q.state() == State::Edit) {
        q.post();
    } else if (q.state() == State::Insert) {
        bool touched = false;
        for (int field = 0; field < q.fieldCount() && !touched; ++field)
            touched = q.fieldModified(field);
        if (touched)
            q.post();
        else
            q.cancel();
    }
}

void GridView::moveQuery(const QModelIndex &current)
{
    // Recorded before the early returns, so a sideways move within a row, or one made by
    // followQuery(), updates the column too.
    if (current.isValid())
        column_ = current.column();
    db::Query *q = query();
    if (syncing_ || !q || !q->isActive() || !current.isValid() || current.row() == q->recNo())
        return;
    if (tableModel()->announcing())
        return; // the view steps off a row the query has already dropped; the query chose where to go
    syncing_ = true;
    // The row being left is finished first: posted, or dropped when it is a
    // new row nobody touched, and then the rows below it move up; the
    // persistent index follows them to the row the user chose.
    const QPersistentModelIndex target(current);
    // An error from finishRow() skips setRecNo(), is shown to the user, and leaves the query on
    // the unfinished row.
    guarded([&] {
        finishRow(*q);
        if (target.isValid())
            q->setRecNo(target.row());
    });
    // Always reached, since guarded() lets no exception out. The correction below is queued so
    // that it runs after the selection model has finished the present change; by then the query
    // may be gone or replaced, hence the check inside it.
    syncing_ = false;
    // A row that would not post keeps the query where it was: so does the view.
    if (!target.isValid() || q->recNo() != target.row())
        QMetaObject::invokeMethod(
            this, [this, q = QPointer<db::Query>(q)] { followQuery(q && q == query() ? q->recNo() : -1); },
            Qt::QueuedConnection);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // While an editor is open, the key belongs to it and to the delegate.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterMovesColumn_ && state() != EditingState) {
        selectNextColumn();
        event->accept();
        return;
    }
    // Escape outside an editor takes back the whole row's edit, or drops the row being inserted;
    // with nothing to cancel the key goes to the base class.
    if (key == Qt::Key_Escape && !readOnly() && state() != EditingState) {
        db::Query *q = query();
        if (q && (q->state() == db::Query::State::Edit || q->state() == db::Query::State::Insert)) {
            guarded([q] { q->cancel(); });
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Looked up before the base class handles the click, which may open an editor. A double-click
    // outside the rows reports -1.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    emit rowDoubleClicked(index.isValid() ? index.row() : -1);
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!noDataShown_ || model_->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    // A strip two rows high at the top of the viewport, with the text centred in it.
    const QRect line(0, 0, viewport()->width(), verticalHeader()->defaultSectionSize() * 2);
    painter.drawText(line, Qt::AlignCenter, noDataText());
}

// Does the same for a plain QTableView, which has no remembered column and therefore needs at
// least one row. A null grid is accepted and ignored.
void selectNextColumn(QTableView *grid)
{
    if (auto *own = qobject_cast<GridView *>(grid)) {
        own->selectNextColumn();
        return;
    }
    QAbstractItemModel *model = grid ? grid->model() : nullptr;
    const int columns = model ? model->columnCount() : 0;
    if (columns == 0 || model->rowCount() == 0)
        return;
    const QHeaderView *header = grid->horizontalHeader();
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // Starting from -1 makes the first step land on visual position 0 when no cell is current.
    const int from = current.isValid() ? header->visualIndex(current.column()) : -1;
    for (int step = 1; step <= columns; ++step) {
        const int column = header->logicalIndex((from + step) % columns);
        if (!header->isSectionHidden(column)) {
            grid->setCurrentIndex(model->index(row, column));
            return;
        }
    }
}

} // namespace visits::ui
