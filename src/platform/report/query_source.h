#pragma once
// The rows of a query's statement, streamed: the statement runs again, with
// the query's parameter values, on a cursor of its own that reads one row at
// a time and keeps none. The query itself is neither moved nor made to read
// its remaining rows, so printing a long list holds no more of it in memory
// than the grid already does; the rows are those the database has when the
// report runs. Texts are formatted with the query's display formats and
// concealed where the query's field is (db::Field::setConcealment).
// A query that is not open gives no rows.
#include "platform/db/query.h"
#include "platform/db/types.h"
#include "platform/report/row_source.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <vector>

namespace visits::db {
class Cursor;
} // namespace visits::db

namespace visits::report {

class QuerySource : public RowSource {
public:
    explicit QuerySource(db::Query *query);
    ~QuerySource() override;

    db::Query *query() const { return query_.data(); }

    void restart() override;
    bool next() override;
    int column(const QString &field) const override;
    QString text(int column) const override;

private:
    struct Column {
        db::DataType type;
        QString displayFormat;
        db::Field::Concealment conceal; // empty: printed as it is
    };

    QPointer<db::Query> query_;
    std::unique_ptr<db::Cursor> cursor_;
    QHash<QString, int> columnOfName_; // upper case
    std::vector<Column> columns_;
    bool onRow_ = false;
};

} // namespace visits::report
