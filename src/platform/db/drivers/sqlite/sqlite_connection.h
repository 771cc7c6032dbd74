#pragma once
// A connection to one SQLite database file, opened by the layer or adopted
// from the host.
#include "platform/db/driver.h"
#include "platform/sql/translator.h"
#include "sqlite_cursor.h"
#include "sqlite_schema.h"
#include "sqlite_statement.h"

namespace visits::db::sqlite::detail {

class SqliteConnection final : public Connection {
public:
    // Takes `db` as it is; configure() sets it up for the module.
    SqliteConnection(sqlite3 *db, bool owned)
        : db_(db), owned_(owned), statements_(!owned),
          translator_(Engine::SQLite, std::make_shared<SqliteSchema>(&db_))
    {
    }
    ~SqliteConnection() override { close(); }
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // A connection of the layer's own gets foreign keys enforced,
    // double-quoted strings refused and a busy wait of ten seconds, so that a
    // second workstation waits for a lock instead of failing. An adopted one
    // is left exactly as its owner set it up; only while the layer prepares
    // a statement there are double-quoted strings refused. Both then get the connection
    // setups (the host database's routines). The journal mode of the file is
    // its owner's choice and is never changed.
    void configure();

    Engine engine() const override { return Engine::SQLite; }
    void *nativeHandle() const override { return db_; }
    bool ownsHandle() const override { return owned_; }
    void close() override;

    std::unique_ptr<Cursor> execute(const QString &statement, const ParamList &params) override;
    std::unique_ptr<Cursor> stream(const QString &statement, const ParamList &params) override;
    qint64 rowsRead() const override;
    ConnectionIdentity identity() const override;

    bool inTransaction() override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    sqlite3 *openHandle() const;
    void run(const std::string &statement);

    sqlite3 *db_;
    bool owned_;
    StatementCache statements_;
    std::shared_ptr<OpenCursors> openCursors_ = std::make_shared<OpenCursors>();
    sql::Translator translator_; // reads the column types through db_
};

} // namespace visits::db::sqlite::detail
