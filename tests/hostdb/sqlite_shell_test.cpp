// The host's SQLite database is usable without the module: the sqlite3
// shell, after loading the routines' extension, writes a visit (the index on
// KORVE.SO_NUMERO needs the routine) and reads it back, Oracle's built-ins
// included.
#include "hostdb_fixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <fstream>
#include <string>

namespace visits::test {
namespace {

// In a build with the sanitizers the extension needs their runtimes, which
// the shell does not carry: they are preloaded, as the test program has them.
QString sanitizerRuntimes()
{
    // Linux lists here the files mapped into this process. Where it cannot be opened the loop
    // reads nothing and the result is empty, as in a build without sanitizers.
    std::ifstream maps("/proc/self/maps");
    QStringList libraries;
    for (std::string line; std::getline(maps, line);) {
        // The path starts at the first slash of a line; mappings without a file, such as the heap,
        // have none and are skipped.
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        // A library is mapped in several pieces, one line each, so a path already listed is not
        // added again.
        const QString path = QString::fromStdString(line.substr(slash));
        if ((path.contains(QLatin1String("/libasan.so")) || path.contains(QLatin1String("/libubsan.so")))
            && !libraries.contains(path))
            libraries << path;
    }
    // AddressSanitizer's runtime must come first.
    std::stable_sort(libraries.begin(), libraries.end(), [](const QString &a, const QString &b) {
        // True only when a is AddressSanitizer's and b is not, which keeps the order strict; the
        // stable sort leaves the others as they were found.
        return a.contains(QLatin1String("/libasan")) && !b.contains(QLatin1String("/libasan"));
    });
    return libraries.join(u':');
}

class SqliteShell : public HostDbTest<SqliteEngine> {};

TEST_F(SqliteShell, WritesAVisitAndReadsItBackAfterLoadingTheExtension)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell is missing (scripts/install-deps.sh installs it)";
    createHost();
    // The shell is to work on the file alone, without the module's connection open beside it.
    db->close();

    QString extension = hostdb::sqliteExtensionPath();
    ASSERT_TRUE(QFile::exists(extension)) << extension.toStdString();
    extension.chop(3); // ".load" finds korve.so from korve
    // The SELECT joins one result of each kind with bars: the name, 529.982.247-25 cut to
    // 52998224725, '7' padded to 007 and the date as 05/03/2026. Its WHERE repeats the indexed
    // expression, so the routine is used in both writing and searching.
    const QByteArray script = QStringLiteral(
        ".load %1\n"
        "INSERT INTO \"KORVE_PEC.VISITANTE\" (\"ID_VISITANTE\", \"DATA\", \"NOME_VISITANTE\", \"RG_CPF\")\n"
        "  VALUES (ORA_NEXTVAL('KORVE_PEC.SQ_VISITANTE'), ORA_SYSDATE(), 'VISITA PELO SHELL', '529.982.247-25');\n"
        "SELECT \"NOME_VISITANTE\" || '|' || \"KORVE.SO_NUMERO\"(\"RG_CPF\") || '|' || ORA_LPAD('7', 3, '0')\n"
        "  || '|' || ORA_TO_CHAR_DATE('2026-03-05 00:00:00', 'DD/MM/YYYY') FROM \"KORVE_PEC.VISITANTE\"\n"
        "  WHERE \"KORVE.SO_NUMERO\"(\"RG_CPF\") = '52998224725';\n")
                                  .arg(extension)
                                  .toUtf8();
    QProcess process;
    // The environment set below replaces the inherited one, so it starts as a full copy.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString runtimes = sanitizerRuntimes();
    if (!runtimes.isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), runtimes);
        // Without this, leaks reported when the shell exits would turn its exit code into a
        // failure.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }
    process.setProcessEnvironment(environment);
    // With -bail the shell stops at the first error and exits with a code other than 0, so a
    // failed load or INSERT is not passed over.
    process.start(shell, {QStringLiteral("-bail"), engine.path});
    ASSERT_TRUE(process.waitForStarted());
    process.write(script);
    // The end of input makes the shell exit; without it the wait below, which has no time limit,
    // would never return.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(-1));
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString() << " (preloaded: " << runtimes.toStdString() << ")";
    EXPECT_EQ(out, QStringLiteral("VISITA PELO SHELL|52998224725|007|05/03/2026")) << err.toStdString();

    // And the module's side reads the same row.
    auto reopened = openDatabase();
    EXPECT_EQ(value(*reopened, QStringLiteral("SELECT \"NOME_VISITANTE\" FROM \"KORVE_PEC.VISITANTE\" WHERE "
                                              "\"KORVE.SO_NUMERO\"(\"RG_CPF\") = '52998224725'"))
                  .toString(),
              QStringLiteral("VISITA PELO SHELL"));
}

// Counterpart of the test above: the same kind of database and shell, but no .load. Nothing is
// preloaded, since the extension stays out of the process.
TEST_F(SqliteShell, WithoutTheExtensionAVisitCannotBeWritten)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty());
    createHost();
    db->close();
    QProcess process;
    // Given as an argument, the statement is run and the shell exits without reading a script from
    // its input.
    process.start(shell, {QStringLiteral("-bail"), engine.path,
                          QStringLiteral("INSERT INTO \"KORVE_PEC.VISITANTE\" (\"ID_VISITANTE\", \"RG_CPF\") VALUES (1, '1')")});
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_NE(process.exitCode(), 0);
    // Writing the row means computing the index's expression, which calls the routine. Looking for
    // its name in the message tells this refusal from another failure, such as a missing table.
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("KORVE.SO_NUMERO")));
}

} // namespace
} // namespace visits::test
