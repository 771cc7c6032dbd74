/*
 * Shows a window of consecutive query rows in a fixed set of panels, with one current row. Clicks,
 * focus, Ctrl+Up/Down, the wheel and the scroll bar all go through moveTo(), which sets the
 * query's row; layoutRows() then works out topRow_ and pins each panel's controls to a row.
 * Changes signalled by the data source lead to layoutRows() as well. The laying_ flag keeps that
 * method from being entered again by the signals it causes itself.
 */
#include "platform/ui/db_ctrl_grid.h"

#include "platform/db/query.h"
#include "platform/ui/data_control.h"
#include "platform/ui/data_source.h"
#include "platform/ui/event_guard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace visits::ui {

DbCtrlGrid::DbCtrlGrid(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    panelLayout_ = new QVBoxLayout;
    panelLayout_->setContentsMargins(0, 0, 0, 0);
    panelLayout_->setSpacing(0);
    // Panels are inserted ahead of this stretch, so they stay packed at the top when some are
    // hidden.
    panelLayout_->addStretch(1);
    layout->addLayout(panelLayout_, 1);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("ScrollBar"));
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scrollBar_);
    // The bar's value is the current row, not the top one. layoutRows() sets it too, and laying_
    // keeps that from counting as a scroll by the user.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) {
        if (!laying_)
            moveTo(row);
    });
}

db::Query *DbCtrlGrid::query() const { return source_ ? source_->dataSet() : nullptr; }

void DbCtrlGrid::setDataSource(DataSource *source)
{
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ = {
            connect(source, &DataSource::dataChanged, this, &DbCtrlGrid::layoutRows),
            connect(source, &DataSource::rowsChanged, this, &DbCtrlGrid::layoutRows),
        };
    }
    // Existing panels are rebound here; panels built later get the source in setPanels(), so the
    // two calls may come in either order.
    for (QFrame *panel : panels_)
        for (QWidget *w : panel->findChildren<QWidget *>())
            if (auto *control = dynamic_cast<DataControl *>(w))
                control->setDataSource(source);
    layoutRows();
}

void DbCtrlGrid::setPanels(int rows, int panelHeight, PanelFactory factory)
{
    for (QFrame *panel : panels_)
        delete panel;
    panels_.clear();
    for (int i = 0; i < rows; ++i) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::Box);
        panel->setFixedHeight(panelHeight);
        // The factory must create all controls now: the loop below binds and watches only the
        // children that exist when it returns.
        factory(panel);
        panelLayout_->insertWidget(i, panel);
        panels_.push_back(panel);
        for (QWidget *w : panel->findChildren<QWidget *>()) {
            watch(w, i);
            if (auto *control = dynamic_cast<DataControl *>(w))
                control->setDataSource(source_);
        }
    }
    layoutRows();
}

void DbCtrlGrid::watch(QWidget *widget, int panelIndex)
{
    // The panel number is fixed, while the row it stands for shifts with topRow_; eventFilter()
    // adds the two.
    widget->setProperty("ctrlGridPanel", panelIndex);
    widget->installEventFilter(this);
}

QWidget *DbCtrlGrid::currentPanel() const
{
    const db::Query *q = query();
    if (!q || !q->isActive() || q->recNo() < 0)
        return nullptr;
    // With topRow_ 5 and current row 7 this is panel 2.
    const int index = q->recNo() - topRow_;
    return index >= 0 && index < rowCount() ? panels_[size_t(index)] : nullptr;
}

void DbCtrlGrid::layoutRows()
{
    if (laying_)
        return;
    // Set before fetching, because newly read rows are signalled through rowsChanged, which is
    // connected to this method.
    laying_ = true;
    db::Query *q = query();
    const bool active = q && q->isActive();
    // Enough rows read to fill the panels from the current row on.
    if (active && !q->allFetched()) {
        // With current row 3, topRow_ 0 and 5 panels, 8 rows are wanted; if 5 have been read, 3
        // more are requested.
        const int wanted = std::max(q->recNo(), topRow_) + rowCount();
        if (q->fetchedCount() < wanted)
            guarded([&] { q->fetchMore(wanted - q->fetchedCount()); });
    }
    const int rows = active ? q->fetchedCount() : 0;
    const int current = active ? q->recNo() : -1;
    // Scrolls no further than needed to bring the current row into view. With 5 panels, topRow_ 0
    // and current row 7, the top becomes 3, and row 7 sits in the last panel.
    if (current >= 0 && current < topRow_)
        topRow_ = current;
    else if (current >= topRow_ + rowCount())
        topRow_ = current - rowCount() + 1;
    // Avoids blank panels at the end: 6 rows in 5 panels allow a top of 1 at most. With fewer rows
    // than panels the difference is negative and the top is 0.
    topRow_ = std::max(0, std::min(topRow_, rows - rowCount()));

    for (int i = 0; i < rowCount(); ++i) {
        QFrame *panel = panels_[size_t(i)];
        const int row = topRow_ + i;
        const bool shown = row < rows;
        for (QWidget *w : panel->findChildren<QWidget *>())
            if (auto *control = dynamic_cast<DataControl *>(w))
                control->link().setPinnedRow(shown ? row : FieldLink::noRow);
        panel->setVisible(shown);
        const bool isCurrent = shown && row == current;
        // The frame is touched only when the mark changes, as this runs on every data change.
        if (panel->property("current").toBool() != isCurrent) {
            panel->setProperty("current", isCurrent);
            panel->setFrameShadow(isCurrent ? QFrame::Raised : QFrame::Plain);
            panel->setLineWidth(isCurrent ? 2 : 1);
        }
    }
    // Covers only the rows read so far, so the range grows as more are fetched.
    scrollBar_->setRange(0, std::max(0, rows - 1));
    scrollBar_->setPageStep(std::max(1, rowCount()));
    scrollBar_->setValue(std::max(0, current));
    scrollBar_->setEnabled(rows > 1);
    laying_ = false;
}

void DbCtrlGrid::moveTo(int row)
{
    db::Query *q = query();
    if (!q || !q->isActive() || row == q->recNo() || row < 0)
        return;
    guarded([&] {
        // Reads just enough to reach the row: with 10 rows read, row 10 needs 1 more. The count is
        // checked again afterwards, since the query may have ended.
        if (row >= q->fetchedCount())
            q->fetchMore(row + 1 - q->fetchedCount());
        if (row < q->fetchedCount())
            q->setRecNo(row);
    });
    // Also needed when the move failed: it puts the scroll bar back on the row that is still
    // current.
    layoutRows();
}

bool DbCtrlGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const int panel = widget->property("ctrlGridPanel").toInt();
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        // Runs before the control gets the event, so its row is already current when it reacts.
        // That row is in view, so the panels need not scroll.
        moveTo(topRow_ + panel);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const db::Query *q = query();
            if (q && q->isActive()) {
                const int before = q->recNo();
                moveTo(before + (key->key() == Qt::Key_Down ? 1 : -1));
                // The same control of the row's panel keeps the focus.
                if (QWidget *now = currentPanel(); now && q->recNo() != before)
                    for (QWidget *w : now->findChildren<QWidget *>())
                        if (w->objectName() == widget->objectName() && w->isVisible()) {
                            w->setFocus(Qt::OtherFocusReason);
                            break;
                        }
            }
            // Consumed even at the first or last row, so the control does not act on the key
            // itself.
            return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

void DbCtrlGrid::wheelEvent(QWheelEvent *event)
{
    const db::Query *q = query();
    // One row per event, whatever the size of the delta; purely horizontal movement is ignored.
    if (q && q->isActive() && event->angleDelta().y() != 0)
        moveTo(q->recNo() + (event->angleDelta().y() < 0 ? 1 : -1));
    // Accepted in every case, so that a surrounding scroll area does not move too.
    event->accept();
}

} // namespace visits::ui
