/*
 * Keeps the parameter list in step with the SQL lines and holds the values set for it. setLines()
 * scans the new text and carries values over by name, while inserted(), removed() and replaced()
 * only work out new lines, which take effect once handed to setLines(). Parameter names are
 * matched without regard to case throughout.
 */
#include "platform/db/query_statement.h"

#include "platform/db/secret_statement.h"
#include "platform/sql/tokenizer.h"

#include <algorithm>

namespace visits::db {

namespace {

DbError usage(const QString &message) { return DbError(DbError::Kind::Usage, message); }

void checkIndex(int index, qsizetype limit)
{
    // The limit itself is allowed: inserted() passes the line count, so a line can go after the
    // last one. removed() and replaced() pass one less, which is -1 for an empty statement and
    // refuses every index.
    if (index < 0 || index > limit)
        throw usage(QStringLiteral("List index out of bounds (%1)").arg(index));
}

bool sameName(const Param &param, const QString &name) { return param.name.compare(name, Qt::CaseInsensitive) == 0; }

} // namespace

QStringList parameterNames(const QString &written)
{
    // Scans the text with any role password replaced, so a colon inside the password does not
    // start a parameter. Token positions belong to this text, so names are cut from it as well.
    const SecretStatement secret(written);
    const QString &statement = secret.text();
    QStringList names;
    for (const sql::Token &t : sql::tokenize(statement)) {
        if (t.kind != sql::Token::Kind::Parameter)
            continue;
        const QString name = t.text(statement).mid(1).toString();
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

void QueryStatement::setLines(const QStringList &lines)
{
    lines_ = lines;
    ParamList updated;
    for (const QString &name : parameterNames(text())) {
        Param param{name, DataType::Unknown, {}};
        // Looks in the old list, which stays whole until the new one is complete. A parameter the
        // new text drops loses its value, even if a later text names it again.
        const auto old = std::find_if(params_.begin(), params_.end(), [&](const Param &p) { return sameName(p, name); });
        if (old != params_.end()) {
            param.type = old->type;
            param.value = old->value;
        }
        updated.push_back(std::move(param));
    }
    params_ = std::move(updated);
}

QStringList QueryStatement::inserted(int index, const QString &line) const
{
    checkIndex(index, lines_.size());
    QStringList lines = lines_;
    lines.insert(index, line);
    return lines;
}

QStringList QueryStatement::removed(int index) const
{
    checkIndex(index, lines_.size() - 1);
    QStringList lines = lines_;
    lines.removeAt(index);
    return lines;
}

QStringList QueryStatement::replaced(int index, const QString &line) const
{
    checkIndex(index, lines_.size() - 1);
    QStringList lines = lines_;
    lines[index] = line;
    return lines;
}

bool QueryStatement::hasParam(const QString &name) const
{
    return std::any_of(params_.begin(), params_.end(), [&](const Param &p) { return sameName(p, name); });
}

Param &QueryStatement::paramByName(const QString &name)
{
    for (Param &p : params_)
        if (sameName(p, name))
            return p;
    throw usage(QStringLiteral("Parameter '%1' not found").arg(name));
}

void QueryStatement::setParam(const QString &name, const QVariant &value, DataType type)
{
    Param &p = paramByName(name);
    // An untyped NULL becomes Text rather than staying Unknown, because requireAssigned() reads
    // Unknown as never set; setting NULL therefore counts as giving a value.
    if (type == DataType::Unknown)
        type = value.isNull() ? DataType::Text : typeOfValue(value);
    p.type = type;
    p.value = coerce(value, type);
}

QVariant QueryStatement::param(const QString &name) const
{
    for (const Param &p : params_)
        if (sameName(p, name))
            return p.value;
    throw usage(QStringLiteral("Parameter '%1' not found").arg(name));
}

void QueryStatement::requireAssigned() const
{
    for (const Param &p : params_)
        if (p.type == DataType::Unknown)
            throw usage(QStringLiteral("Parameter '%1' has no value").arg(p.name));
}

} // namespace visits::db
