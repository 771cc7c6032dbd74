// The register's reads that must not grow with the years of visits go
// through indexes on both engines: the pending list, the roll call (everyone
// without an exit) and the fill-in by the document's digits. Each statement
// is translated as the data layer translates it and the engine's own plan is
// read (EXPLAIN on PostgreSQL with sequential scans priced out, so that any
// index that can serve is taken; EXPLAIN QUERY PLAN on SQLite): a full read
// of the visits or of the registered persons, from the table or through an
// index without a condition, fails.
#include "evacuation/who_is_on_site.h"
#include "templates/template_fixture.h"
#include "visits/visit_statements.h"

#include "platform/sql/translator.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace visits;
using namespace visits::test;

namespace {

struct Read {
    const char *label;
    QString statement;
    std::vector<std::pair<QString, QString>> params; // name, value as the engine reads it as text
};

std::vector<Read> registerReads()
{
    QString pending = visitas::visitListSql().join(u'\n');
    pending.replace(visitas::pendingMarker.toString(), visitas::pendingCondition.toString());
    return {
        {"the pending list", pending,
         {{QStringLiteral("DATA_INICIAL"), QStringLiteral("2024-03-15 00:00:00")},
          {QStringLiteral("DATA_FINAL"), QStringLiteral("2024-03-15 00:00:00")}}},
        {"the roll call", evacuation::sqlPresentes().join(u'\n'), {}},
        {"the fill-in by document", visitas::visitorFillInSql().join(u'\n'),
         {{QStringLiteral("RG_CPF"), QStringLiteral("529.982.247-25")}}},
    };
}

sql::ParamTypes typesOf(const Read &read)
{
    sql::ParamTypes types;
    for (const auto &[name, value] : read.params)
        types.emplace_back(name, name.startsWith(u"DATA") ? db::DataType::DateTime : db::DataType::Text);
    return types;
}

template <typename E>
class IndexPlans : public TemplateTest<E> {
protected:
    // The plan's lines for `read`, as the engine reports them.
    QStringList plan(const Read &read)
    {
        const auto translation = sql::translate(read.statement, E::engine, typesOf(read));
        QStringList lines;
        if constexpr (E::engine == db::Engine::SQLite) {
            auto *db = static_cast<sqlite3 *>(this->handle);
            sqlite3_stmt *stmt = nullptr;
            const std::string text = "EXPLAIN QUERY PLAN " + translation->text;
            EXPECT_EQ(sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
                lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
            sqlite3_finalize(stmt);
        } else {
            auto *conn = static_cast<PGconn *>(this->handle);
            std::vector<QByteArray> values;
            for (const QString &name : translation->params)
                for (const auto &[param, value] : read.params)
                    if (param == name)
                        values.push_back(value.toUtf8());
            std::vector<const char *> pointers;
            for (const QByteArray &value : values)
                pointers.push_back(value.constData());
            PQclear(PQexec(conn, "SET enable_seqscan = off"));
            const std::string text = "EXPLAIN " + translation->text;
            PGresult *result = PQexecParams(conn, text.c_str(), int(pointers.size()), nullptr, pointers.data(), nullptr,
                                            nullptr, 0);
            EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQresultErrorMessage(result);
            for (int i = 0; i < PQntuples(result); ++i)
                lines << QString::fromUtf8(PQgetvalue(result, i, 0));
            PQclear(result);
            PQclear(PQexec(conn, "RESET enable_seqscan"));
        }
        return lines;
    }
};

TYPED_TEST_SUITE(IndexPlans, Engines, EngineNames);

// The place in `lines` where a plan reads the whole of the visits or of the
// registered persons, or -1. A read through the index of visits without an
// exit reads only those; any other read needs a condition on its index.
int fullScanIn(const QStringList &lines, db::Engine engine)
{
    const QString partial = QStringLiteral("IX_VISITANTE_PENDENTE");
    if (engine == db::Engine::SQLite) {
        // "SCAN V", "SCAN V USING INDEX ..." (a search says SEARCH).
        static const QRegularExpression scan(QStringLiteral("^SCAN (V|EN)\\b"));
        for (int i = 0; i < lines.size(); ++i)
            if (scan.match(lines[i].trimmed()).hasMatch() && !lines[i].contains(partial))
                return i;
        return -1;
    }
    static const QRegularExpression scan(
        QStringLiteral("(Seq Scan|Index Scan|Index Only Scan)( using \"([^\"]+)\")? on \"(VISITANTE|ENTIDADE)\""));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = scan.match(lines[i]);
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == u"Seq Scan")
            return i;
        const bool conditioned = i + 1 < lines.size() && lines[i + 1].contains(QStringLiteral("Index Cond:"));
        if (!conditioned && match.captured(3) != partial)
            return i;
    }
    return -1;
}

TYPED_TEST(IndexPlans, TheRegistersReadsUseTheirIndexes)
{
    for (const Read &read : registerReads()) {
        SCOPED_TRACE(read.label);
        const QStringList lines = this->plan(read);
        ASSERT_FALSE(lines.isEmpty());
        const int scan = fullScanIn(lines, TypeParam::engine);
        EXPECT_EQ(scan, -1) << "a full scan: " << lines.value(scan).toStdString() << "\n"
                            << lines.join(u'\n').toStdString();
    }
}

} // namespace
