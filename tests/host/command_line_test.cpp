// The programs a newcomer runs first, as a shell runs them: on a machine
// without a display, --help and --version answer and exit 0.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    // Stays -1, a value no case in the table expects, unless the program ended normally.
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome runWithoutDisplay(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: if the test runner had set it to offscreen, a program that started
    // its GUI before answering --help would still succeed, and the need for a display would go
    // unnoticed.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(-1)) << program.toStdString();
    // exitCode() means something only after a normal exit, so a crash is reported as -1 and cannot
    // pass for an expected 0 or 2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()), QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay)
{
    const QString korveSql = QStringLiteral(KORVE_SQL_PATH);
    const QString host = QStringLiteral(VISITS_HOST_PATH);
    // The third case puts --help after a database URL and still expects the usage text and 0, so
    // help has to win over the other arguments. Unknown options must end with 2 and be named on
    // stderr.
    const struct {
        QString program;
        QStringList arguments;
        int exitCode;
        const char *stdoutHas; // empty: nothing is checked
        const char *stderrHas;
    } cases[] = {
        {korveSql, {"--help"}, 0, "usage: korve-sql --database URL", ""},
        {korveSql, {"-h"}, 0, "--translate", ""},
        {korveSql, {"--database", "sqlite:/nowhere/x.db", "--help"}, 0, "usage: korve-sql", ""},
        {korveSql, {"--frobnicate"}, 2, "", "Unknown argument '--frobnicate'"},
        {host, {"--help"}, 0, "--database <url>", ""},
        {host, {"-h"}, 0, "--modeless", ""},
        {host, {"--version"}, 0, "visits-host ", ""},
        {host, {"--frobnicate"}, 2, "", "Unknown option 'frobnicate'"},
    };
    for (const auto &c : cases) {
        // Adds the command line to each failure below, as all cases share the same checks.
        SCOPED_TRACE((c.program + u' ' + c.arguments.join(u' ')).toStdString());
        const Outcome outcome = runWithoutDisplay(c.program, c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.contains(QString::fromUtf8(c.stdoutHas))) << outcome.out.toStdString();
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.stderrHas))) << outcome.err.toStdString();
        EXPECT_FALSE(outcome.err.contains(QStringLiteral("display"))) << outcome.err.toStdString();
    }
}

} // namespace
