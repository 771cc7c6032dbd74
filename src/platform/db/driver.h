#pragma once
// The seam between the data layer and one database engine. A Connection runs
// statements written in the module's Oracle dialect: it translates them
// (platform/sql, cached), binds the named parameters by position and hands
// back a Cursor that reads rows lazily.
#include "platform/db/types.h"

#include <QMap>
#include <memory>
#include <vector>

namespace visits::db {

struct ColumnInfo {
    QString name;                   // the label as the engine returns it
    DataType type = DataType::Text; // the engine's type mapped to the module's
    int size = 0;                   // the characters a text column holds; 0 when not limited or not known
};

// Rows a cursor keeps in its engine's own form, each value converted only
// when it is read. Rows are known by the place the cursor gave them.
class RowStore {
public:
    virtual ~RowStore() = default;
    // Column `column` of the row at `row`, converted as Cursor::value converts it.
    virtual QVariant value(std::size_t row, int column) const = 0;
};

// The result of one statement. For a statement that returns rows, next()
// steps through them one at a time; values are read from the current row.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual ColumnInfo column(int index) const = 0;
    // Moves to the next row; false when there is none (and at once for a
    // statement that returns no rows).
    virtual bool next() = 0;
    // True when next() is known to have no further row to give (a cursor
    // that has seen the end has let go of the engine's resources).
    virtual bool atEnd() const = 0;
    // The current row's value in column `index`, converted to the column's
    // type: qint64, double, QString, QDateTime, QByteArray or bool; null QVariant for NULL.
    virtual QVariant value(int index) const = 0;
    // The current row's values, all columns in order, moved into `row`; the
    // cursor keeps no copy.
    virtual void takeRow(std::vector<QVariant> &row)
    {
        row.clear();
        row.reserve(std::size_t(columnCount()));
        for (int i = 0; i < columnCount(); ++i)
            row.push_back(value(i));
    }
    // The store that keeps this cursor's rows, for a cursor that keeps them
    // in its engine's form; null when rows come out as values only (takeRow).
    // The store outlives the cursor.
    virtual std::shared_ptr<const RowStore> rowStore() const { return {}; }
    // With a row store: the place of the current row in it, handed over for
    // good (the store keeps every row handed over as long as it lives).
    virtual std::size_t takeKeptRow() { return 0; }
    // Rows inserted, changed or deleted by a statement that returns no rows.
    virtual qint64 rowsAffected() const = 0;
};

class Connection {
public:
    virtual ~Connection() = default; // an adopted handle is never closed

    virtual Engine engine() const = 0;
    // The native handle (sqlite3* or PGconn*); null once released or closed.
    virtual void *nativeHandle() const = 0;
    // True when the connection was opened by the layer, false when adopted.
    virtual bool ownsHandle() const = 0;
    // Forgets the native handle without closing it (adopted) or closes it (own).
    virtual void close() = 0;

    // Runs one statement. `params` are matched by name without regard to
    // case; a parameter the statement does not use is ignored, one it uses
    // and `params` lacks is an error.
    virtual std::unique_ptr<Cursor> execute(const QString &statement, const ParamList &params) = 0;

    // Transactions follow the engine's real state: a COMMIT run inside a
    // statement also ends the one begun here.
    virtual bool inTransaction() = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Whether the server answers a round trip within `milliseconds` (an
    // engine in the process always does). When it does not, the round trip
    // stays pending and the next statement waits for its answer first.
    virtual bool answersWithin(int milliseconds)
    {
        (void)milliseconds;
        return true;
    }
};

// NAME=VALUE lines of a Database's parameter list, names in upper case.
using ConnectionParams = QMap<QString, QString>;

namespace sqlite {
// PATH (or DATABASE NAME / SERVER NAME) names the file.
std::unique_ptr<Connection> open(const ConnectionParams &params);
std::unique_ptr<Connection> adopt(void *sqliteHandle);
// Runs on every connection the driver opens or adopts, after the driver's own
// set-up: the host database's routines register themselves this way. A setup
// is added once however often it is given; it may throw DbError.
using ConnectionSetup = void (*)(void *sqliteHandle);
void addConnectionSetup(ConnectionSetup setup);
} // namespace sqlite

namespace postgres {
// SERVER NAME (host or host:port or a socket folder), DATABASE NAME, USER NAME, PASSWORD, PORT.
std::unique_ptr<Connection> open(const ConnectionParams &params);
std::unique_ptr<Connection> adopt(void *pgconnHandle);
} // namespace postgres

} // namespace visits::db
