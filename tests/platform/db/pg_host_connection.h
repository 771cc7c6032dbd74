#pragma once
// A PGconn as the host application holds it, with the few calls the tests
// make on it in PostgreSQL's own SQL.
#include <libpq-fe.h>

#include <QString>
#include <stdexcept>
#include <string>

namespace visits::test {

struct HostConnection {
    explicit HostConnection(const std::string &conninfo) : conn(PQconnectdb(conninfo.c_str())) {}
    ~HostConnection() { PQfinish(conn); }
    HostConnection(const HostConnection &) = delete;
    HostConnection &operator=(const HostConnection &) = delete;

    // The first column of the first row, or "<failed: ...>".
    QString scalar(const char *statement) const
    {
        PGresult *result = PQexec(conn, statement);
        QString value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
            ? QString::fromUtf8(PQgetvalue(result, 0, 0))
            : QStringLiteral("<failed: %1>").arg(QString::fromUtf8(PQresultErrorMessage(result)));
        PQclear(result);
        return value;
    }
    QString scalar(const QString &statement) const { return scalar(statement.toUtf8().constData()); }
    // Runs PostgreSQL's own SQL, which the module's dialect does not take.
    void run(const char *statement) const
    {
        PGresult *result = PQexec(conn, statement);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        const std::string error = ok ? std::string() : PQresultErrorMessage(result);
        PQclear(result);
        if (!ok)
            throw std::runtime_error(statement + std::string(": ") + error);
    }
    void run(const QString &statement) const { run(statement.toUtf8().constData()); }
    PGTransactionStatusType status() const { return PQtransactionStatus(conn); }

    PGconn *conn;
};

} // namespace visits::test
