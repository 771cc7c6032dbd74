#pragma once
// The three statements that write a cached row back: modify, insert, delete.
// Parameters name the row's fields; OLD_ plus a field name takes the value
// the field had when the row was read. A statement made only of comments
// writes nothing and counts as done, which lets a query serve as an
// in-memory table.
#include <QObject>
#include <QStringList>

namespace visits::db {

class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}

    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
};

} // namespace visits::db
