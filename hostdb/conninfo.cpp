/*
 * Checks a PostgreSQL connection string for a password and returns the message to show, or an
 * empty string when there is none.
 */
#include "hostdb/hostdb.h"

#include <libpq-fe.h>

namespace visits::hostdb {

QString passwordOnCommandLine(const QString &conninfo)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        // libpq's own message may quote the text, password and all.
        PQfreemem(error);
        return QStringLiteral("The PostgreSQL connection string is not valid");
    }
    bool hasPassword = false;
    // The array ends with a null keyword. Parsing fills in only values given in the string, so
    // PGPASSWORD is not reported here, and an empty password= does not count.
    for (const PQconninfoOption *option = options; option->keyword; ++option)
        if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val)
            hasPassword = true;
    PQconninfoFree(options);
    if (!hasPassword)
        return {};
    return QStringLiteral("The connection string carries a password, which any user of this computer can read in the "
                          "process list; give it in PGPASSWORD or ~/.pgpass instead");
}

} // namespace visits::hostdb
