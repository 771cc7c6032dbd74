/*
 * Turns a query into an in-memory table of filter criteria: the statement only defines the
 * columns, and the rows live in the cached updates.
 */
#include "templates/filter/criteria_table.h"

#include "platform/db/query.h"
#include "platform/db/updatesql.h"

namespace visits::templates {

void setUpCriteriaTable(db::Query &table, db::UpdateSql &update)
{
    table.setDatabaseName(QStringLiteral("Data_Base"));
    table.setCachedUpdates(true);
    // The rpad widths set the column sizes, 2 for conector and 40 for valor1, while 1 = 0 keeps
    // the result empty.
    table.setSql(QStringList{
        QStringLiteral("select  rpad(' ',2) conector, "),
        QStringLiteral("           rpad(' ',30) campo,"),
        QStringLiteral("           rpad(' ',15) operador,"),
        QStringLiteral("           rpad(' ',40) valor1,"),
        QStringLiteral("           rpad(' ',40) valor2"),
        QStringLiteral("    from dual"),
        QStringLiteral("where 1 = 0"),
    });
    update.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    update.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    update.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    table.setUpdateObject(&update);
}

} // namespace visits::templates
