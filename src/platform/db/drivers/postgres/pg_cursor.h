#pragma once
// Cursors of the PostgreSQL driver. A ResultCursor reads a result held in
// memory (a statement that returns no rows, or the few that must run
// directly); a ServerCursor reads a server-side cursor batch by batch, so
// memory does not grow with the size of the result.
#include "pg_session.h"

#include <optional>

namespace visits::db::postgres::detail {

class ResultCursor : public Cursor {
public:
    explicit ResultCursor(Result result = {}, std::shared_ptr<const WireFormat> format = {});
    int columnCount() const override { return int(columns_.size()); }
    ColumnInfo column(int index) const override;
    bool next() override;
    bool atEnd() const override { return lastInBatch(); }
    QVariant value(int index) const override;
    qint64 rowsAffected() const override { return affected_; }

protected:
    bool stepInBatch();
    bool lastInBatch() const;

    std::vector<Column> columns_;
    Result batch_;
    std::shared_ptr<const WireFormat> format_; // how the batch's values are written
    int row_ = -1;
    qint64 affected_ = 0;
};

class ServerCursor final : public ResultCursor {
public:
    // DECLAREs the cursor and fetches the first batch, so that the
    // statement's errors surface here. Throws DbError. Outside the caller's
    // transaction the session is idle again when it returns.
    static std::unique_ptr<ServerCursor> open(const std::shared_ptr<Session> &session, const std::string &text,
                                              const BoundParams &params);
    ~ServerCursor() override;
    bool next() override;
    bool atEnd() const override;

    // Reads the remaining rows into memory before the transaction the cursor
    // was declared in is rolled back (which would drop it).
    void drainToClient();
    // The server side vanished before the end: reading on reports `why`.
    void markLost(const DbError &why);
    // The connection was closed.
    void forgetServer();
    const std::string &name() const { return name_; }
    bool serverOpen() const { return serverOpen_; }

private:
    ServerCursor(std::shared_ptr<Session> session, std::string name, std::vector<QString> hidden);
    void fetch();
    void takeBatch(Result batch);
    void releaseServer();

    std::shared_ptr<Session> session_;
    std::string name_;
    std::vector<QString> hidden_; // bound values, kept out of error texts
    Result drained_;
    bool serverOpen_ = false;
    bool exhausted_ = false; // the server has no more rows for us
    std::optional<DbError> lost_;
};

} // namespace visits::db::postgres::detail
