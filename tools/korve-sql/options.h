#pragma once
// The command line of korve-sql.
#include "platform/db/types.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace visits::tools {

struct UsageError : std::runtime_error {
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct Options {
    bool help = false;           // --help: print the usage and nothing else
    QString database;            // sqlite:PATH or a libpq URI (postgresql://...)
    QString user;                // SQLite: who ORA_USER() says; PostgreSQL: the login
    db::ParamList params;
    bool translate = false;
    bool create = false;
    bool demoData = false;
    bool upgrade = false;        // bring an earlier version's database up to date
    QString applicationUser;     // --create on PostgreSQL: the application's login
    bool enableRole = false;     // --role: SET ROLE KORVE_USER with the password from KORVE_ROLE_PASSWORD
    QStringList statements;      // in order: each -c, and the statements of each -f
};

extern const char *const usageText;

// Throws UsageError. With --help anywhere nothing else is checked.
Options parseOptions(const QStringList &arguments);

// NAME=VALUE[:TYPE], TYPE one of text, int, float, date, null (after the last colon).
db::Param parseParam(const QString &argument);

// The statements of a file: the whole text, or the parts between lines that
// hold a single "/" (as in SQL*Plus), blank parts left out.
QStringList splitStatements(const QString &text);

} // namespace visits::tools
