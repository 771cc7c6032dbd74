/*
 * Decides whether a visit is still open from an earlier day, once on row values and once as SQL
 * conditions, and colours such rows in a grid. The two forms must be changed together, or searches
 * and colours would disagree. EarlierDayRule holds the day to compare with and is asked for each
 * cell drawn.
 */
#include "visits/earlier_day.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/i18n/translator.h"
#include "platform/ui/db_grid.h"

#include <QLabel>

namespace visits::visitas {

bool enteredBefore(const QDateTime &entry, const QDate &today)
{
    // Whole days are compared: an entry at 23:59 yesterday counts, one at 00:01 today does not.
    return entry.isValid() && today.isValid() && entry.date() < today;
}

bool pendingFromEarlierDay(const QVariant &entry, const QVariant &date, const QVariant &exit, const QDate &today)
{
    if (!exit.isNull() && exit.isValid())
        return false;
    // The visit's date stands in only for a missing entry; when both are missing the visit is not
    // pending.
    const QVariant &entered = entry.isNull() || !entry.isValid() ? date : entry;
    return !entered.isNull() && enteredBefore(entered.toDateTime(), today);
}

// A visit with neither entry nor date makes the comparison null, so SQL drops it, matching the
// false result above.
QStringList pendingFromEarlierDaySql()
{
    return {
        QStringLiteral("   AND V.HORA_SAIDA IS NULL"),
        QStringLiteral("   AND NVL(V.HORA_ENTRADA, V.DATA) < :HOJE"),
    };
}

// Midnight at the start of the day makes the SQL's less-than agree with the comparison of days.
void bindToday(db::Query &query, const QDate &today)
{
    query.setParam(QStringLiteral("HOJE"), db::dateAt(today), db::DataType::DateTime);
}

QColor earlierDayColour() { return QColor(255, 214, 153); }

EarlierDayRule::EarlierDayRule(ui::DbGrid *grid) : QObject(grid), grid_(grid), today_(QDate::currentDate())
{
    setObjectName(QStringLiteral("EarlierDayRule"));
}

EarlierDayRule *EarlierDayRule::install(ui::DbGrid *grid)
{
    auto *rule = new EarlierDayRule(grid);
    // The painter keeps a bare pointer to the rule, which lives as long as its parent, the grid.
    grid->setCellPainter([rule](ui::CellDraw &cell) {
        if (!cell.current && rule->paints(cell.row))
            cell.background = earlierDayColour();
    });
    return rule;
}

void EarlierDayRule::setToday(const QDate &today)
{
    today_ = today;
    // A new day can change the colour of rows already on screen, so they are redrawn.
    grid_->view()->viewport()->update();
}

bool EarlierDayRule::paints(int row) const
{
    db::Query *query = grid_->query();
    if (!query || !query->isActive())
        return false;
    const db::Field *entry = query->findField(QStringLiteral("HORA_ENTRADA"));
    const db::Field *date = query->findField(QStringLiteral("DATA"));
    const db::Field *exit = query->findField(QStringLiteral("HORA_SAIDA"));
    // DATA may be absent: an empty entry then has no substitute and the row stays unpainted.
    if (!entry || !exit)
        return false;
    return pendingFromEarlierDay(query->valueAt(row, entry->index()),
                                 date ? query->valueAt(row, date->index()) : QVariant(),
                                 query->valueAt(row, exit->index()), today_);
}

QLabel *makeEarlierDayLegend(QWidget *parent)
{
    auto *legend = new QLabel(parent);
    legend->setObjectName(QStringLiteral("L_Legenda"));
    const QColor colour = earlierDayColour();
    // The border is derived from the background, so changing earlierDayColour updates the grid and
    // the legend together.
    legend->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid %2; padding: 2px 6px; }")
                              .arg(colour.name(), colour.darker(140).name()));
    auto *texts = new i18n::Translator(parent->window(), "EarlierDayLegend");
    texts->captions({QT_TRANSLATE_NOOP3("EarlierDayLegend",
                                        "Pendente desde um dia anterior: entrou antes de hoje e ainda não saiu",
                                        "L_Legenda")});
    return legend;
}

} // namespace visits::visitas
