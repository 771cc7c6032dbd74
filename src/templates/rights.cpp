/*
 * Asks the database for three flags in a single row and turns each into a bool.
 */
#include "templates/rights.h"

#include "data/data_base.h"
#include "platform/db/query.h"

namespace visits::templates {

UserRights readUserRights()
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(QStringLiteral("SELECT NVL(korve.pkg_korve.get_NO_INSERT,0) NO_INSERT, "
                                "NVL(korve.pkg_korve.get_NO_UPDATE,0) NO_UPDATE, "
                                "NVL(korve.pkg_korve.get_NO_DELETE,0) NO_DELETE from DUAL"));
    query.open();
    // NVL turns a null flag into 0, which is not 1, so the action stays allowed; the query must
    // already be open, since the lambda reads its current row.
    auto forbidden = [&query](const char *column) {
        return query.fieldByName(QString::fromLatin1(column)).asInteger() == 1;
    };
    UserRights rights;
    rights.NO_Insert = forbidden("NO_INSERT");
    rights.NO_Update = forbidden("NO_UPDATE");
    rights.NO_Delete = forbidden("NO_DELETE");
    return rights;
}

} // namespace visits::templates
