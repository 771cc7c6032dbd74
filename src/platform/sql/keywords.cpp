#include "platform/sql/keywords.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace visits::sql {

namespace {

// Sorted, upper case. Kept short on purpose: a column may be named like any
// word that is not here.
constexpr std::string_view keywords[] = {
    "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BEGIN", "BETWEEN", "BIGINT", "BLOB", "BOOLEAN", "BY",
    "BYTEA", "CASCADE", "CASE", "CHAR", "CHARACTER", "CHECK", "CLOB", "COLLATE", "COLUMN", "COMMIT",
    "CONSTRAINT", "CREATE", "CROSS", "DATE", "DECIMAL", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DOUBLE",
    "DROP", "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "FALSE", "FIRST", "FLOAT", "FOR", "FOREIGN", "FROM",
    "FULL", "GROUP", "HAVING", "IF", "IN", "INDEX", "INNER", "INSERT", "INT", "INTEGER", "INTERSECT",
    "INTERVAL", "INTO", "IS", "JOIN", "KEY", "LAST", "LEFT", "LIKE", "LIMIT", "LONG", "MINUS", "NATURAL",
    "NCHAR", "NCLOB", "NOT", "NOWAIT", "NULL", "NULLS", "NUMBER", "NUMERIC", "NVARCHAR2", "OF", "OFFSET",
    "ON", "OR", "ORDER", "OUTER", "PRECISION", "PRIMARY", "RAW", "REAL", "RECURSIVE", "REFERENCES", "RELEASE",
    "RIGHT", "ROLLBACK", "SAVEPOINT", "SELECT", "SET", "SMALLINT", "START", "TABLE", "TEXT", "THEN", "TIME",
    "TIMESTAMP", "TO", "TRANSACTION", "TRUE", "UNION", "UNIQUE", "UPDATE", "USING", "VALUES", "VARCHAR",
    "VARCHAR2", "VIEW", "WHEN", "WHERE", "WITH", "WORK", "ZONE",
};

// Oracle's built-in functions and pseudo-columns that the translator knows:
// the closed list. A call of any other function must be a routine of the
// database's catalogue.
constexpr std::string_view builtins[] = {
    "ABS", "ADD_MONTHS", "AVG", "CAST", "COALESCE", "CONCAT", "COUNT", "DECODE", "GREATEST", "INSTR", "LAST_DAY",
    "LEAST", "LENGTH", "LOWER", "LPAD", "LTRIM", "MAX", "MIN", "MONTHS_BETWEEN", "NEXT_DAY", "NULLIF", "NVL", "NVL2",
    "REPLACE", "ROUND", "ROWNUM", "RPAD", "RTRIM", "SUBSTR", "SUM", "SYSDATE", "TO_CHAR", "TO_DATE", "TO_NUMBER",
    "TRIM", "TRUNC", "UPPER", "USER",
};

static_assert(std::is_sorted(std::begin(keywords), std::end(keywords)));
static_assert(std::is_sorted(std::begin(builtins), std::end(builtins)));

template <std::size_t N>
bool contains(const std::string_view (&list)[N], QStringView word)
{
    if (word.size() > 20)
        return false;
    const std::string upper = word.toString().toUpper().toStdString();
    return std::binary_search(std::begin(list), std::end(list), std::string_view(upper));
}

} // namespace

bool isKeyword(QStringView word) { return contains(keywords, word); }
bool isBuiltinFunction(QStringView word) { return contains(builtins, word); }

} // namespace visits::sql
