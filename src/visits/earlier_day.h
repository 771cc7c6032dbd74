#pragma once
// Visits pending from an earlier day: the visitor entered before today (an
// emptied entry counts from the visit's date) and has no exit yet. The rule
// is written here once, for a row at hand and as the conditions of a
// statement, and shown in a colour of its own that a legend explains: in the
// register's grid, the roll call and the shift-change review. Nothing here
// closes a visit.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>

class QLabel;
class QWidget;

namespace visits::db {
class Query;
}
namespace visits::ui {
class DbGrid;
}

namespace visits::visitas {

// True when the entry lies on a day before `today`; false without an entry.
bool enteredBefore(const QDateTime &entry, const QDate &today);

// A row of the register: its entry (HORA_ENTRADA), its date (DATA) and its
// exit (HORA_SAIDA).
bool pendingFromEarlierDay(const QVariant &entry, const QVariant &date, const QVariant &exit, const QDate &today);

// The same rule as the conditions of a statement over the register's table
// aliased V (KORVE_PEC.VISITANTE V), one "AND" line each, with the
// parameter :HOJE that bindToday sets.
QStringList pendingFromEarlierDaySql();
// :HOJE, the start of `today`.
void bindToday(db::Query &query, const QDate &today);

// The background of such a row, in every window that shows one.
QColor earlierDayColour();

// Paints the rows of a grid over the register's rows (fields HORA_ENTRADA,
// DATA and HORA_SAIDA) that are pending from an earlier day in that colour;
// the current row keeps the selection's colour. Owned by the grid.
class EarlierDayRule : public QObject {
    Q_OBJECT
public:
    static EarlierDayRule *install(ui::DbGrid *grid);

    // The day the rule compares with: the server's date at the last search
    // (the workstation's until the window gives one).
    QDate today() const { return today_; }
    void setToday(const QDate &today);

    // Whether row `row` of the grid's query is painted.
    bool paints(int row) const;

private:
    explicit EarlierDayRule(ui::DbGrid *grid);

    ui::DbGrid *grid_;
    QDate today_;
};

// The legend that explains the colour: a label named "L_Legenda" in
// `parent`, its text in the module's language (also after a change).
QLabel *makeEarlierDayLegend(QWidget *parent);

} // namespace visits::visitas
