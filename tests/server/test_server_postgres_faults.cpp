// The server on PostgreSQL through the ordinary faults of a database: a restart, a peer that
// holds a row lock and stops, a database that stops answering. Every request is answered well
// within the client's 9.5 s time-out, and none fails once the database is back. Each test runs
// on a cluster of its own (the shared one is not to be restarted under the other tests).
#ifndef Q_MOC_RUN
#include "FormCodec.h"
#include "Games.h"
#include "Server.h"
#endif

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto CLIENT_TIMEOUT = std::chrono::milliseconds(9500);

class Cluster {
public:
    Cluster() { ok_ = script("start"); }
    ~Cluster() { script("stop"); }
    bool ok() const { return ok_; }
    bool script(const char *verb) {
        return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(ZAVONI_PG_SCRIPT), QString::fromLatin1(verb),
                                                          dir_.filePath(QStringLiteral("pg"))}) == 0;
    }
    std::string uri() {
        std::ifstream in(dir_.filePath(QStringLiteral("pg/uri")).toStdString());
        std::string line;
        std::getline(in, line);
        return line + "/postgres";
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

struct Community {
    Community(const std::string &target, zs::StorageLimits limits) {
        zs::ServerOptions o;
        o.dbPath = target;
        o.demoData = false;
        o.storage = limits;
        server = std::make_unique<zs::CommunityServer>(o);
        auto login = ask("logins/guestLogin", "session_key=");
        session = "session_key=" + login["key"];
        auto db = server->storage().acquire();
        zs::Transaction tx(*db);
        zs::NewGame g;
        g.title = "faults";
        g.turnSeconds = 86400;
        game = zs::createGame(*db, g, std::time(nullptr));
        tx.commit();
        gameForm = "&game_type_id=" + std::to_string(game);
        ask("games/participant", session + "&turn_code=1" + gameForm);
    }
    zs::Fields ask(const std::string &path, const std::string &form) {
        long long user = 0;
        int error = 0;
        return zs::parseForm(server->answer(path, form + "&game_id=3", &user, &error)).value_or(zs::Fields{});
    }
    // Requests from `threads` at once, each `rounds` times a vote and a detail; the failed ones.
    int burst(int threads, int rounds) {
        std::atomic<int> failed{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (int r = 0; r < rounds; ++r)
                    for (const auto &a : {ask("games/vote", session + "&xyxyn=77760" + gameForm),
                                          ask("games/gameDetail", session + gameForm)})
                        if (a.count("error")) {
                            ++failed;
                            qWarning("%s", a.count("msg") ? a.at("msg").c_str() : "?");
                        }
            });
        for (auto &th : pool)
            th.join();
        return failed.load();
    }
    std::unique_ptr<zs::CommunityServer> server;
    std::string session, gameForm;
    long long game = 0;
};

} // namespace

class TestServerPostgresFaults : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (qEnvironmentVariableIsEmpty("ZAVONI_TEST_POSTGRES"))
            QSKIP("PostgreSQL runs only");
    }

    // Every pooled connection dies with the restart; none of them fails a request after it.
    void aRestartFailsNoRequest() {
        Cluster cluster;
        QVERIFY(cluster.ok());
        Community c(cluster.uri(), {});
        QCOMPARE(c.burst(12, 4), 0); // a pool of a dozen connections
        QVERIFY(cluster.script("restart"));
        QCOMPARE(c.burst(12, 4), 0);
    }

    // A peer that took the game's row lock and stopped: the vote waits the lock time-out, not
    // for ever, and goes through once the peer is gone.
    void aFrozenPeerHoldsNoWriteForLong() {
        Cluster cluster;
        QVERIFY(cluster.ok());
        zs::StorageLimits limits;
        limits.lockMs = 300;
        Community c(cluster.uri(), limits);
        zs::Db peer(cluster.uri());
        peer.exec("BEGIN");
        peer.queryInt("SELECT 1 FROM games WHERE id = ? FOR UPDATE", c.game);
        const auto start = SteadyClock::now();
        const auto vote = c.ask("games/vote", c.session + "&xyxyn=77760" + c.gameForm);
        QVERIFY(SteadyClock::now() - start < CLIENT_TIMEOUT);
        QCOMPARE(vote.count("error") ? vote.at("error") : std::string(), std::string("2"));
        QVERIFY(!c.ask("games/gameDetail", c.session + c.gameForm).count("error")); // reads pass the lock
        peer.exec("ROLLBACK");
        QCOMPARE(c.burst(4, 2), 0);
    }

    // A database that stops answering: each request is answered with error 2 within the
    // client's time-out; once it answers again, so do the requests.
    void aFrozenDatabaseIsAnsweredInTime() {
        Cluster cluster;
        QVERIFY(cluster.ok());
        zs::StorageLimits limits;
        limits.answerMs = 400;
        limits.checkMs = 200;
        limits.connectSeconds = 1;
        Community c(cluster.uri(), limits);
        QCOMPARE(c.burst(4, 2), 0);
        QVERIFY(cluster.script("freeze"));
        std::atomic<int> late{0}, answered{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < 4; ++t)
            pool.emplace_back([&] {
                const auto start = SteadyClock::now();
                const auto a = c.ask("games/vote", c.session + "&xyxyn=77760" + c.gameForm);
                if (SteadyClock::now() - start >= CLIENT_TIMEOUT)
                    ++late;
                if (a.count("error") && a.at("error") == "2")
                    ++answered;
            });
        for (auto &th : pool)
            th.join();
        QVERIFY(cluster.script("thaw"));
        QCOMPARE(late.load(), 0);
        QCOMPARE(answered.load(), 4);
        QCOMPARE(c.burst(4, 3), 0);
    }
};

QTEST_GUILESS_MAIN(TestServerPostgresFaults)
#include "test_server_postgres_faults.moc"
