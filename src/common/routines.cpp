/*
 * Runs small database tasks for the windows, plus a few text and value helpers that need no query.
 * Each database routine makes its own query as a local object, so it is released on return and
 * when an exception passes. GravaLogAuditoria builds on LeConfiguracao, UsuarioAtual, the log flag
 * and shortened. C++ exceptions reach the caller, except in CarregaLogotipoEmpresa, which turns
 * them into no image, and ProximoSequencial, which replaces them with its own message.
 */
#include "common/routines.h"

#include "data/data_base.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"

#include <algorithm>
#include <stdexcept>

namespace visits::common {

namespace {

bool &logEnabled()
{
    static bool enabled = false;
    return enabled;
}

// Raises a to z only, leaving accented letters as they are stored.
QString upperAsciiOnly(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// True only for a present value that reads as the number 0; null and unconvertible values give
// false. Text goes through parseDecimal, other types through QVariant's own conversion.
bool isZero(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString ? db::parseDecimal(value.toString(), &ok)
                                                               : value.toDouble(&ok);
    return ok && number == 0.0;
}

} // namespace

bool LogHabilitado() { return logEnabled(); }
void setLogHabilitado(bool enabled) { logEnabled() = enabled; }

void GravaLogAuditoria(const QString &log, const QString &action, const QString &form)
{
    // A missing configuration row gives a null value, which isZero rejects, so nothing is audited
    // then. The in-memory flag is tested last, so the configuration is read, and can fail, even
    // while the flag is false.
    if (!isZero(LeConfiguracao("ativa_log_auditoria")))
        return;
    if (UsuarioAtual() == u"KORVE")
        return;
    if (!LogHabilitado())
        return;
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    // If the insert fails, control jumps to the inner handler past the commit, so the session's
    // pending work is not committed by this block.
    query.setSql(QStringList{
        QStringLiteral("begin"),
        QStringLiteral(" begin"),
        QStringLiteral("  insert into KORVE.LOG_KORVE (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"),
        QStringLiteral("    values (USER, sysdate, :form, :action, :log ); "),
        QStringLiteral("  commit;"),
        QStringLiteral(" EXCEPTION WHEN others THEN"),
        QStringLiteral("   null;"),
        QStringLiteral(" end;"),
        QStringLiteral("end;"),
    });
    query.setParam(QStringLiteral("form"), form, db::DataType::Text);
    query.setParam(QStringLiteral("action"), action, db::DataType::Text);
    query.setParam(QStringLiteral("log"), shortened(log, auditTextWidth), db::DataType::Text);
    query.execSql();
}

QString shortened(const QString &text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // With room for 3 or fewer no text fits beside the dots: a room of 2 gives "..", and a
    // negative one gives an empty text.
    if (room <= ellipsis.size())
        return ellipsis.left(std::max<qsizetype>(room, 0));
    // A text of 2500 characters with room for 2000 keeps 1997 and adds three dots. If the last
    // kept unit is the first half of a surrogate pair it goes too, leaving 1996. keep is at least
    // 1 here, so the index below is valid.
    qsizetype keep = room - ellipsis.size();
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + ellipsis;
}

QString NomeEmpresa(double codigo)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from KORVE_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query.setParam(QStringLiteral("empresa"), codigo, db::DataType::Float);
    query.open();
    if (query.isEmpty())
        return {};
    // "São João" becomes "SãO JOãO", because accented letters are left alone.
    return upperAsciiOnly(query.fieldByName(QStringLiteral("NOME")).asString());
}

std::optional<QImage> CarregaLogotipoEmpresa()
{
    try {
        db::Query query;
        query.setDatabaseName(data::dataBaseAlias());
        query.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM KORVE_FIS.EMPRESA"),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = KORVE.PKG_KORVE.GET_EMPRESA")});
        query.open();
        if (query.isEmpty())
            return std::nullopt;
        const db::Field &logo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(logo.value().toByteArray()))
            return std::nullopt;
        return image;
    } catch (...) {
        return std::nullopt;
    }
}

QString UsuarioAtual()
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    // USER is a reserved word in Oracle, so the alias must be quoted to serve as the field name
    // looked up below.
    query.setSql(QStringLiteral("select user \"USER\" from dual"));
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaValor(SqlName table, SqlName column, SqlName keyColumn, SqlCondition condition, const QVariant &key)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("data_base"));
    QStringList lines{QStringLiteral("SELECT ") + column.toString() + QStringLiteral(" FROM ") + table.toString() +
                      QStringLiteral(" WHERE ") + keyColumn.toString() + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from bypassing the key test: with A=1 OR B=2
    // the row must still match the key.
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (") + condition.toString() + u')';
    query.setSql(lines);
    // A null key is bound as null, and in SQL nothing equals null, so the lookup finds no row and
    // returns an invalid QVariant.
    const bool noKey = key.isNull() || !key.isValid();
    query.setParam(QStringLiteral("1"), noKey ? QVariant() : QVariant(db::valueToText(key, db::typeOfValue(key))),
                   db::DataType::Text);
    query.open();
    if (query.isEmpty())
        return {};
    return query.field(0).value();
}

QVariant LeConfiguracao(SqlName column)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("data_base"));
    query.setSql(QStringLiteral("SELECT ") + column.toString() + QStringLiteral(" FROM KORVE.CONFIG_KORVE"));
    query.open();
    if (query.isEmpty())
        return {};
    return query.fieldByName(column.toString()).value();
}

QVariant EmpresaAtual()
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(QStringLiteral("select KORVE.PKG_KORVE.Get_Empresa EMPRESA from dual"));
    query.open();
    return QVariant(query.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

void SubstituiSQL(db::Query &query, const QString &find, const QString &replace)
{
    const int count = query.sqlCount();
    for (int i = 0; i < count; ++i)
        query.sqlReplace(i, SubstituiTexto(query.sqlLine(i), find, replace));
}

QString SubstituiTexto(const QString &text, const QString &find, const QString &replace)
{
    // An empty find would match at every position without moving from forward, so the loop below
    // would never end.
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, 0, Qt::CaseSensitive); at >= 0;
         at = text.indexOf(find, from, Qt::CaseSensitive)) {
        result += QStringView(text).mid(from, at - from);
        result += replace;
        // The search goes on after the match in the original text: replacing "aa" by "b" in "aaa"
        // gives "ba".
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

double ProximoSequencial(const QString &sequence)
{
    const QString name = sequence.trimmed();
    // A name that fails the check, a missing sequence and a failing connection all end in the
    // handler below, so callers see one kind of error.
    try {
        // The name goes into the statement text, so it must be a name and nothing else.
        if (!isPlainSqlName(name.toStdString()))
            throw std::invalid_argument("not a sequence name");
        db::Query query;
        query.setDatabaseName(data::dataBaseAlias());
        query.setSql(QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        query.open();
        return query.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw std::runtime_error((QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!")).toStdString());
    }
}

bool RegistroAlterado(db::Query *query)
{
    if (!query || !query->isActive() || query->isEmpty() || query->recNo() < 0)
        return false;
    const db::Query::State state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field &field = query->field(i);
        // Blobs are judged by their modified flag in any state, without comparing contents.
        if (field.dataType() == db::DataType::Blob) {
            if (field.modified())
                return true;
        } else if (state == db::Query::State::Edit) {
            // Comparing texts means that a value changed and then set back to the old one counts
            // as unchanged.
            if (field.asString() != db::valueToText(field.oldValue(), field.dataType()))
                return true;
        } else if (state == db::Query::State::Insert) {
            // A new row has no old values to compare with, so one filled field is enough, whoever
            // filled it.
            if (!field.isNull())
                return true;
        }
    }
    return false;
}

// The caller evaluates both choices before this runs, so neither expression may rely on the
// condition to be valid.
QVariant IIf(const QVariant &condition, const QVariant &whenTrue, const QVariant &whenFalse)
{
    if (condition.isNull() || !condition.isValid())
        throw std::invalid_argument("Could not convert a null value into a Boolean");
    bool value = false;
    switch (condition.typeId()) {
    case QMetaType::Bool: value = condition.toBool(); break;
    case QMetaType::QString:
        if (condition.toString().trimmed().isEmpty())
            throw std::invalid_argument("Could not convert an empty text into a Boolean");
        value = db::textToValue(condition.toString(), db::DataType::Boolean).toBool();
        break;
    default: {
        bool ok = false;
        const double number = condition.toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("Could not convert a value into a Boolean");
        value = number != 0.0;
    }
    }
    return value ? whenTrue : whenFalse;
}

} // namespace visits::common
