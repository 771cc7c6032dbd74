/*
 * Stacks a table view over an optional footer line and passes columns, query and clicks between
 * the view's model and the outside. Resets, insertions and removals in the model lead to
 * updateFooter, which runs the footer function against the current query. Without such a function
 * the label stays hidden and updateFooter returns at once.
 */
#include "platform/ui/db_grid.h"

#include "platform/db/query.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/footer_summary.h"

#include <QVBoxLayout>

namespace visits::ui {

DbGrid::DbGrid(QWidget *parent) : QWidget(parent), view_(new GridView(this)), footer_(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    setFocusProxy(view_);

    view_->setObjectName(QStringLiteral("View"));
    view_->setProperty("suiteGrid", false);

    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->setFrameShape(QFrame::StyledPanel);
    footer_->setContentsMargins(4, 2, 4, 2);
    footer_->hide();

    QueryTableModel *model = tableModel();
    // A click outside the configured columns is still reported, with an empty field name, so
    // column() is not asked for an index it lacks.
    connect(view_, &GridView::titleClicked, this, [this](int column) {
        emit titleClicked(column, column >= 0 && column < int(columns().size()) ? this->column(column).fieldName
                                                                                : QString());
    });
    connect(view_, &GridView::rowDoubleClicked, this, &DbGrid::doubleClicked);
    connect(model, &QAbstractItemModel::modelReset, this, &DbGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsInserted, this, &DbGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DbGrid::updateFooter);
}

void DbGrid::setQuery(db::Query *query) { tableModel()->setQuery(query); }

void DbGrid::setColumns(std::vector<GridColumn> columns) { tableModel()->setColumns(std::move(columns)); }

void DbGrid::setColumn(int column, GridColumn settings) { tableModel()->setColumn(column, std::move(settings)); }

void DbGrid::setSuiteGrid(bool on)
{
    suiteGrid_ = on;
    view_->setProperty("suiteGrid", on);
}

void DbGrid::setFooter(FooterText text)
{
    footerText_ = std::move(text);
    footer_->setVisible(bool(footerText_));
    updateFooter();
}

void DbGrid::setRowCountFooter(const QString &pattern)
{
    // The pattern is captured by value because the function is kept and runs again long after this
    // call has returned.
    setFooter([pattern](db::Query &query) { return formatCount(query.recordCount(), pattern); });
}

QString DbGrid::formatCount(qint64 count, const QString &pattern)
{
    return summaryText(count, db::DataType::Integer, pattern);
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
    // After a failure text is still empty, so the footer goes blank instead of keeping an outdated
    // count.
    footer_->setText(text);
    // Reached after a failure too, since guarded keeps it from escaping; a flag left set would
    // stop every later recount.
    updatingFooter_ = false;
}

} // namespace visits::ui
