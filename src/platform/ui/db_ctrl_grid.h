#pragma once
// A row editor: a column of panels, one per row of a data source's query,
// each holding the same controls, which a factory builds once per panel.
// The data controls of a panel show the values of that panel's row; a
// control that takes the focus (by mouse or keyboard) makes its row the
// current one, so that editing it edits that row. rowCount() panels are
// visible at a time; the scroll bar (and the wheel, and Ctrl+Up/Down)
// moves the current row, and the panels follow so that it stays in view.
// The current row's panel is marked (property "current" true).
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollBar;
class QVBoxLayout;

namespace visits::db {
class Query;
}

namespace visits::ui {

class DataSource;

class DbCtrlGrid : public QFrame {
    Q_OBJECT
public:
    explicit DbCtrlGrid(QWidget *parent = nullptr);

    DataSource *dataSource() const { return source_.data(); }
    void setDataSource(DataSource *source);

    // Builds the controls of one panel (with the panel as their parent).
    using PanelFactory = std::function<void(QWidget *panel)>;
    // Makes rows panels of the given height with the factory.
    void setPanels(int rows, int panelHeight, PanelFactory factory);
    int rowCount() const { return int(panels_.size()); }

    QWidget *panel(int index) const { return panels_.at(size_t(index)); }
    // The panel that shows the current row; null when there is none.
    QWidget *currentPanel() const;
    // The row shown by the first panel.
    int topRow() const { return topRow_; }
    QScrollBar *scrollBar() const { return scrollBar_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    db::Query *query() const;
    void layoutRows();
    void moveTo(int row);
    void watch(QWidget *widget, int panelIndex);

    QPointer<DataSource> source_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<QFrame *> panels_;
    QVBoxLayout *panelLayout_;
    QScrollBar *scrollBar_;
    int topRow_ = 0;
    bool laying_ = false;
};

} // namespace visits::ui
