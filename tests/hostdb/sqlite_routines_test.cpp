// What only SQLite needs: registering the routines on a connection, the
// per-connection session state and the helpers without a PostgreSQL twin.
#include "hostdb/hostdb.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace visits::test {
namespace {

// Talks to SQLite through its plain C interface, so the tests see the routines as a raw connection
// gets them. A test opens a handle on the file in its temporary directory, registers the routines
// or sets the user, sends statements through scalar, compares the text that comes back and closes
// the handle itself. Handles opened within one test share the database file but not the session,
// which lies in temporary tables of each connection. Registration has to come before the first
// call of a routine.
class SqliteRoutines : public ::testing::Test {
protected:
    // Each call opens the same file, so a second handle is another connection to the same
    // database. The caller owns the handle and closes it. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    sqlite3 *open()
    {
        sqlite3 *handle = nullptr;
        EXPECT_EQ(sqlite3_open_v2(dir.filePath(QStringLiteral("t.db")).toUtf8().constData(), &handle,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        return handle;
    }

    // The first column of the first row, as text; "NULL" for NULL; the error text on failure.
    static QString scalar(sqlite3 *handle, const QString &statement)
    {
        sqlite3_stmt *stmt = nullptr;
        // A statement that fails to compile leaves stmt null, so this early return has nothing to
        // finalize.
        if (sqlite3_prepare_v2(handle, statement.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(handle));
        QString result = QStringLiteral("NULL");
        // A single step is enough: it runs an INSERT or UPDATE to its end and fetches the first
        // row of a SELECT. A statement without rows ends in SQLITE_DONE and so also gives "NULL".
        const int rc = sqlite3_step(stmt);
        // The text belongs to the statement, so it is copied into the QString before the finalize
        // below frees it.
        if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        // Finalizing a statement whose step failed reports the same error again, so the
        // connection's message still describes that failure here.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(handle));
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(SqliteRoutines, RegisteringAgainKeepsTheSession)
{
    sqlite3 *handle = open();
    hostdb::loadSqliteExtension(handle);
    scalar(handle, QStringLiteral("SELECT \"KORVE.PKG_KORVE.SET_EMPRESA\"(5)"));
    // The answer is not looked at: a refused INSERT would show as a count of 0 below.
    scalar(handle, QStringLiteral("INSERT INTO \"KORVE.KORVE_SESSION\" (\"NAME\") VALUES ('*BDE*X')"));
    // Had this second call made the session anew, the company 5 and the row just written would be
    // gone.
    hostdb::loadSqliteExtension(handle);
    EXPECT_EQ(scalar(handle, QStringLiteral("SELECT \"KORVE.PKG_KORVE.GET_EMPRESA\"()")), QStringLiteral("5"));
    EXPECT_EQ(scalar(handle, QStringLiteral("SELECT count(*) FROM \"KORVE.KORVE_SESSION\"")), QStringLiteral("1"));
    sqlite3_close_v2(handle);
}

// The state goes with the connection: a connection opened later, even at the
// same address, starts without a company, a role or hand-over rows.
TEST_F(SqliteRoutines, SessionEndsWithTheConnection)
{
    // Each round writes a company of its own, 10, 11 and 12, so a value left over would tell which
    // round it came from. All rounds open the same file, so the count of 0 also shows that the
    // hand-over rows are not stored in it.
    for (int round = 0; round < 3; ++round) {
        sqlite3 *handle = open();
        hostdb::loadSqliteExtension(handle);
        EXPECT_EQ(scalar(handle, QStringLiteral("SELECT \"KORVE.PKG_KORVE.GET_EMPRESA\"()")), QStringLiteral("NULL"))
            << "round " << round;
        EXPECT_EQ(scalar(handle, QStringLiteral("SELECT count(*) FROM \"KORVE.KORVE_SESSION\"")), QStringLiteral("0"));
        scalar(handle, QStringLiteral("SELECT \"KORVE.PKG_KORVE.SET_EMPRESA\"(%1)").arg(round + 10));
        scalar(handle, QStringLiteral("INSERT INTO \"KORVE.KORVE_SESSION\" (\"NAME\") VALUES ('*BDE*X')"));
        sqlite3_close_v2(handle);
    }
}

// The session lives in the connection, so another copy of the routines in the
// process (the host program's and the module's) sees it, and a connection that
// has the routines already keeps them.
TEST_F(SqliteRoutines, SessionLivesInTheConnection)
{
    sqlite3 *handle = open();
    // The lambda captures nothing and so converts to the plain function pointer SQLite takes.
    const auto otherCopy = [](sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_int(context, 99); };
    // Stands for a copy that came first: its session table is there before the routines are
    // loaded. The table is temporary, so it goes when this handle is closed and the second half
    // starts without it.
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TEMP TABLE \"KORVE_INTERNO.SESSAO\" (\"USUARIO\", \"EMPRESA\", \"PAPEL\");"
                                   "INSERT INTO \"KORVE_INTERNO.SESSAO\" VALUES ('HOST', 99, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_create_function_v2(handle, "KORVE.PKG_KORVE.GET_EMPRESA", 0, SQLITE_UTF8, nullptr, otherCopy, nullptr, nullptr,
                               nullptr);
    hostdb::loadSqliteExtension(handle);
    EXPECT_EQ(scalar(handle, QStringLiteral("SELECT \"KORVE.PKG_KORVE.GET_EMPRESA\"()")), QStringLiteral("99"));
    sqlite3_close_v2(handle);

    handle = open();
    // No loadSqliteExtension here: setting the user has to make the routines and the session table
    // available by itself.
    hostdb::setSqliteUser(handle, QStringLiteral("portaria"));
    // Written past SET_EMPRESA, so the getter returns 4 only if it reads the table at each call.
    scalar(handle, QStringLiteral("UPDATE \"KORVE_INTERNO.SESSAO\" SET \"EMPRESA\" = 4"));
    EXPECT_EQ(scalar(handle, QStringLiteral("SELECT \"KORVE.PKG_KORVE.GET_EMPRESA\"()")), QStringLiteral("4"));
    // The dot inside the quotes is part of the table's name; the temp. before it is the schema,
    // which proves the table is not in the file.
    EXPECT_EQ(scalar(handle, QStringLiteral("SELECT \"USUARIO\" FROM temp.\"KORVE_INTERNO.SESSAO\"")), QStringLiteral("PORTARIA"));
    sqlite3_close_v2(handle);
}

TEST_F(SqliteRoutines, ConnectedUserIsTheLoginUnlessSetPerConnection)
{
    sqlite3 *first = open();
    // Both connections are open at once, so a user kept for the whole process would show up in the
    // first one as well.
    sqlite3 *second = open();
    hostdb::loadSqliteExtension(first);
    // Blanks around the name are dropped and it is put in capitals: " portaria " is read back as
    // PORTARIA.
    hostdb::setSqliteUser(second, QStringLiteral(" portaria "));
    const QString login = scalar(first, QStringLiteral("SELECT ORA_USER()"));
    const QString expected = qEnvironmentVariable("USER").toUpper();
    // USER may be unset, as in some containers; then only the capitals and a name that is not
    // empty are checked.
    if (!expected.isEmpty()) {
        EXPECT_EQ(login, expected);
    }
    EXPECT_EQ(login, login.toUpper());
    EXPECT_FALSE(login.isEmpty());
    EXPECT_EQ(scalar(second, QStringLiteral("SELECT ORA_USER()")), QStringLiteral("PORTARIA"));
    sqlite3_close_v2(first);
    sqlite3_close_v2(second);
}

TEST_F(SqliteRoutines, SysdateIsTheLocalTimeToTheSecond)
{
    sqlite3 *handle = open();
    hostdb::loadSqliteExtension(handle);
    // The routine's text has no milliseconds. Called at 12:00:05.700 it gives 12:00:05, earlier
    // than the call itself, so the lower bound is moved back one second to 12:00:04.700. The upper
    // bound needs no such margin.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    const QString text = scalar(handle, QStringLiteral("SELECT ORA_SYSDATE()"));
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(read.isValid()) << text.toStdString();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    sqlite3_close_v2(handle);
}

// Argument handling of the SQL functions around the C++ rules.
TEST_F(SqliteRoutines, FunctionsReadTheirArgumentsAsOracleDoes)
{
    sqlite3 *handle = open();
    hostdb::loadSqliteExtension(handle);
    // Each call is put after SELECT and its outcome compared as scalar gives it, errors included.
    // The cases share one connection, so a new one that changes the session affects those after
    // it.
    const struct {
        const char *call;
        const char *result;
    } cases[] = {
        {"ORA_TO_DATE('10/03/2024 14:05', 'DD/MM/YYYY HH24:MI')", "2024-03-10 14:05:00"},
        {"ORA_TO_DATE('10/03/2024')", "2024-03-10 00:00:00"},
        {"ORA_TO_DATE(NULL, 'DD/MM/YYYY')", "NULL"},
        {"ORA_TO_DATE('31/02/2024', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
        {"ORA_SUBSTR('ABCDEF', '2', '3')", "BCD"},          // numbers given as text
        {"ORA_SUBSTR('ABCDEF', ' ', 2)", "NULL"},           // a blank text is NULL
        {"ORA_SUBSTR('ABCDEF', 'X', 2)", "error: ORA-01722: invalid number"},
        {"ORA_SUBSTR(123456, 2, 3)", "234"},                // a number read as its text
        {"ORA_SUBSTR('ABCDEF', 2, NULL)", "NULL"},
        {"ORA_RPAD('AB', 4, NULL)", "NULL"},
        {"ORA_RPAD('AB', 40000)", "error: ORA-01489: result of string concatenation is too long"},
        {"ORA_ADD_DAYS('2024-03-10', 1)", "2024-03-11 00:00:00"},
        {"ORA_ADD_DAYS('10/03/2024', 1)", "error: ORA-01861: literal does not match format string"},
        {"ORA_ADD_DAYS(5, 1)", "error: ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"\"KORVE.SO_NUMERO\"(12.5)", "125"},
        {"\"KORVE.PKG_KORVE.SET_EMPRESA\"('doze')", "error: ORA-01722: invalid number"},
        {"\"KORVE.SET_ROLE\"('KORVE_USER', 'X')", "error: no such table: KORVE.SENHA_PAPEL"},
        // Without the host's tables the readable texts come from the built-in rules.
        {"\"KORVE.PKG_ERRO.MENSAGEM_ERRO\"('database is locked')",
         "Os dados estão em uso por outra estação de trabalho. Aguarde um instante e tente novamente."},
        {"\"KORVE.SET_NLS_PARAMETERS\"()", "NULL"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the call is printed to tell which
    // one it was. The texts are read as UTF-8 because of the accents in the expected message.
    for (const auto &c : cases)
        EXPECT_EQ(scalar(handle, QStringLiteral("SELECT ") + QString::fromUtf8(c.call)), QString::fromUtf8(c.result))
            << c.call;
    sqlite3_close_v2(handle);
}

// Routines that change the session or the data may not hide in a view or a trigger.
TEST_F(SqliteRoutines, RoutinesWithEffectsRunOnlyWhenCalledDirectly)
{
    sqlite3 *handle = open();
    hostdb::loadSqliteExtension(handle);
    for (const char *call : {"\"KORVE.PKG_KORVE.SET_EMPRESA\"(1)", "\"KORVE.SET_ROLE\"('A', 'B')",
                             "ORA_NEXTVAL('KORVE_PEC.SQ_VISITANTE')"}) {
        // The name v is used again in every pass, so the view of the pass before must go first.
        sqlite3_exec(handle, "DROP VIEW IF EXISTS v", nullptr, nullptr, nullptr);
        // Creating the view succeeds because SQLite does not look up its functions yet; the
        // refusal comes when the SELECT on it is compiled.
        ASSERT_EQ(sqlite3_exec(handle, (QStringLiteral("CREATE VIEW v AS SELECT ") + QLatin1String(call)).toUtf8().constData(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_TRUE(scalar(handle, QStringLiteral("SELECT * FROM v")).startsWith(QLatin1String("error: unsafe use of")))
            << call;
    }
    sqlite3_close_v2(handle);
}

// Needs no database, hence no fixture. The suite has its own name because GoogleTest does not let
// TEST and TEST_F share one.
TEST(SqliteRoutinesHandle, NullHandleIsRefused)
{
    EXPECT_THROW(hostdb::loadSqliteExtension(nullptr), db::DbError);
}

} // namespace
} // namespace visits::test
