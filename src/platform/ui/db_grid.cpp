#include "platform/ui/db_grid.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/ui/event_guard.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace visits::ui {

DbGrid::DbGrid(QWidget *parent)
    : QWidget(parent), view_(new QTableView(this)), model_(new QueryTableModel(this)), footer_(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    setFocusProxy(view_);

    view_->setObjectName(QStringLiteral("View"));
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setProperty("suiteGrid", false);

    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->setFrameShape(QFrame::StyledPanel);
    footer_->setContentsMargins(4, 2, 4, 2);
    footer_->hide();

    connect(model_, &QueryTableModel::currentRowChanged, this, &DbGrid::followQuery);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &DbGrid::moveQuery);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        updateFooter();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DbGrid::updateFooter);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &DbGrid::updateFooter);
}

void DbGrid::setQuery(db::Query *query) { model_->setQuery(query); }

void DbGrid::setColumns(std::vector<GridColumn> columns) { model_->setColumns(std::move(columns)); }

void DbGrid::setSuiteGrid(bool on)
{
    suiteGrid_ = on;
    view_->setProperty("suiteGrid", on);
}

void DbGrid::applyWidths()
{
    const auto &columns = model_->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].width >= 0)
            view_->setColumnWidth(int(i), columns[i].width);
}

void DbGrid::setFooter(FooterText text)
{
    footerText_ = std::move(text);
    footer_->setVisible(bool(footerText_));
    updateFooter();
}

void DbGrid::setRowCountFooter(const QString &pattern)
{
    setFooter([pattern](db::Query &query) { return formatCount(query.recordCount(), pattern); });
}

QString DbGrid::formatCount(qint64 count, const QString &pattern)
{
    qsizetype start = 0;
    while (start < pattern.size() && !QStringLiteral("#0,.").contains(pattern[start]))
        ++start;
    const QString number = pattern.mid(start);
    return pattern.left(start) +
           (number.isEmpty() ? QString::number(count) : db::formatValue(count, db::DataType::Integer, number));
}

void DbGrid::updateFooter()
{
    if (!footerText_ || updatingFooter_)
        return; // counting reads rows, which announces them again
    updatingFooter_ = true;
    db::Query *q = query();
    QString text;
    // Counting reads the rows not read yet; a failure goes to the module's
    // handler instead of escaping a signal.
    guarded([&] { text = q && q->isActive() ? footerText_(*q) : QString(); });
    footer_->setText(text);
    updatingFooter_ = false;
}

void DbGrid::followQuery(int row)
{
    if (syncing_)
        return;
    syncing_ = true;
    const int column = std::max(view_->currentIndex().column(), 0);
    if (row >= 0 && row < model_->rowCount() && model_->columnCount() > 0)
        view_->setCurrentIndex(model_->index(row, column));
    else
        view_->setCurrentIndex({});
    syncing_ = false;
}

void DbGrid::moveQuery(const QModelIndex &current)
{
    db::Query *q = query();
    if (syncing_ || !q || !q->isActive() || !current.isValid() || current.row() == q->recNo())
        return;
    syncing_ = true;
    guarded([&] { q->setRecNo(current.row()); });
    syncing_ = false;
}

} // namespace visits::ui
