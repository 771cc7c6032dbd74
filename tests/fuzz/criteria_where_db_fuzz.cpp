// libFuzzer target that asks the databases. Every WHERE part the filter's
// builder accepts is run against a small table on an in-memory SQLite
// database and on PostgreSQL in two sessions, one with
// standard_conforming_strings on and one with it off, through the module's
// data layer (its translator included). In each session its rows must be
// those of the same predicate written with every user value bound as a
// parameter: text as an untyped text, a number through TO_NUMBER, a date as
// a date. Whatever a real engine reads differently from what the builder
// meant (a backslash escape, LIKE's escape character, a quote that closes a
// literal) shows as other rows or as an error on one side only. Where every
// criterion is on a text column, SQLite and PostgreSQL must also find the same
// rows: that is what shows LIKE's meaning, which a bound pattern shares.
//
// Slower than criteria_where_fuzz: it starts a throwaway PostgreSQL cluster
// (tests/support/pg_cluster.h) and runs six statements per accepted input.
#include "criteria_input.h"
#include "templates/filter/where_shape.h"

#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "platform/db/database.h"
#include "support/pg_cluster.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace visits;
using templates::Criterion;
using templates::FieldKind;

namespace {

const QString table = QStringLiteral("FUZZ_LINHAS");

// Texts a user might look for and that a careless literal would misread:
// backslashes before quotes and wildcards, the wildcards themselves,
// comment openers, the markers, a typographic quote, letters with accents.
struct Row {
    int id;
    QVariant nome, obs, valor, dia;
};

QVariant at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

const std::vector<Row> &rows()
{
    static const std::vector<Row> all = {
        {1, QStringLiteral("C:\\dir"), QStringLiteral("O'Brien"), 1.5, at(2021, 3, 5)},
        {2, QStringLiteral("C:dir"), QStringLiteral("a\\'b"), -7, at(2021, 3, 5, 14, 30)},
        {3, QStringLiteral("a'b"), QStringLiteral("100%"), 0, at(2021, 3, 6)},
        {4, QStringLiteral("a\\'b"), QStringLiteral("a_b"), 70.5, {}},
        {5, QStringLiteral("100%"), QStringLiteral("x\\"), {}, at(2020, 1, 1)},
        {6, QStringLiteral("1000"), QStringLiteral("--"), 1000000, at(2021, 12, 31, 23, 59, 59)},
        {7, QStringLiteral("a_b"), QStringLiteral("/* Clausula WHERE */"), 0.000001, at(1999, 2, 28)},
        {8, QStringLiteral("axb"), QStringLiteral("it\u2019s"), 99999999999999.5, at(2021, 3, 5)},
        {9, QStringLiteral("x\\"), QStringLiteral("ÁGUA"), -0.5, at(2000, 2, 29)},
        {10, QStringLiteral("\\\\"), QStringLiteral("água"), 12, at(2021, 3, 10)},
        {11, {}, QStringLiteral("'"), 7, at(2021, 3, 1)},
        {12, QStringLiteral("'"), QStringLiteral("\\"), 7.25, at(2021, 3, 31)},
        {13, QStringLiteral("O''Brien"), QStringLiteral("%"), 1, at(2021, 3, 5, 0, 0, 1)},
        {14, QStringLiteral("[a]*?"), QStringLiteral("_"), 2, at(2021, 2, 28)},
        {15, QStringLiteral("Ana Souza"), QStringLiteral("E'x'"), 3, at(2021, 1, 1)},
    };
    return all;
}

// One database session of the three, named for the reports.
struct Session {
    const char *name;
    std::unique_ptr<db::Database> db;
};

std::unique_ptr<db::Database> openDatabase(const char *name, const QStringList &params)
{
    auto opened = std::make_unique<db::Database>();
    opened->setDatabaseName(QString::fromLatin1(name));
    opened->setParams(params);
    opened->open();
    return opened;
}

void requireSetting(db::Database &db, const char *value)
{
    const QString now = hostdb::nativeScalar(db.connection(), "SHOW standard_conforming_strings");
    if (now != QLatin1String(value)) {
        std::fprintf(stderr, "standard_conforming_strings is %s, not %s\n", qPrintable(now), value);
        std::abort();
    }
}

void fill(db::Database &db)
{
    db.connection().execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER, NOME VARCHAR(40), OBS VARCHAR(40), "
                                           "VALOR NUMERIC(20,6), DIA TIMESTAMP(0))")
                                .arg(table),
                            {});
    for (const Row &row : rows())
        db.connection().execute(
            QStringLiteral("INSERT INTO %1 (ID, NOME, OBS, VALOR, DIA) VALUES (:ID, :NOME, :OBS, :VALOR, :DIA)").arg(table),
            {{QStringLiteral("ID"), db::DataType::Integer, row.id},
             {QStringLiteral("NOME"), db::DataType::Text, row.nome},
             {QStringLiteral("OBS"), db::DataType::Text, row.obs},
             {QStringLiteral("VALOR"), db::DataType::Float, row.valor},
             {QStringLiteral("DIA"), db::DataType::DateTime, row.dia}});
}

std::vector<Session> &sessions()
{
    static std::vector<Session> all = [] {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        std::vector<Session> made;
        made.push_back({"SQLite", openDatabase("FuzzSqlite", {QStringLiteral("ENGINE=SQLITE"),
                                                              QStringLiteral("PATH=:memory:")})});
        fill(*made.back().db);

        test::PgCluster &cluster = test::PgCluster::instance();
        QStringList params{QStringLiteral("ENGINE=POSTGRESQL")};
        const db::ConnectionParams map = cluster.params(cluster.createDatabase());
        for (auto it = map.begin(); it != map.end(); ++it)
            params << it.key() + u'=' + it.value();
        auto on = openDatabase("FuzzPostgresOn", params);
        hostdb::CreateOptions options;
        options.rolePassword = QStringLiteral("senha-do-fuzz-0123456789");
        hostdb::create(*on, options); // the "ORA" helpers (TO_DATE, TO_NUMBER ...)
        fill(*on);
        hostdb::runNative(on->connection(), "SET standard_conforming_strings = on");
        requireSetting(*on, "on");
        auto off = openDatabase("FuzzPostgresOff", params);
        hostdb::runNative(off->connection(), "SET standard_conforming_strings = off");
        requireSetting(*off, "off");
        made.push_back({"PostgreSQL, standard_conforming_strings on", std::move(on)});
        made.push_back({"PostgreSQL, standard_conforming_strings off", std::move(off)});
        return made;
    }();
    return all;
}

// The rows a statement finds (their IDs in order), or its failure.
struct Outcome {
    bool failed = false;
    std::vector<qint64> ids;
    QString error;

    bool operator==(const Outcome &other) const { return failed == other.failed && ids == other.ids; }
    QString shown() const
    {
        if (failed)
            return QStringLiteral("error: ") + error;
        QStringList list;
        for (qint64 id : ids)
            list << QString::number(id);
        return QStringLiteral("rows [") + list.join(u',') + u']';
    }
};

Outcome run(db::Database &db, const QString &statement, const db::ParamList &params)
{
    Outcome outcome;
    try {
        std::unique_ptr<db::Cursor> cursor = db.connection().execute(statement, params);
        while (cursor->next())
            outcome.ids.push_back(cursor->value(0).toLongLong());
    } catch (const db::DbError &error) {
        outcome = {true, {}, error.message()};
    }
    return outcome;
}

// The same criteria with every value bound: what the builder means.
class BoundWhere {
public:
    explicit BoundWhere(const std::vector<Criterion> &criteria)
    {
        for (std::size_t i = 0; i < criteria.size(); ++i) {
            const Criterion &c = criteria[i];
            const FieldKind kind = *fuzz::knownKind(c.campo.trimmed());
            if (i > 0)
                where += c.conector.trimmed() == u"E" ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            QString field = c.campo.trimmed();
            field.replace(u'"', QStringLiteral("\"\""));
            where += u'"' + field + QStringLiteral("\" ") + predicate(c, kind);
        }
    }

    QString where;
    db::ParamList params;

private:
    QString predicate(const Criterion &c, FieldKind kind)
    {
        const QString op = c.operador.trimmed();
        const QString v = c.valor1.trimmed();
        if (op == u"NULO")
            return QStringLiteral("IS NULL");
        if (op == u"CONTENDO")
            return QStringLiteral("LIKE ") + value(u'%' + v + u'%', kind);
        if (op == u"INICIADO")
            return QStringLiteral("LIKE ") + value(v + u'%', kind);
        if (op == u"FINALIZADO")
            return QStringLiteral("LIKE ") + value(u'%' + v, kind);
        if (op == u"ENTRE")
            return QStringLiteral("BETWEEN ") + value(v, kind) + QStringLiteral(" AND ") + value(c.valor2.trimmed(), kind);
        if (op == u"DENTRO") {
            QStringList items;
            const std::optional<std::vector<templates::ListItem>> typed = templates::listItems(v);
            // Oracle reads a quoted item on a number field as a number, as it
            // reads any text compared with one.
            for (const templates::ListItem &item : *typed)
                items << (kind != FieldKind::Text ? value(item.text, kind)
                          : item.quoted           ? mark(db::DataType::Text, item.text)
                                                  : value(item.text, FieldKind::Number));
            return QStringLiteral("IN (") + items.join(QStringLiteral(", ")) + u')';
        }
        return templates::test::comparisonSymbols().value(op) + u' ' + value(v, kind);
    }

    QString value(const QString &typed, FieldKind kind)
    {
        switch (kind) {
        case FieldKind::Text: return mark(db::DataType::Text, typed);
        case FieldKind::Number: return QStringLiteral("TO_NUMBER(") + mark(db::DataType::Text, typed) + u')';
        case FieldKind::DateTime: break;
        }
        const QDate date = QDate::fromString(*templates::normalisedDate(typed), QStringLiteral("dd/MM/yyyy"));
        return mark(db::DataType::DateTime, QDateTime(date, QTime(0, 0)));
    }

    QString mark(db::DataType type, const QVariant &value)
    {
        const QString name = QStringLiteral("P%1").arg(params.size() + 1);
        params.push_back({name, type, value});
        return u':' + name;
    }
};

// Oracle raises "invalid number" for a quoted item on a number field that is
// no number, but when it does (before the first row, or only at a row that
// gets that far) is each engine's own choice; inputs with one are left out.
bool quotedItemsAreNumbers(const std::vector<Criterion> &criteria, db::Database &db)
{
    for (const Criterion &c : criteria) {
        if (c.operador.trimmed() != u"DENTRO" || fuzz::knownKind(c.campo.trimmed()) != FieldKind::Number)
            continue;
        const std::optional<std::vector<templates::ListItem>> items = templates::listItems(c.valor1.trimmed());
        for (const templates::ListItem &item : *items) {
            if (!item.quoted)
                continue;
            const Outcome read = run(db, QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE TO_NUMBER(:P) IS NOT NULL"),
                                     {{QStringLiteral("P"), db::DataType::Text, item.text}});
            if (read.failed)
                return false;
        }
    }
    return true;
}

[[noreturn]] void report(const std::vector<Criterion> &criteria, const QString &written, const QString &bound,
                         const char *what)
{
    std::fprintf(stderr, "\n%s\ncriteria:\n", what);
    for (const Criterion &c : criteria)
        std::fprintf(stderr, "  [%s] [%s] [%s] [%s] [%s]\n", qPrintable(c.conector), qPrintable(c.campo),
                     qPrintable(c.operador), qPrintable(c.valor1), qPrintable(c.valor2));
    std::fprintf(stderr, "as written:\n%s\nbound:\n%s\n", qPrintable(written), qPrintable(bound));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<Criterion> criteria = fuzz::criteriaOf(data, size);
    const auto kindOf = [](const QString &name) { return fuzz::knownKind(name); };
    const templates::WhereLines where = templates::buildWhere(criteria, kindOf);
    if (where.status != templates::WhereLines::Status::Ok || where.lines.isEmpty())
        return 0;
    const QString select = QStringLiteral("SELECT ID FROM ") + table + u'\n';
    const QString written = select + where.lines.join(u'\n') + QStringLiteral("\nORDER BY ID");
    if (!quotedItemsAreNumbers(criteria, *sessions().front().db))
        return 0;
    const BoundWhere bound(criteria);
    const QString boundStatement = select + QStringLiteral("WHERE ") + bound.where + QStringLiteral("\nORDER BY ID");

    std::vector<Outcome> writtenOutcomes;
    for (Session &session : sessions()) {
        const Outcome fromText = run(*session.db, written, {});
        const Outcome fromValues = run(*session.db, boundStatement, bound.params);
        if (!(fromText == fromValues)) {
            const QString what = QStringLiteral("%1: %2 as written, %3 with the values bound")
                                     .arg(QLatin1String(session.name), fromText.shown(), fromValues.shown());
            report(criteria, written, boundStatement, qPrintable(what));
        }
        writtenOutcomes.push_back(fromText);
    }
    if (!(writtenOutcomes[1] == writtenOutcomes[2]))
        report(criteria, written, boundStatement, "PostgreSQL answers differently with standard_conforming_strings off");
    // On text columns the engines must agree as well (the cluster sorts in
    // code-point order, as SQLite does): a bound pattern is read by the same
    // LIKE as a written one, so only this shows whether LIKE has Oracle's
    // meaning, without an escape character, on both.
    const bool onlyText = std::all_of(criteria.begin(), criteria.end(), [](const Criterion &c) {
        return fuzz::knownKind(c.campo.trimmed()) == FieldKind::Text;
    });
    if (onlyText && !writtenOutcomes[0].failed && !writtenOutcomes[1].failed && !(writtenOutcomes[0] == writtenOutcomes[1])) {
        const QString what = QStringLiteral("the engines disagree: SQLite %1, PostgreSQL %2")
                                 .arg(writtenOutcomes[0].shown(), writtenOutcomes[1].shown());
        report(criteria, written, boundStatement, qPrintable(what));
    }
    return 0;
}
