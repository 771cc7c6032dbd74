#include "evacuation/database_identity.h"

#include "platform/db/database.h"

#include <QFileInfo>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace visits::evacuation {

QString identidadeDaBase(const db::Database &database)
{
    void *handle = database.connected() ? database.handle() : nullptr;
    if (!handle)
        return {};
    if (database.engine() == db::Engine::SQLite) {
        const char *file = sqlite3_db_filename(static_cast<sqlite3 *>(handle), "main");
        const QString path = file && *file ? QFileInfo(QString::fromUtf8(file)).absoluteFilePath() : QString();
        return QStringLiteral("sqlite:") + path;
    }
    auto *conn = static_cast<PGconn *>(handle);
    const auto text = [](const char *value) { return value ? QString::fromUtf8(value) : QString(); };
    return QStringLiteral("postgresql://%1:%2/%3").arg(text(PQhost(conn)), text(PQport(conn)), text(PQdb(conn)));
}

} // namespace visits::evacuation
