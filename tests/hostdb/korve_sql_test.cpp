// korve-sql from the outside: the built program run as a user runs it.
#include "hostdb_fixture.h"
#include "support/pg_cluster.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>

namespace visits::test {
namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The fixture's own session stays open on the same database while the program runs as a separate
// process. Tests use it to prepare the host's objects and to see what the program left behind.
template <typename E>
class KorveSqlTest : public HostDbTest<E> {
protected:
    // sqlite:PATH, or a postgresql:// URI for the test cluster's database.
    QString url() const
    {
        if constexpr (E::engine == db::Engine::SQLite)
            return QStringLiteral("sqlite:") + this->engine.path;
        else
            return postgresUrl(PgCluster::instance().params(this->engine.database));
    }
    static QString postgresUrl(const db::ConnectionParams &p)
    {
        // The server name may be a socket directory, whose slashes cannot stand in a URI's host
        // part, so it travels percent-encoded in the query: /tmp/pg becomes %2Ftmp%2Fpg. All four
        // values go in through one arg() call because a chained one would take the %2 of that
        // encoded text for a place marker.
        return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4")
            .arg(p.value(QStringLiteral("DATABASE NAME")),
                 QString::fromLatin1(QUrl::toPercentEncoding(p.value(QStringLiteral("SERVER NAME")))),
                 p.value(QStringLiteral("PORT")), p.value(QStringLiteral("USER NAME")));
    }

    Run run(QStringList arguments, const QString &rolePassword = {})
    {
        // Prepended in reverse, so the program sees --database, then the URL, then the caller's
        // arguments.
        arguments.prepend(url());
        arguments.prepend(QStringLiteral("--database"));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A password set in the developer's environment would otherwise reach the program, and the
        // create without one would not be refused.
        environment.remove(QStringLiteral("KORVE_ROLE_PASSWORD"));
        if (!rolePassword.isEmpty())
            environment.insert(QStringLiteral("KORVE_ROLE_PASSWORD"), rolePassword);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KORVE_SQL_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(-1));
        // A crash leaves no valid exit code, so it is reported as -1, which none of the tests
        // expects.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    QString visits() const { return this->table(QStringLiteral("KORVE_PEC.VISITANTE")); }
};
TYPED_TEST_SUITE(KorveSqlTest, Engines, EngineNames);

TYPED_TEST(KorveSqlTest, CreatesOnceAndOnlyWithAPassword)
{
    // The refusal must leave nothing behind: the next create on the same database has to succeed.
    Run refused = this->run({QStringLiteral("--create")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("password"))) << refused.err.toStdString();

    Run created = this->run({QStringLiteral("--create")}, QStringLiteral("SENHA0DO0PAPEL"));
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_EQ(created.out, QString()); // a password given is not shown
    EXPECT_TRUE(hostdb::isCreated(*this->db));

    Run again = this->run({QStringLiteral("--create"), QStringLiteral("--demo-data")}, QStringLiteral("SENHA0DO0PAPEL"));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err.trimmed(), QStringLiteral("The database already holds the host's objects"));
}

TYPED_TEST(KorveSqlTest, DemoDataWithoutPasswordShowsTheGeneratedOneOnce)
{
    Run created = this->run({QStringLiteral("--create"), QStringLiteral("--demo-data")});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    ASSERT_TRUE(created.out.startsWith(QLatin1String("KORVE_USER role password: "))) << created.out.toStdString();
    // The last word of the output, which works because the password contains no space and nothing
    // is printed after it.
    const QString password = created.out.trimmed().section(u' ', -1);
    EXPECT_EQ(password.size(), 29);
    EXPECT_GT(this->count(QStringLiteral("KORVE_PEC.VISITANTE")), 1000);
    // The password works, and only it (--role takes it from the environment).
    const QStringList check{QStringLiteral("--role"), QStringLiteral("-c"), QStringLiteral("SELECT 1 N FROM DUAL")};
    const Run right = this->run(check, password);
    EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
    Run wrong = this->run(check, password.toLower());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QLatin1String("ORA-01979"))) << wrong.err.toStdString();
    // An error message can end up in logs and on screens, so it must not repeat the password that
    // was tried.
    EXPECT_FALSE(wrong.err.contains(password.toLower()));
}

TYPED_TEST(KorveSqlTest, QueriesWithParametersPrintTabSeparatedResults)
{
    this->createHost();
    const QString insert = QStringLiteral("INSERT INTO %1 (\"ID_VISITANTE\", \"DATA\", \"NOME_VISITANTE\", \"OBSERVACAO\", \"HORA_SAIDA\") "
                                          "VALUES (:ID, :DATA, :NOME, :OBS, :SAIDA)")
                               .arg(this->visits());
    // A parameter is NAME=VALUE with an optional type after the last colon; without one it is
    // text. The date is read day first, so 10/03/2024 is the 10th of March. SAIDA=:null has an
    // empty value and binds NULL, and UNUSED, which the statement does not mention, must not make
    // it fail.
    Run inserted = this->run({QStringLiteral("--param"), QStringLiteral("ID=7:int"), QStringLiteral("--param"),
                              QStringLiteral("DATA=10/03/2024 08:30:date"), QStringLiteral("--param"),
                              QStringLiteral("NOME=JOSÉ DA SILVA"), QStringLiteral("--param"),
                              QStringLiteral("OBS=ENTREGA\tDE GADO\nLOTE 3"), QStringLiteral("--param"),
                              QStringLiteral("SAIDA=:null"), QStringLiteral("--param"), QStringLiteral("UNUSED=1:int"),
                              QStringLiteral("-c"), insert});
    ASSERT_EQ(inserted.exitCode, 0) << inserted.err.toStdString();
    EXPECT_EQ(inserted.out, QString()); // a statement without rows prints nothing

    // In HORA=10:30 the part after the colon is no type name, so the whole value stays text.
    Run listed = this->run({QStringLiteral("--param"), QStringLiteral("ID=7:int"), QStringLiteral("--param"),
                            QStringLiteral("HORA=10:30"), QStringLiteral("--param"), QStringLiteral("TAXA=2.50:float"),
                            QStringLiteral("-c"),
                            QStringLiteral("SELECT \"ID_VISITANTE\", \"DATA\", \"NOME_VISITANTE\", \"OBSERVACAO\", \"HORA_SAIDA\" "
                                           "FROM %1 WHERE \"ID_VISITANTE\" = :ID").arg(this->visits()),
                            QStringLiteral("-c"), QStringLiteral("SELECT :HORA AS \"HORA\", :TAXA AS \"TAXA\"")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // One line per row has to hold even for values with tabs and line breaks, so these are printed
    // as \t and \n, and NULL as \N to tell it from an empty text. The blank line separates the two
    // results, and 2.50 comes back as the number 2.5.
    EXPECT_EQ(listed.out, QStringLiteral("ID_VISITANTE\tDATA\tNOME_VISITANTE\tOBSERVACAO\tHORA_SAIDA\n"
                                         "7\t2024-03-10 08:30:00\tJOSÉ DA SILVA\tENTREGA\\tDE GADO\\nLOTE 3\t\\N\n"
                                         "\n"
                                         "HORA\tTAXA\n"
                                         "10:30\t2.5\n"));
}

TYPED_TEST(KorveSqlTest, FileOfStatementsRunsInOneSession)
{
    this->createHost();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // The company number is kept per session, so GET_EMPRESA returns 12 only if both statements
    // share one connection.
    const QString set = QStringLiteral("SELECT %1(12)").arg(this->routine(QStringLiteral("KORVE.PKG_KORVE.SET_EMPRESA")));
    const QString get = QStringLiteral("SELECT %1() AS \"EMPRESA\"").arg(this->routine(QStringLiteral("KORVE.PKG_KORVE.GET_EMPRESA")));
    // A line holding only / ends a statement.
    file.write((set + QStringLiteral("\n/\n") + get + QStringLiteral("\n/\n")).toUtf8());
    file.close();
    Run run = this->run({QStringLiteral("-f"), file.fileName()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // SET_EMPRESA is called through a SELECT too and so may print a result of its own first; only
    // the end is compared.
    EXPECT_TRUE(run.out.endsWith(QLatin1String("EMPRESA\n12\n"))) << run.out.toStdString();
}

TYPED_TEST(KorveSqlTest, TranslateShowsTheEnginesStatement)
{
    Run run = this->run({QStringLiteral("--translate"), QStringLiteral("-c"), QStringLiteral("SELECT :A AS X, :B AS Y, :A AS Z")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString mark = this->sqlite ? QStringLiteral("?") : QStringLiteral("$");
    EXPECT_TRUE(run.out.contains(mark + u'1') && run.out.contains(mark + u'2')) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String(":A"))) << run.out.toStdString();
    EXPECT_FALSE(hostdb::isCreated(*this->db)); // nothing ran

    // A role's password is carried apart from the statement, never printed
    // (and it comes from a file: a -c holding one is refused, see the host's session tests).
    QTemporaryFile statement;
    ASSERT_TRUE(statement.open());
    statement.write("SET ROLE KORVE_USER IDENTIFIED BY SEGREDO123\n");
    statement.close();
    Run role = this->run({QStringLiteral("--translate"), QStringLiteral("-f"), statement.fileName()});
    ASSERT_EQ(role.exitCode, 0) << role.err.toStdString();
    // SET ROLE is turned into a call of the SET_ROLE routine, with the password left out of the
    // printed text.
    EXPECT_TRUE(role.out.contains(QLatin1String("SET_ROLE"))) << role.out.toStdString();
    EXPECT_FALSE(role.out.contains(QLatin1String("SEGREDO123"))) << role.out.toStdString();
}

TYPED_TEST(KorveSqlTest, ErrorsExitWithTheEnginesMessage)
{
    this->createHost();
    const struct {
        QStringList arguments;
        // 1 when the run fails in the database or a parameter has no value, 2 when the command
        // line, a parameter's text or the file cannot be used. 31/02/2024 has the right shape but
        // no such day exists, so it belongs to the second kind.
        int exitCode;
        const char *stderrPart;
    } cases[] = {
        {{QStringLiteral("-c"), QStringLiteral("SELECT * FROM \"NAO_EXISTE\"")}, 1, "NAO_EXISTE"},
        {{QStringLiteral("-c"), QStringLiteral("SELECT :FALTA")}, 1, "Parameter 'FALTA' has no value"},
        {{QStringLiteral("--param"), QStringLiteral("N=abc:int"), QStringLiteral("-c"), QStringLiteral("SELECT :N")}, 2, "not a whole number"},
        {{QStringLiteral("--param"), QStringLiteral("D=31/02/2024:date"), QStringLiteral("-c"), QStringLiteral("SELECT :D")}, 2, "not a date"},
        {{QStringLiteral("--bogus")}, 2, "usage:"},
        {{}, 2, "Nothing to run"},
        {{QStringLiteral("-f"), QStringLiteral("/nonexistent/korve.sql")}, 2, "Cannot read"},
    };
    for (const auto &c : cases) {
        const Run run = this->run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.stderrPart))) << run.err.toStdString();
    }
    // The statements before the failing one have run and printed their results.
    const Run partly = this->run({QStringLiteral("-c"), QStringLiteral("SELECT 1 AS \"UM\""), QStringLiteral("-c"),
                                  QStringLiteral("SELECT * FROM \"NAO_EXISTE\"")});
    EXPECT_EQ(partly.exitCode, 1);
    // The blank line between results comes with the next result, not after the first, so none is
    // printed when the second statement fails.
    EXPECT_EQ(partly.out, QStringLiteral("UM\n1\n"));
}

TEST(KorveSqlSqlite, UserIsTheOneGiven)
{
    // No fixture and no host: USER and DUAL have to work in an empty SQLite file. SQLite has no
    // logins, so the name passed with --user is what USER returns, and it comes back in capitals.
    SqliteEngine engine;
    QProcess process;
    process.start(QStringLiteral(KORVE_SQL_PATH), {QStringLiteral("--database"), QStringLiteral("sqlite:") + engine.path,
                                                   QStringLiteral("--user"), QStringLiteral("portaria"), QStringLiteral("-c"),
                                                   QStringLiteral("SELECT USER AS \"U\" FROM DUAL")});
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("U\nPORTARIA\n"));
}

} // namespace
} // namespace visits::test
