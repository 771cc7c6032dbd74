/*
 * Takes over the connection parameters left in korve.korve_session and gives the database server's
 * time. Reading the parameters is destructive: the marked rows are turned into text and then
 * deleted, so a later call on the same session finds only rows added since.
 */
#include "common/session.h"

#include "data/data_base.h"
#include "platform/db/query.h"

namespace visits::common {

void LeParametrosSessao(QString &parametros)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("data_base"));
    query.setSql(QStringLiteral("select * from korve.korve_session where name like '*BDE*%' order by n_value"));
    query.open();
    QStringList lines;
    while (!query.eof()) {
        QString name = query.fieldByName(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + u'=' + query.fieldByName(QStringLiteral("c_value")).asString();
        query.next();
    }
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // The text is complete before the query is reused for the delete, and parametros is assigned
    // last, so a failure leaves the caller's text unchanged.
    query.setSql(QStringLiteral("delete korve.korve_session where name like '*BDE*%'"));
    query.execSql();
    parametros = text;
}

namespace {

ServerClock &serverClock()
{
    static ServerClock clock;
    return clock;
}

} // namespace

void setServerClock(ServerClock clock) { serverClock() = std::move(clock); }

QDateTime DataHoraServidor()
{
    // A clock set through setServerClock answers without touching the database.
    if (serverClock())
        return serverClock()();
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

} // namespace visits::common
