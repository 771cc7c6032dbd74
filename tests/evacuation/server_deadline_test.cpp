// A network that stops answering while the server is up (PostgreSQL): the
// connection's bytes still go out and are taken, but nothing comes back, as
// behind a cable cut past the switch. The roll call opens from this
// workstation's copy within its deadline, closing it keeps it here at once,
// and once the network answers again it reaches the server.
#include "evacuation/connection.h"
#include "evacuation/database_identity.h"
#include "evacuation/local_copy.h"
#include "evacuation/server_or_copy.h"
#include "evacuation/synchronisation.h"
#include "evacuation_fixture.h"
#include "support/pg_cluster.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <atomic>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace visits::test {
namespace {

using namespace evacuation;

// A loopback listener in front of the cluster's socket. While silent it
// accepts what the client sends and keeps it, and sends nothing back; when
// it speaks again the kept bytes go on and the answers come back. A silence
// ends by itself after `longest`, so that a module without a deadline makes
// this test slow and failed, never stuck.
class SilentLink {
public:
    SilentLink(const std::string &upstreamSocket, std::chrono::seconds longest)
        : upstream_(upstreamSocket), longest_(longest)
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr *>(&address), size) != 0 || listen(listener_, 1) != 0
            || getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            throw std::runtime_error("the loopback listener could not start");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~SilentLink()
    {
        stop_ = true;
        thread_.join();
        for (int fd : {listener_, client_, server_})
            if (fd >= 0)
                close(fd);
    }
    int port() const { return port_; }
    void silence() { silentSince_ = std::chrono::steady_clock::now().time_since_epoch().count(); }
    void speak() { silentSince_ = 0; }

private:
    bool silent() const
    {
        const auto since = silentSince_.load();
        if (since == 0)
            return false;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::chrono::steady_clock::duration(now - since) < longest_;
    }

    void serve()
    {
        pollfd accepting{listener_, POLLIN, 0};
        while (!stop_ && poll(&accepting, 1, 50) <= 0) {
        }
        if (stop_)
            return;
        client_ = accept(listener_, nullptr, nullptr);
        server_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", upstream_.c_str());
        if (connect(server_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            return;
        std::string kept; // what the client sent during a silence
        char buffer[65536];
        while (!stop_) {
            pollfd ends[2] = {{client_, POLLIN, 0}, {server_, short(silent() ? 0 : POLLIN), 0}};
            if (poll(ends, 2, 50) < 0)
                return;
            if (ends[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(client_, buffer, sizeof buffer);
                if (n <= 0)
                    return;
                kept.append(buffer, std::size_t(n));
            }
            if (!silent() && !kept.empty()) {
                if (write(server_, kept.data(), kept.size()) != ssize_t(kept.size()))
                    return;
                kept.clear();
            }
            if (ends[1].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(server_, buffer, sizeof buffer);
                if (n <= 0 || write(client_, buffer, std::size_t(n)) != n)
                    return;
            }
        }
    }

    std::string upstream_;
    std::chrono::seconds longest_;
    int listener_ = -1, client_ = -1, server_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::chrono::steady_clock::rep> silentSince_{0};
    std::thread thread_;
};

class SilentNetwork : public EvacuationTest<PostgresEngine> {
protected:
    void SetUp() override
    {
        EvacuationTest<PostgresEngine>::SetUp();
        visita({1, QStringLiteral("ANA LIMA"), {}, {}, dia(0, 8)});
        visita({2, QStringLiteral("BRUNO COSTA"), {}, {}, dia(1, 17)});
        const db::ConnectionParams params = PgCluster::instance().params(engine.database);
        link = std::make_unique<SilentLink>(
            (params.value(QStringLiteral("SERVER NAME")) + QStringLiteral("/.s.PGSQL.") + params.value(QStringLiteral("PORT")))
                .toStdString(),
            std::chrono::seconds(30));
        const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(link->port()) + " dbname="
            + params.value(QStringLiteral("DATABASE NAME")).toStdString() + " user="
            + params.value(QStringLiteral("USER NAME")).toStdString() + " sslmode=disable gssencmode=disable";
        host = PQconnectdb(conninfo.c_str());
        ASSERT_EQ(PQstatus(host), CONNECTION_OK) << PQerrorMessage(host);
        db->close();
        db->adopt(db::Engine::PostgreSQL, host); // the host's connection, handed over
    }
    void TearDown() override
    {
        link->speak();
        db.reset();
        PQfinish(host);
        link.reset();
        EvacuationTest<PostgresEngine>::TearDown();
    }

    std::unique_ptr<SilentLink> link;
    PGconn *host = nullptr;
};

TEST_F(SilentNetwork, TheRollCallOpensFromTheCopyWithinItsDeadlineAndIsKeptUntilTheNetworkAnswers)
{
    ASSERT_TRUE(AtualizaCopiaLocal()) << ultimaFalhaCopiaLocal().toStdString(); // the register searched
    const QString identidade = identidadeDaBase(*db);

    link->silence();
    QElapsedTimer clock;
    clock.start();
    Abertura abertura = abreChamada();
    EXPECT_LT(clock.elapsed(), prazoDoServidorMs + 2000) << "opened within a few seconds";
    EXPECT_TRUE(abertura.evento.copiaLocal);
    EXPECT_EQ(abertura.evento.pessoas.size(), 2u);
    EXPECT_FALSE(abertura.motivo.isEmpty());

    abertura.evento.fim = abertura.evento.inicio.addSecs(600);
    clock.restart();
    const Guarda guarda = guardaChamada(abertura.evento, identidade);
    EXPECT_LT(clock.elapsed(), prazoDoServidorMs + 2000) << "closing does not wait for the network either";
    EXPECT_FALSE(guarda.noServidor);
    EXPECT_FALSE(guarda.recusada) << "a silent network is no refusal";
    EXPECT_EQ(CopiaLocal(identidade).situacao().aguardando, 1);

    link->speak();
    EXPECT_EQ(EnviaEventosPendentes(), 1);
    EXPECT_EQ(count(QStringLiteral("KORVE_PEC.EVACUACAO")), 1);
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
} // namespace visits::test
