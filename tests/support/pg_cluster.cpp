/*
 * Runs a private PostgreSQL server for the test process. Construction finds the server programs,
 * creates a temporary folder, starts a watchdog, runs initdb and then starts the server through
 * pg_ctl. The folder holds the data, the log and the unix socket, so its path serves both as the
 * address in connection parameters and as the thing to clean up. Each server command is wrapped
 * for the postgres OS user when the tests run as root. The destructor and a failed construction
 * share one clean-up, and the watchdog covers a process that dies before reaching it.
 */
#include "support/pg_cluster.h"

#include <libpq-fe.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace visits::test {

namespace {

const char *const serverUser = "postgres";

// The status is the exit code, or -1 when the program was ended by a signal.
struct Outcome {
    int status = -1;
    std::string output;
};

bool runningAsRoot() { return geteuid() == 0; }

std::string shellQuote(const std::string &text)
{
    // Inside single quotes the shell leaves all else alone, so only the quote itself needs care:
    // it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs a program and collects what it writes to stdout and stderr.
Outcome run(const std::vector<std::string> &argv, const std::string &workDir)
{
    // Built before the fork, since allocating memory in the child is not async-signal-safe. The
    // pointers refer to the strings in argv, which must stay unchanged until exec.
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    int out[2];
    // Both ends close on exec, but the copies dup2 makes on 1 and 2 do not carry that flag, so the
    // program keeps its output and nothing else of the pipe.
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("Cannot create a pipe to run " + argv.front());
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("Cannot start " + argv.front());
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        if (!workDir.empty() && chdir(workDir.c_str()) != 0)
            _exit(126);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(out[1]);
    Outcome outcome;
    char buffer[4096];
    // Reads to the end before waiting for the child: waiting first could block both sides once the
    // pipe is full.
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            outcome.output.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // 127 means the program could not be executed and 126 that the working folder could not be
    // entered.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool isExecutable(const fs::path &path) { return access(path.c_str(), X_OK) == 0; }

// Searches PATH in order, then the extra folders, and returns an empty string when nothing
// executable has that name.
std::string findProgram(const std::string &name, const std::vector<std::string> &extraDirs = {})
{
    std::vector<std::string> dirs;
    if (const char *path = std::getenv("PATH")) {
        std::stringstream list(path);
        for (std::string dir; std::getline(list, dir, ':');)
            if (!dir.empty())
                dirs.push_back(dir);
    }
    dirs.insert(dirs.end(), extraDirs.begin(), extraDirs.end());
    for (const std::string &dir : dirs)
        if (isExecutable(fs::path(dir) / name))
            return (fs::path(dir) / name).string();
    return {};
}

// "15" < "16", "9.6" < "10": compares the dotted numbers of two versions.
bool olderVersion(const std::string &a, const std::string &b)
{
    auto numbers = [](const std::string &v) {
        std::vector<int> parts;
        std::stringstream s(v);
        for (std::string part; std::getline(s, part, '.');)
            parts.push_back(std::atoi(part.c_str()));
        return parts;
    };
    // Vectors compare element by element, so {9, 6} is before {10}, and {15} is before {15, 1}
    // because a prefix counts as smaller. As text, "9.6" would come after "10".
    return numbers(a) < numbers(b);
}

// The folder of initdb and pg_ctl: the newest installed server, else PATH.
std::string findServerBinaries()
{
    std::string best, bestVersion;
    std::error_code ec;
    // With the error code a missing folder gives an empty loop instead of an exception, and the
    // search goes on in PATH.
    for (const auto &entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (!isExecutable(bin / "initdb") || !isExecutable(bin / "pg_ctl"))
            continue;
        const std::string version = entry.path().filename().string();
        if (best.empty() || olderVersion(bestVersion, version)) {
            best = bin.string();
            bestVersion = version;
        }
    }
    if (!best.empty())
        return best;
    const std::string initdb = findProgram("initdb");
    if (!initdb.empty() && isExecutable(fs::path(initdb).parent_path() / "pg_ctl"))
        return fs::path(initdb).parent_path().string();
    throw std::runtime_error("PostgreSQL server programs (initdb, pg_ctl) are not installed");
}

// The server refuses to run as root: then every server program runs as the
// postgres OS user.
std::vector<std::string> asServerUser(std::vector<std::string> argv)
{
    // The prefix is added only for root; any other user runs the command unchanged.
    if (!runningAsRoot())
        return argv;
    const std::string runuser = findProgram("runuser", {"/usr/sbin", "/sbin"});
    if (!runuser.empty()) {
        argv.insert(argv.begin(), {runuser, "-u", serverUser, "--"});
        return argv;
    }
    // su takes the command as one string for a shell, so each argument is quoted to arrive as it
    // was given.
    std::string command;
    for (const std::string &a : argv)
        command += (command.empty() ? "" : " ") + shellQuote(a);
    return {findProgram("su", {"/usr/bin", "/bin"}), serverUser, "-s", "/bin/sh", "-c", command};
}

// Binds to port 0 on the loopback address so that the kernel picks an unused port, then reads back
// which one. The port is released again on return; 0 means that none could be found.
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A value of a libpq connection string, quoted.
std::string connValue(const std::string &value)
{
    // Quotes and backslashes get a backslash in front: a'b becomes 'a\'b'.
    std::string quoted = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

} // namespace

PgCluster &PgCluster::instance()
{
    // Built on the first call only. If the constructor throws, the next call tries again from the
    // start.
    static PgCluster cluster;
    return cluster;
}

PgCluster::PgCluster()
{
    try {
        initialise();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the folder, the
        // server and the pipe are given up here.
        stop();
        throw;
    }
}

PgCluster::~PgCluster() { stop(); }

void PgCluster::initialise()
{
    binDir_ = findServerBinaries();

    fs::path base = fs::temp_directory_path();
    // A unix socket path must stay short (about 100 bytes).
    if (base.string().size() > 60)
        base = "/tmp";
    std::string pattern = (base / "visits-pg-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot create a temporary folder under " + base.string());
    folder_ = pattern;
    dataDir_ = (fs::path(folder_) / "data").string();
    // Started before initdb so that a crash during the set-up is cleaned up too. It needs binDir_,
    // folder_ and dataDir_ to be set already.
    startWatchdog();

    if (runningAsRoot()) {
        const passwd *user = getpwnam(serverUser);
        if (!user)
            throw std::runtime_error("The OS user 'postgres' is missing; the server cannot run as root");
        // mkdtemp gives access to the owner alone, here root, so the postgres user could not enter
        // the folder without this.
        if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("Cannot hand " + folder_ + " to the OS user 'postgres'");
    }

    const Outcome init = run(asServerUser({binDir_ + "/initdb", "-D", dataDir_, "-A", "trust", "-U", serverUser,
                                           "--no-sync", "-E", "UTF8", "--locale=C"}),
                             folder_);
    if (init.status != 0)
        throw std::runtime_error("initdb failed:\n" + init.output);
    startServer();
}

// Tries one port and records it in port_ only on success. On failure the output is appended to
// failure, so the caller can report several attempts together.
bool PgCluster::startOnPort(int port, std::string &failure)
{
    const std::string log = (fs::path(folder_) / "server.log").string();
    // pg_ctl passes these options through a shell, hence the quoted folder. The empty
    // listen_addresses turns TCP off, and the port then only distinguishes the socket's name. The
    // last three settings give up durability for speed.
    const std::string options = "-k " + shellQuote(folder_) + " -c listen_addresses='' -p " + std::to_string(port)
        + " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    const Outcome start = run(
        asServerUser({binDir_ + "/pg_ctl", "-D", dataDir_, "-l", log, "-w", "-t", "120", "-o", options, "start"}),
        folder_);
    if (start.status == 0) {
        port_ = port;
        return true;
    }
    failure += start.output;
    // A server that did not come up in time may still be starting.
    run(asServerUser({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "immediate", "-w", "stop"}), folder_);
    return false;
}

void PgCluster::startServer()
{
    const std::string log = (fs::path(folder_) / "server.log").string();
    std::string failures;
    for (int attempt = 0; attempt < 5; ++attempt) {
        int port = freePort();
        // Without a port from the kernel one is derived from the process id: 45678 gives 25678 on
        // the first attempt and 25679 on the second.
        if (port == 0)
            port = 20000 + int(getpid() % 20000) + attempt;
        if (startOnPort(port, failures))
            return;
    }
    throw std::runtime_error("pg_ctl could not start the server:\n" + failures + "\nServer log:\n" + readFile(log));
}

QString PgCluster::serverLog() const
{
    return QString::fromStdString(readFile((fs::path(folder_) / "server.log").string()));
}

void PgCluster::serverDown()
{
    // A fast shutdown cuts every connection as a crash would, but writes what
    // was committed first: this cluster runs without fsync, so an immediate
    // stop could lose committed work that a real server keeps.
    const Outcome stop = run(asServerUser({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "fast", "-w", "stop"}), folder_);
    if (stop.status != 0)
        throw std::runtime_error("pg_ctl could not stop the server:\n" + stop.output);
}

void PgCluster::serverUp()
{
    // The socket lives in the cluster's own folder, so its port cannot be taken by another cluster.
    std::string failure;
    // port_ still holds the last port that worked, so the connection parameters handed out earlier
    // stay valid.
    if (!startOnPort(port_, failure))
        throw std::runtime_error("pg_ctl could not start the server again:\n" + failure);
}

// A child process that outlives a crash of this one: it blocks reading a
// pipe only this process holds open, and when the pipe closes (normal exit or
// a crash) it stops the server and removes the folder if they still exist.
void PgCluster::startWatchdog()
{
    int fds[2];
    // Without a pipe or a child process the cluster still works; only the clean-up after a crash
    // is lost.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    // After the script, "pg-watchdog" becomes $0 and the folder $1. The shift leaves the stop
    // command in "$@", passed on word by word without further quoting.
    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     "read line; f=$1; shift; if [ -d \"$f\" ]; then \"$@\"; rm -rf \"$f\"; fi",
                                     "pg-watchdog", folder_};
    for (std::string &a : asServerUser({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "immediate", "-w", "stop"}))
        argv.push_back(std::move(a));
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        setsid(); // not killed with the test's process group on Ctrl-C
        const int devNull = open("/dev/null", O_RDWR);
        // The read end becomes the script's standard input. The child's copy of the write end
        // closes on exec; if it stayed open, the script would be holding its own pipe and read
        // would never end.
        dup2(fds[0], 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[0]);
    if (pid < 0) {
        close(fds[1]);
        return;
    }
    // Kept open for as long as the cluster lives, since closing it is the signal to the watchdog.
    watchdogPipe_ = fds[1];
}

// Can run more than once, because each part resets its member when done. The folder goes before
// the pipe is closed, so the watchdog normally wakes to find nothing left to do.
void PgCluster::stop() noexcept
{
    if (!folder_.empty()) {
        try {
            // The server keeps this file in its data folder while it runs, so a cluster that never
            // started skips the stop.
            if (fs::exists(fs::path(dataDir_) / "postmaster.pid"))
                run(asServerUser({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "immediate", "-w", "stop"}), folder_);
        } catch (...) {
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
        folder_.clear();
    }
    if (watchdogPipe_ >= 0) {
        close(watchdogPipe_);
        watchdogPipe_ = -1;
    }
}

db::ConnectionParams PgCluster::params(const QString &database) const
{
    db::ConnectionParams params;
    // libpq takes a host that begins with a slash as the folder of a unix socket.
    params.insert(QStringLiteral("SERVER NAME"), QString::fromStdString(folder_));
    params.insert(QStringLiteral("PORT"), QString::number(port_));
    params.insert(QStringLiteral("DATABASE NAME"), database);
    params.insert(QStringLiteral("USER NAME"), QString::fromLatin1(serverUser));
    return params;
}

std::string PgCluster::conninfo(const QString &database) const
{
    return "host=" + connValue(folder_) + " port=" + std::to_string(port_) + " dbname="
        + connValue(database.toStdString()) + " user=" + connValue(serverUser);
}

void PgCluster::adminExec(const std::string &statement) const
{
    PGconn *conn = PQconnectdb(conninfo(QStringLiteral("postgres")).c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The text belongs to the connection and must be copied before PQfinish frees it.
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("Cannot connect to the test cluster: " + message);
    }
    PGresult *result = PQexec(conn, statement.c_str());
    // Only statements that return no rows count as successful here; a SELECT would be reported as
    // an error.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = ok ? std::string() : PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(statement + ": " + message);
}

QString PgCluster::createDatabase()
{
    // The counter makes the name unique within the process: process 4321 gets visits_4321_1, then
    // visits_4321_2.
    const std::string name = "visits_" + std::to_string(getpid()) + "_" + std::to_string(++serial_);
    // template0 holds nothing added locally and allows the encoding to be chosen.
    adminExec("CREATE DATABASE \"" + name + "\" TEMPLATE template0 ENCODING 'UTF8'");
    return QString::fromStdString(name);
}

void PgCluster::dropDatabase(const QString &name)
{
    // A double quote inside the name is doubled, so a"b becomes "a""b"; the closing quote is added
    // with the statement below.
    std::string quoted = "\"";
    for (char c : name.toStdString())
        quoted += (c == '"') ? std::string("\"\"") : std::string(1, c);
    adminExec("DROP DATABASE IF EXISTS " + quoted + "\" WITH (FORCE)");
}

} // namespace visits::test
