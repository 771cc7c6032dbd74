/*
 * Sorts a grid by rewriting its query's SQL text and running it again. OrdenaColuna saves the
 * statement and parameters and hands the text from orderedStatement to reopen; if that throws,
 * reopen puts the saved ones back. The sort direction is stored nowhere but in the statement
 * itself.
 */
#include "search/ordena_coluna.h"

#include "platform/db/query.h"
#include "platform/sql/quoting.h"
#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"
#include "templates/title_sort.h"

#include <algorithm>

namespace visits::search {

namespace {

// The trailing SQL comment marks an order written here; a caller's plain "order by X ASC" lacks it
// and does not count as ascending.
const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
const QString descending = QStringLiteral(" DESC /* ORDER DESC */");

const i18n::Text filterError = QT_TRANSLATE_NOOP3("OrdenaColuna", "Erro no filtro!", "IDS_0");

void reopen(db::Query &query, const QStringList &lines, const db::ParamList &params)
{
    query.setSql(lines);
    for (const db::Param &param : params)
        if (query.hasParam(param.name))
            query.setParam(param.name, param.value, param.type);
    query.close();
    query.open();
}

} // namespace

QString orderedStatement(const QString &statement, const QString &fieldName)
{
    QString text = statement;
    if (text.endsWith(u'\n'))
        text.chop(1);
    const qsizetype where = text.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype orderBy = text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    QString head = text;
    QString wherePart;
    QString orderPart;
    if (where >= 0) {
        head = text.left(where);
        // Skips the five letters of "where" and the character after them. The clamp to 0 below
        // matters because mid takes a length of -1 as the rest of the text.
        const qsizetype from = where + 6;
        wherePart = orderBy >= 0 ? text.mid(from, std::max<qsizetype>(0, orderBy - from)) : text.mid(from);
    } else if (orderBy >= 0) {
        head = text.left(orderBy);
    }
    if (orderBy >= 0)
        orderPart = text.mid(orderBy + 9);

    const QString q = sql::quoteName(fieldName);
    const QString direction = text.contains(QStringLiteral(" order by ") + q + ascending) ? descending : ascending;
    QString ordered = head;
    if (!wherePart.trimmed().isEmpty())
        ordered += QStringLiteral(" where ") + wherePart.trimmed();
    if (orderPart != q)
        ordered += QStringLiteral(" order by ") + q + direction;
    return ordered;
}

void OrdenaColuna(ui::DbGrid *grid, int column)
{
    ui::WaitCursor wait;
    db::Query *query = grid ? grid->query() : nullptr;
    if (!query || column < 0 || column >= int(grid->columns().size()))
        return;
    const QStringList previous = query->sql();
    const db::ParamList params = query->params();
    try {
        reopen(*query, {orderedStatement(query->sqlText(), grid->column(column).fieldName)}, params);
    } catch (...) {
        ui::messages().error(
            i18n::translate(i18n::LanguageDispatcher::current(), "OrdenaColuna", filterError.source, filterError.key));
        // If this run throws as well, its exception leaves in place of the SilentAbort.
        reopen(*query, previous, params);
        throw ui::SilentAbort();
    }
}

} // namespace visits::search
