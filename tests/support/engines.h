#pragma once
// The two engines as test parameters: a fresh empty database each, the
// parameter list an Own connection opens it with, and raw native handles as
// a host would hold them.
#include "platform/db/database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <type_traits>

namespace visits::test {

struct SqliteEngine {
    static constexpr db::Engine engine = db::Engine::SQLite;
    static constexpr const char *blobType = "BLOB";

    SqliteEngine();
    ~SqliteEngine();
    QStringList params() const;
    void *openRaw() const;           // sqlite3*, as the host opens it
    static void closeRaw(void *handle);
    // Runs a statement on a raw handle and returns the first column of the first row as text ("" for none).
    static QString rawScalar(void *handle, const char *statement);

    QTemporaryDir dir;
    QString path;
};

struct PostgresEngine {
    static constexpr db::Engine engine = db::Engine::PostgreSQL;
    static constexpr const char *blobType = "BYTEA";

    PostgresEngine();
    ~PostgresEngine();
    QStringList params() const;
    void *openRaw() const; // PGconn*
    static void closeRaw(void *handle);
    static QString rawScalar(void *handle, const char *statement);

    QString database;
};

// PostgreSQL as a host set up in the older way: every session of the database
// starts with standard_conforming_strings off, where a backslash in a plain
// literal starts an escape.
struct PostgresLegacyStringsEngine : PostgresEngine {
    PostgresLegacyStringsEngine();
};

// Typed tests run once per engine, named after it.
using Engines = ::testing::Types<SqliteEngine, PostgresEngine>;
// For what the text of a statement decides: also PostgreSQL with the older strings.
using EnginesWithLegacyStrings = ::testing::Types<SqliteEngine, PostgresEngine, PostgresLegacyStringsEngine>;

class EngineNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        if constexpr (std::is_same_v<T, SqliteEngine>)
            return "SQLite";
        else if constexpr (std::is_same_v<T, PostgresLegacyStringsEngine>)
            return "PostgreSQLLegacyStrings";
        else
            return "PostgreSQL";
    }
};

} // namespace visits::test
