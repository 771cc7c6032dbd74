// Anonymous blocks and SET ROLE become scripts of steps.
#include "cases.h"
#include "platform/sql/translator.h"

#include <gtest/gtest.h>

using namespace visits::sql;
using visits::sql::test::translateCase;

namespace {

using K = Step::Kind;

// One step as both engines must produce it. The kind, parameters and region are shared, only the
// SQL text differs. Region 0 means outside any protected part; other numbers tie a step to its
// ProtectBegin and ProtectEnd.
struct Expected {
    K kind;
    const char *sqlite; // Exec text; empty for the other kinds
    const char *postgres;
    std::vector<QString> params;
    int region;
};

// The block is given as it would be written in the source, and its steps in the order in which
// they are to run.
struct BlockCase {
    const char *name;
    const char *block;
    std::vector<Expected> steps;
};

// Lets a failing test print the case's name instead of the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const BlockCase &c) { return out << c.name; }

class Blocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocks, BecomeScripts)
{
    const BlockCase &c = GetParam();
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        auto t = translateCase(QString::fromUtf8(c.block), engine);
        // A block leaves the single statement text empty, and its work is in the script alone. As
        // a whole it returns no rows, even where one of its steps is a SELECT.
        EXPECT_TRUE(t->text.empty());
        EXPECT_FALSE(t->returnsRows);
        // Asserted, since the loop indexes the script by the expected steps.
        ASSERT_EQ(t->script.size(), c.steps.size());
        std::vector<QString> all;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step &step = t->script[i];
            const Expected &want = c.steps[i];
            EXPECT_EQ(step.kind, want.kind) << i;
            EXPECT_EQ(step.text, engine == Engine::SQLite ? want.sqlite : want.postgres) << i;
            EXPECT_EQ(step.params, want.params) << i;
            EXPECT_EQ(step.region, want.region) << i;
            // Calls become SELECT statements and so return rows as steps, while inserts, updates
            // and deletes do not. The prefix test is case-sensitive, which is enough because the
            // translator writes that SELECT itself.
            EXPECT_EQ(step.returnsRows, want.kind == K::Exec && std::string(want.sqlite).starts_with("SELECT")) << i;
            // Builds the list expected for the whole block: each name once, in the order of first
            // use.
            for (const QString &name : want.params)
                if (std::find(all.begin(), all.end(), name) == all.end())
                    all.push_back(name);
        }
        EXPECT_EQ(t->params, all);
    }
}

// SQLite gets schema and object as one quoted name, PostgreSQL as two, with a package and its
// routine kept together in the second. Only a begin with an exception handler opens a region, so
// the outer begin of AuditRow adds no step. Nested regions are numbered as they open: after the
// end of region 2 the steps belong to 1 again, and the last commit to 0. A null statement gives no
// step.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blocks,
    ::testing::Values(
        BlockCase{"AuditRow",
                  "begin\n"
                  " begin\n"
                  "  insert into KORVE.LOG_KORVE (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                  "    values (USER, sysdate, :form, :action, :log ); \n"
                  "  commit;\n"
                  " EXCEPTION WHEN others THEN\n"
                  "   null;\n"
                  " end;\n"
                  "end;",
                  {{K::ProtectBegin, "", "", {}, 1},
                   {K::Exec,
                    "insert into \"KORVE.LOG_KORVE\" (\"USUARIO\", \"DATA\", \"FORM\", \"ACTION\", \"OBSERVACAO\")\n"
                    "    values (ORA_USER(), ORA_SYSDATE(), ?1, ?2, ?3 )",
                    "insert into \"KORVE\".\"LOG_KORVE\" (\"USUARIO\", \"DATA\", \"FORM\", \"ACTION\", \"OBSERVACAO\")\n"
                    "    values (upper(session_user), date_trunc('second', statement_timestamp())::timestamp, $1, $2, $3 )",
                    {"FORM", "ACTION", "LOG"},
                    1},
                   {K::Commit, "", "", {}, 1},
                   {K::ProtectEnd, "", "", {}, 1}}},
        BlockCase{"GluedWithoutBlanks", "BEGIN  KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
                  {{K::Exec, "SELECT \"KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA\"()",
                    "SELECT \"KORVE_FIS\".\"PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA\"()", {}, 0}}},
        BlockCase{"CallAndDeleteWithoutFrom",
                  "BEGIN  KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                  "KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
                  {{K::Exec, "SELECT \"KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA\"()",
                    "SELECT \"KORVE_FIS\".\"PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA\"()", {}, 0},
                   {K::Exec, "DELETE FROM \"KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO\"",
                    "DELETE FROM \"KORVE_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"", {}, 0}}},
        BlockCase{"SessionSetUp", "BEGIN KORVE.SET_NLS_PARAMETERS; END;",
                  {{K::Exec, "SELECT \"KORVE.SET_NLS_PARAMETERS\"()", "SELECT \"KORVE\".\"SET_NLS_PARAMETERS\"()", {}, 0}}},
        BlockCase{"CallWithAParameter", "BEGIN KORVE.PKG_KORVE.SET_EMPRESA(:empresa); END;",
                  {{K::Exec, "SELECT \"KORVE.PKG_KORVE.SET_EMPRESA\"(?1)", "SELECT \"KORVE\".\"PKG_KORVE.SET_EMPRESA\"($1)",
                    {"EMPRESA"}, 0}}},
        BlockCase{"NestedRegionsNumberedInOrder",
                  "begin begin delete a; begin delete b where c = :c; exception when others then null; end; "
                  "exception when others then null; end; null; commit work; end",
                  {{K::ProtectBegin, "", "", {}, 1},
                   {K::Exec, "delete FROM \"A\"", "delete FROM \"A\"", {}, 1},
                   {K::ProtectBegin, "", "", {}, 2},
                   {K::Exec, "delete FROM \"B\" where \"C\" = ?1", "delete FROM \"B\" where \"C\" = $1", {"C"}, 2},
                   {K::ProtectEnd, "", "", {}, 2},
                   {K::ProtectEnd, "", "", {}, 1},
                   {K::Commit, "", "", {}, 0}}},
        BlockCase{"UpdateWithASemicolonInALiteral", "BEGIN\nupdate t set e = ';' where b = (1);\nEND;",
                  {{K::Exec, "update \"T\" set \"E\" = ';' where \"B\" = (1)",
                    "update \"T\" set \"E\" = ';' where \"B\" = (1)", {}, 0}}}),
    [](const ::testing::TestParamInfo<BlockCase> &info) { return std::string(info.param.name); });

// A block that does nothing is valid and gives no steps at all, so both text and script are empty
// and running it has to be a no-op.
TEST(Blocks, OnlyNullIsEmpty)
{
    auto t = translateCase(QStringLiteral("begin null; end;"), Engine::SQLite);
    EXPECT_TRUE(t->script.empty());
    EXPECT_TRUE(t->text.empty());
}

// These begin with the same word as a block but start a transaction. They must come back as plain
// text, unchanged down to the case and the semicolon, and without a script.
TEST(Blocks, TransactionStatementsAreNotBlocks)
{
    for (const char *statement : {"BEGIN", "begin;", "BEGIN TRANSACTION", "begin work"}) {
        auto t = translateCase(QString::fromUtf8(statement), Engine::PostgreSQL);
        EXPECT_TRUE(t->script.empty()) << statement;
        EXPECT_EQ(t->text, statement);
    }
}

TEST(Blocks, WhatCannotBeTranslatedIsAClearError)
{
    // The second member is only a part of the expected message, compared without regard to case,
    // so the rest of the wording may change.
    struct Case {
        const char *block;
        const char *says;
    };
    // Handlers are accepted only as "when others then null", so another condition and another
    // action are both refused. The unfinished blocks fail for different reasons: "begin delete t;"
    // lacks its END, while "begin delete t" already lacks the semicolon after the statement.
    const Case cases[] = {
        {"begin delete t; exception when no_data_found then null; end;", "WHEN OTHERS THEN NULL"},
        {"begin delete t; exception when others then raise; end;", "WHEN OTHERS THEN NULL"},
        {"declare x number; begin null; end;", "DECLARE"},
        {"begin if 1 = 1 then null; end if; end;", "not IF"},
        {"begin delete t;", "no END"},
        {"begin null; end; delete t", "follows the END"},
        {"begin delete t", "does not end with ';'"},
        {"begin loop null; end loop; end;", "not loop"},
        {"begin korve.x := 1; end;", "neither a call"},
    };
    for (const Case &c : cases) {
        try {
            translateCase(QString::fromUtf8(c.block), Engine::SQLite);
            // A translation that succeeds here would run something other than what the block says,
            // so it counts as a failure. The loop then goes on with the next block.
            ADD_FAILURE() << "translated: " << c.block;
        } catch (const TranslationError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says), Qt::CaseInsensitive))
                << c.block << " -> " << error.message().toStdString();
        }
    }
}

TEST(SetRole, CarriesThePasswordOnlyAsAHiddenValue)
{
    const QString password = QStringLiteral("K0RVE29LETTERSANDDIGITS123456");
    // The password comes once bare and once in double quotes with a closing semicolon; the quotes
    // and the semicolon must not end up in the value. The role is given in both cases and comes
    // out in upper case.
    for (const char *form : {"SET ROLE KORVE_USER IDENTIFIED BY %1", "set role korve_user identified by \"%1\";"}) {
        const QString statement = QString::fromLatin1(form).arg(password);
        for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            auto t = translateCase(statement, engine);
            // The value is kept apart from the statement and bound through a parameter with the
            // made-up name "#1", so neither the text nor the list of names contains it.
            EXPECT_EQ(t->hiddenValues, std::vector<QString>{password});
            EXPECT_EQ(t->params, std::vector<QString>{"#1"});
            EXPECT_TRUE(t->text.empty());
            // Both engines call the SET_ROLE function with the password. PostgreSQL then needs a
            // second step that switches the session's role; SQLite has no such statement.
            ASSERT_EQ(t->script.size(), engine == Engine::SQLite ? 1u : 2u);
            EXPECT_EQ(t->script[0].params, std::vector<QString>{"#1"});
            EXPECT_EQ(t->script[0].text, engine == Engine::SQLite
                                             ? "SELECT \"KORVE.SET_ROLE\"('KORVE_USER', ?1)"
                                             : "SELECT \"KORVE\".\"SET_ROLE\"('KORVE_USER', $1)");
            if (engine == Engine::PostgreSQL) {
                EXPECT_EQ(t->script[1].text, "SET ROLE \"KORVE_USER\"");
            }
            // Searched without regard to case, because unquoted words are turned to upper case
            // elsewhere and a changed copy of the password would be a leak as well.
            for (const Step &step : t->script)
                EXPECT_EQ(QString::fromStdString(step.text).indexOf(password, 0, Qt::CaseInsensitive), -1);
        }
    }
}

TEST(SetRole, ErrorsNeverQuoteThePassword)
{
    const char *secret = "S3CRETW0RD";
    // Three malformed statements: without BY, without IDENTIFIED, and with the value in the place
    // of the role's name. In each the parser stops at or near the value, where an error message
    // would most naturally quote it.
    for (const char *form : {"SET ROLE KORVE_USER IDENTIFIED %1", "SET ROLE KORVE_USER %1", "SET ROLE %1"}) {
        const QString statement = QString::fromLatin1(form).arg(QLatin1String(secret));
        try {
            translateCase(statement, Engine::PostgreSQL);
            // Prints the form with its placeholder and not the finished statement, so the test's
            // own output keeps to the rule as well.
            ADD_FAILURE() << "translated: " << form;
        } catch (const TranslationError &error) {
            // Both message() and what() are checked, since callers may log either of them.
            EXPECT_FALSE(error.message().contains(QLatin1String(secret), Qt::CaseInsensitive)) << form;
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QLatin1String(secret), Qt::CaseInsensitive));
        }
    }
}

} // namespace
