/*
 * Turns the argument list into a checked Options, or throws a UsageError whose text main prints
 * above the usage. parseOptions walks the arguments once from left to right, passing bind
 * parameters to parseParam and file contents through readFile to splitStatements, and then tests
 * which options may go together. Files are read during that walk, so an unreadable one ends the
 * run before a database is opened. Parameters and statements accumulate in the order given, while
 * a repeated --database, --user or --app-user keeps its last value.
 */
#include "options.h"

#include "platform/db/secret_statement.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace visits::tools {

// Printed on standard output for --help and on standard error after a usage error. Nothing ties it
// to parseOptions, so a changed option has to be changed here as well.
const char *const usageText =
    "usage: korve-sql --database URL [--user NAME] [--role] [--param NAME=VALUE[:TYPE]]... [--translate] (-c SQL | -f FILE)...\n"
    "       korve-sql --database URL --create [--demo-data] [--app-user NAME]\n"
    "       korve-sql --database URL --upgrade\n"
    "       korve-sql --help\n"
    "\n"
    "  URL            sqlite:PATH, or a PostgreSQL URI (postgresql://user@host:port/database?...)\n"
    "  --user NAME    SQLite: the user the database routines see; PostgreSQL: the login user\n"
    "  --role         enable the role KORVE_USER first, with the password in the environment variable\n"
    "                 KORVE_ROLE_PASSWORD\n"
    "  --param        a bind parameter; TYPE is text (default), int, float, date (dd/mm/yyyy[ hh:mm[:ss]]) or null\n"
    "  -c SQL, -f FILE  statements in the module's dialect, run in order in one session;\n"
    "                 a FILE holds one statement, or several separated by lines holding only \"/\"\n"
    "  --translate    print each statement as the engine would run it instead of running it\n"
    "  --create       create the host's database objects in an empty database; the role password\n"
    "                 comes from the environment variable KORVE_ROLE_PASSWORD (with --demo-data and\n"
    "                 no password one is generated and printed once)\n"
    "  --app-user     PostgreSQL: the application's login (demo rights; the server never logs its\n"
    "                 statements' parameters, the role password among them)\n"
    "  --upgrade      bring a database made by an earlier version up to the current schema, keeping\n"
    "                 its rows; prints each step applied\n"
    "\n"
    "Each result set is printed as tab-separated lines (labels, then rows; NULL as \\N), result sets\n"
    "separated by an empty line. On an error the engine's message goes to stderr and the exit code is 1.\n"
    "Secrets never go on the command line, where the process list shows them: the login's password\n"
    "comes from PGPASSWORD or ~/.pgpass (a URL with a password is refused), the role's from\n"
    "KORVE_ROLE_PASSWORD (-c with SET ROLE ... IDENTIFIED BY is refused; a -f FILE may hold it).\n";

namespace {

// The pattern checks only the shape; QDate and QTime then reject values such as 31/02/2024 or
// 25:00. Groups missing from the input convert to 0, so 05/03/2024 becomes 5 March at midnight and
// 05/03/2024 14:30 gets 0 seconds. Text that does not match yields an invalid date and so ends in
// the same error. The result is in local time.
QVariant parseDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    const QDate date = match.hasMatch()
        ? QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt())
        : QDate();
    const QTime time = match.hasMatch()
        ? QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt())
        : QTime();
    if (!date.isValid() || !time.isValid())
        throw UsageError(QStringLiteral("'%1' is not a date (dd/mm/yyyy[ hh:mm[:ss]])").arg(text));
    return QDateTime(date, time);
}

// Opened without text mode, so carriage returns may remain in the text; splitStatements removes
// them at line ends.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

// For "d=05/03/2024 10:30:date" the first '=' ends the name, which becomes D, and the last colon
// precedes a known type, leaving "05/03/2024 10:30" for parseDate. A text value that itself ends
// in a type name needs an explicit type: "k=a:int:text" keeps "a:int".
db::Param parseParam(const QString &argument)
{
    const qsizetype equals = argument.indexOf(u'=');
    // Refuses a missing '=' as well as one in first place, which would leave no name. Later '='
    // signs belong to the value: "a=b=c" gives A the value "b=c".
    if (equals <= 0)
        throw UsageError(QStringLiteral("A parameter is NAME=VALUE[:TYPE], not '%1'").arg(argument));
    db::Param param;
    param.name = argument.left(equals).trimmed().toUpper();
    QString value = argument.mid(equals + 1);
    QString type = QStringLiteral("text");
    const qsizetype colon = value.lastIndexOf(u':');
    static const QStringList types{QStringLiteral("text"), QStringLiteral("int"), QStringLiteral("float"),
                                   QStringLiteral("date"), QStringLiteral("null")};
    // A colon followed by something other than a type name belongs to the value ("10:30").
    if (colon >= 0 && types.contains(value.mid(colon + 1).toLower())) {
        type = value.mid(colon + 1).toLower();
        value.truncate(colon);
    }
    // Only the two number conversions can clear this; parseDate throws its own error, and text and
    // null cannot fail.
    bool ok = true;
    if (type == u"text") {
        param.type = db::DataType::Text;
        param.value = value;
    } else if (type == u"int") {
        param.type = db::DataType::Integer;
        // Empty text, stray characters and numbers beyond 64 bits all clear ok.
        param.value = value.trimmed().toLongLong(&ok);
    } else if (type == u"float") {
        param.type = db::DataType::Float;
        // A comma counts as the decimal sign, so "3,5" gives 3.5. It is not a thousands separator:
        // "1,234" gives 1.234, and "1,234.5" turns into "1.234.5" and is refused. The replacement
        // works on a copy, so the error message shows the text as typed.
        param.value = value.trimmed().replace(u',', u'.').toDouble(&ok);
    } else if (type == u"date") {
        param.type = db::DataType::DateTime;
        param.value = parseDate(value);
    } else {
        // Only null reaches this branch. No value is assigned, and text before the colon is
        // dropped, so "x=5:null" ignores the 5.
        param.type = db::DataType::Unknown;
    }
    if (!ok)
        throw UsageError(type == u"int" ? QStringLiteral("'%1' is not a whole number").arg(value)
                                        : QStringLiteral("'%1' is not a number").arg(value));
    return param;
}

// Only a line holding nothing but "/" separates; a slash within a line, as in "a / b", stays in
// the statement, and semicolons have no effect. The lines "A", "/", an empty line, "/", "B" give
// the two statements A and B.
QStringList splitStatements(const QString &text)
{
    QStringList statements;
    QStringList current;
    // Blankness is tested on a trimmed copy, but the statement is stored with its own spacing. The
    // lines are cleared even when the part was blank, or they would run into the next statement.
    const auto flush = [&] {
        const QString statement = current.join(u'\n');
        if (!statement.trimmed().isEmpty())
            statements << statement;
        current.clear();
    };
    for (const QString &line : text.split(u'\n')) {
        // trimmed also removes a carriage return, so the separator works in files with Windows
        // line ends.
        if (line.trimmed() == u"/")
            flush();
        else
            current << (line.endsWith(u'\r') ? line.chopped(1) : line);
    }
    // The last statement needs no "/" after it.
    flush();
    return statements;
}

Options parseOptions(const QStringList &arguments)
{
    Options options;
    // Searches the whole list before parsing, so the word counts even where it would be another
    // option's value.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        options.help = true;
        return options;
    }
    // Takes i by reference and moves it onto the value, so the loop does not read that value as an
    // option. The value is taken as it stands, even with a leading dash: "--user --role" sets the
    // user to "--role". The error names the option, because i has not moved yet.
    const auto valueOf = [&](qsizetype &i) {
        if (i + 1 >= arguments.size())
            throw UsageError(QStringLiteral("%1 needs a value").arg(arguments[i]));
        return arguments[++i];
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--database")
            options.database = valueOf(i);
        else if (arg == u"--user")
            options.user = valueOf(i);
        else if (arg == u"--param")
            options.params.push_back(parseParam(valueOf(i)));
        else if (arg == u"--translate")
            options.translate = true;
        else if (arg == u"--create")
            options.create = true;
        else if (arg == u"--upgrade")
            options.upgrade = true;
        else if (arg == u"--demo-data")
            options.demoData = true;
        else if (arg == u"--app-user")
            options.applicationUser = valueOf(i);
        else if (arg == u"--role")
            options.enableRole = true;
        else if (arg == u"-c") {
            const QString statement = valueOf(i);
            // Tested for -c only, since the text of a file does not appear in the process list.
            if (db::SecretStatement(statement).hasSecret())
                throw UsageError(QStringLiteral("-c carries a role password, which the process list would show; use "
                                                "--role with KORVE_ROLE_PASSWORD, or put the statement in a file (-f)"));
            options.statements << statement;
        }
        else if (arg == u"-f")
            options.statements << splitStatements(readFile(valueOf(i)));
        else
            throw UsageError(QStringLiteral("Unknown argument '%1'").arg(arg));
    }
    // The checks from here on run after the whole walk, so the order of the options does not
    // matter.
    if (options.database.isEmpty())
        throw UsageError(QStringLiteral("--database is required"));
    if (options.create && (!options.statements.isEmpty() || options.translate))
        throw UsageError(QStringLiteral("--create runs no statements"));
    if (options.upgrade && (options.create || !options.statements.isEmpty() || options.translate))
        throw UsageError(QStringLiteral("--upgrade runs alone"));
    // The role is enabled in an open session just before the statements, and none of these three
    // modes gets that far.
    if (options.enableRole && (options.create || options.upgrade || options.translate))
        throw UsageError(QStringLiteral("--role goes with statements to run"));
    if (!options.create && (options.demoData || !options.applicationUser.isEmpty()))
        throw UsageError(QStringLiteral("--demo-data and --app-user go with --create"));
    // --translate needs a statement too. A file with only blank parts adds none and ends here as
    // well.
    if (!options.create && !options.upgrade && options.statements.isEmpty())
        throw UsageError(QStringLiteral("Nothing to run: give -c SQL or -f FILE"));
    return options;
}

} // namespace visits::tools
