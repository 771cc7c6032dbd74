#pragma once
// A query's statement: its SQL lines, exactly as the program wrote them, and
// the named parameters the text uses, in the order it first names them, with
// the values and types set for them.
#include "platform/db/types.h"

#include <QStringList>

namespace visits::db {

// Distinct parameter names of a statement (":NAME" markers), in order of
// first use, as written. A secret in the text (a role's password) is no parameter.
QStringList parameterNames(const QString &statement);

class QueryStatement {
public:
    const QStringList &lines() const { return lines_; }
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    // New lines; parameters the new text still names keep their values.
    void setLines(const QStringList &lines);
    // The lines with one inserted, removed or replaced; an index out of range
    // is a Usage error.
    QStringList inserted(int index, const QString &line) const;
    QStringList removed(int index) const;
    QStringList replaced(int index, const QString &line) const;

    const ParamList &params() const { return params_; }
    bool hasParam(const QString &name) const;
    Param &paramByName(const QString &name); // a Usage error when the text names no such parameter
    // A value converted to `type`; without a type, the value's own (text for NULL).
    void setParam(const QString &name, const QVariant &value, DataType type);
    QVariant param(const QString &name) const;
    // A Usage error naming the first parameter that was never given a value.
    void requireAssigned() const;

private:
    QStringList lines_;
    ParamList params_;
};

} // namespace visits::db
