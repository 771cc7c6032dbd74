/*
 * Sends one buffered row to the database as a modify, insert or delete. write() picks the
 * statement, refuses blocks, finds the database, lets rowParams() fill the parameters from the
 * row, and checks the affected count after execution. It leaves the row as it was, so updating its
 * status or stored values is up to the caller. The UpdateSql, fields and rows are not copied and
 * must outlive the writer.
 */
#include "platform/db/row_writer.h"

#include "platform/db/database.h"
#include "platform/db/query_statement.h"
#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

namespace visits::db {

namespace {

DbError usage(const QString &message) { return DbError(DbError::Kind::Usage, message); }

// BEGIN ... END or DECLARE ... BEGIN ... END (a BEGIN that opens a
// transaction is no block).
bool isBlock(const QString &statement)
{
    // The first two words decide, so the scan stops there; blanks and comments are skipped so that
    // a leading comment does not hide a BEGIN.
    std::vector<QString> words;
    for (const sql::Token &t : sql::tokenize(statement)) {
        if (t.kind == sql::Token::Kind::Blank || t.kind == sql::Token::Kind::Comment)
            continue;
        words.push_back(t.text(statement).toString().toUpper());
        if (words.size() == 2)
            break;
    }
    if (words.empty())
        return false;
    if (words[0] == u"DECLARE")
        return true;
    if (words[0] != u"BEGIN" || words.size() < 2)
        return false;
    for (const char *word : {"TRANSACTION", "WORK", "ISOLATION", "DEFERRED", "IMMEDIATE", "EXCLUSIVE"})
        if (words[1] == QLatin1String(word))
            return false;
    // "BEGIN;" opens a transaction, while "BEGIN UPDATE ..." is taken as a block.
    return words[1] != u";";
}

} // namespace

RowWriter::RowWriter(QString owner, const UpdateSql *update, const QueryFields &fields, const RowBuffer &rows,
                     QString databaseName)
    : owner_(std::move(owner)), update_(update), fields_(fields), rows_(rows), databaseName_(std::move(databaseName))
{
}

ParamList RowWriter::rowParams(const QString &statement, const BufferedRow &row) const
{
    ParamList params;
    for (const QString &name : parameterNames(statement)) {
        const QString upper = name.toUpper();
        const bool old = upper.startsWith(QLatin1String("OLD_"));
        // If NAME was read as Ann and edited to Bob, :OLD_NAME finds the same column as :NAME but
        // gives Ann, while :NAME gives Bob.
        const int column = fields_.column(old ? upper.mid(4) : upper);
        if (column < 0)
            throw usage(QStringLiteral("%1: Parameter '%2' of the update statement names no field").arg(owner_, name));
        const DataType type = fields_.at(column).dataType();
        const QVariant value = old ? rows_.storedValue(row, std::size_t(column)) : rows_.value(row, std::size_t(column));
        // A field of unknown type is sent as Text, so no parameter goes out as Unknown.
        params.push_back(Param{name, type == DataType::Unknown ? DataType::Text : type, value});
    }
    return params;
}

void RowWriter::write(Action action, const BufferedRow &row) const
{
    if (!update_)
        throw usage(QStringLiteral("%1: Cannot modify a read-only dataset").arg(owner_));
    const QStringList &lines = action == Action::Modify ? update_->modifySql
                             : action == Action::Insert ? update_->insertSql
                                                        : update_->deleteSql;
    const QString statement = lines.join(QLatin1Char('\n'));
    // A statement holding only comments turns the action into a no-op: no database is looked up
    // and no row count is checked.
    if (sql::isOnlyComments(statement))
        return;
    if (isBlock(statement))
        throw usage(QStringLiteral("%1: An update statement cannot be a block: a block does not report the rows it "
                                   "changed").arg(owner_));
    Database *db = Database::find(databaseName_);
    if (!db)
        throw usage(QStringLiteral("Unknown database '%1'").arg(databaseName_));
    const ParamList params = rowParams(statement, row);
    const qint64 affected = db->connection().execute(statement, params)->rowsAffected();
    // When the statement's condition compares OLD_ values, a row someone else has changed no
    // longer matches, and the count is 0.
    if (affected == 0)
        throw DbError(DbError::Kind::Update,
                      QStringLiteral("Update failed: the row was changed or deleted by another user"));
    // The statement has already run when this throws, for example after a condition that matched
    // two rows; write() does not undo it, so that rests with the surrounding transaction.
    if (affected != 1)
        throw DbError(DbError::Kind::Update,
                      QStringLiteral("Update failed: %1 rows affected instead of one").arg(affected));
}

} // namespace visits::db
