#include "pg_schema.h"

#include "pg_session.h"

#include "platform/sql/quoting.h"

namespace visits::db::postgres::detail {

namespace {

constexpr unsigned int8Oid = 20, int2Oid = 21, int4Oid = 23, numericOid = 1700;

// pg_type.typcategory (a domain has its base type's); whole numbers are the
// integer types and numeric with scale 0, as NUMBER(p) is.
DataType typeOf(char category, unsigned type, int typmod)
{
    switch (category) {
    case 'N':
        if (type == int2Oid || type == int4Oid || type == int8Oid
            || (type == numericOid && typmod >= 4 && ((typmod - 4) & 0xffff) == 0))
            return DataType::Integer;
        return DataType::Float;
    case 'S': return DataType::Text;
    case 'D': return DataType::DateTime;
    case 'B': return DataType::Boolean;
    case 'U': return DataType::Blob; // bytea
    default: return DataType::Unknown;
    }
}

} // namespace

std::optional<std::vector<sql::Column>> PgSchema::columns(const QStringList &parts)
{
    QStringList quoted;
    for (const QString &part : parts)
        quoted << sql::quoteName(part);
    const QString name = quoted.join(u'.');
    if (const auto found = known_.constFind(name); found != known_.constEnd())
        return *found;
    PGconn *conn = session_->conn();
    if (!conn)
        return std::nullopt;
    // A read of the catalogue: outside a transaction it commits on its own, inside
    // one it is part of it; a failure (an aborted transaction) just leaves the types unknown.
    static const char *const query =
        "SELECT a.attname, t.typcategory, coalesce(nullif(t.typbasetype, 0), t.oid),"
        " CASE WHEN t.typbasetype <> 0 THEN t.typtypmod ELSE a.atttypmod END"
        " FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid"
        " WHERE a.attrelid = pg_catalog.to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped"
        " ORDER BY a.attnum";
    // Names go and come in the session's client encoding, whatever the host set it to.
    const std::shared_ptr<const WireFormat> format = session_->format();
    const QByteArray value = format->encode(name, QStringLiteral("table name"));
    const char *values[] = {value.constData()};
    const Result result(PQexecParams(conn, query, 1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0)
        return std::nullopt;
    std::vector<sql::Column> columns;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        columns.push_back({format->text(PQgetvalue(result.get(), row, 0)),
                           typeOf(PQgetvalue(result.get(), row, 1)[0],
                                  unsigned(QByteArray(PQgetvalue(result.get(), row, 2)).toUInt()),
                                  QByteArray(PQgetvalue(result.get(), row, 3)).toInt())});
    known_.insert(name, columns);
    return columns;
}

} // namespace visits::db::postgres::detail
