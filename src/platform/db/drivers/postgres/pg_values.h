#pragma once
// Values between the module's types and PostgreSQL's text (and bytea's
// binary) wire forms.
#include "platform/db/driver.h"
#include "pg_wire_format.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QString>
#include <vector>

namespace visits::db::postgres::detail {

// How a column's text is turned into a value.
enum class Decoding { Integer, Float, Text, Timestamp, TimestampTz, Date, Bytea, Boolean };

struct Column {
    ColumnInfo info;
    Decoding decoding = Decoding::Text;
};

// The columns of a result, their engine types mapped to the module's.
std::vector<Column> describeColumns(const PGresult *result, const WireFormat &format);

// The value of one field of a text-format result; null QVariant for NULL.
QVariant decodeField(const PGresult *result, int row, int column, Decoding decoding, const WireFormat &format);

// The engine parameters of one statement, encoded in engine order.
class BoundParams {
public:
    // names[i] is the upper-case name of engine parameter i+1; values are
    // looked up in `params` without regard to case and text is written in
    // the session's encoding. An empty text is NULL. Throws DbError(Usage)
    // for a missing value or one that does not fit its declared type.
    //
    // A parameter travels with its declared type, NULL included, so that the
    // server need not guess it. Text is the exception: it travels untyped, as
    // a quoted literal does, so that a number or date column compared with
    // it converts it as Oracle does; only where the engine statement `text`
    // tests it with IS [NOT] NULL, which gives the server nothing to infer a
    // type from, does it travel as text. A parameter of no declared type
    // travels untyped.
    BoundParams(const std::vector<QString> &names, const ParamList &params, const WireFormat &format,
                const std::string &text);
    BoundParams(const BoundParams &) = delete;
    BoundParams &operator=(const BoundParams &) = delete;

    int count() const { return int(types_.size()); }
    const Oid *types() const { return types_.data(); }
    const char *const *values() const { return pointers_.data(); }
    const int *lengths() const { return lengths_.data(); }
    const int *formats() const { return formats_.data(); }

    // The text of every bound value, so that error texts can leave them out.
    const std::vector<QString> &texts() const { return texts_; }

private:
    void add(const QString &name, const Param &param, const WireFormat &format, bool testedForNull);

    std::vector<Oid> types_;
    std::vector<QByteArray> data_;
    std::vector<bool> isNull_;
    std::vector<const char *> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
    std::vector<QString> texts_;
};

} // namespace visits::db::postgres::detail
