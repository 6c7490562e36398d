// Two server processes on one database, as behind a load balancer: players vote through both
// at once while a deadline passes, and the turn change happens once, with every vote counted once;
// writes through both stay exact, and a detail read on one while the other moves is of one moment.
#ifndef Q_MOC_RUN
#include "Db.h"
#include "Games.h"
#include "position/ShogiUtil.h"
#include <httplib.h>
#endif
#include "ServerProcess.h"
#include "TestDatabase.h"

#include <QTest>
#include <QUrlQuery>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QHash<QString, QString> parse(const std::string &body) {
    QHash<QString, QString> out;
    for (const auto &item : QUrlQuery(QString::fromStdString(body)).queryItems(QUrl::FullyDecoded))
        out.insert(item.first, item.second);
    return out;
}

QHash<QString, QString> post(int port, const std::string &path, const std::string &body) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30);
    auto res = c.Post(("/" + path).c_str(), body + "&game_id=3", "application/x-www-form-urlencoded");
    if (!res || res->status != 200)
        return {{QStringLiteral("error"), QStringLiteral("transport")}};
    return parse(res->body);
}

struct Voter {
    std::string key;
    long long id = 0;
};

} // namespace

class TestServerProcesses : public QObject {
    Q_OBJECT
private slots:
    void aDeadlineSeenByTwoServersPlaysOneMove_data() {
        QTest::addColumn<int>("round");
        for (int i = 1; i <= 3; ++i)
            QTest::addRow("round %d", i) << i;
    }

    void aDeadlineSeenByTwoServersPlaysOneMove() {
        TestDatabase database;
        const QStringList args{QStringLiteral("--quiet"), QStringLiteral("--no-demo"), QStringLiteral("--test-clock"),
                               QStringLiteral("--db"), QString::fromStdString(database.target())};
        ServerProcess a{args}, b{args};
        QVERIFY2(a.start(), qPrintable(a.error()));
        QVERIFY2(b.start(), qPrintable(b.error()));
        const int ports[2] = {a.port(), b.port()};

        long long gameId = 0;
        {
            zs::Db db(database.target());
            zs::NewGame g;
            g.title = "two servers";
            g.turnSeconds = 600;
            const auto now =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            zs::Transaction tx(db);
            gameId = zs::createGame(db, g, now);
            tx.commit();
        }
        const std::string game = "&game_type_id=" + std::to_string(gameId);

        // Each voter logs in, joins and votes through one server, then changes the vote
        // through the other: the change replaces the vote, it does not add one. (Fewer voters
        // than the guests one address may make.)
        constexpr int VOTERS = 18;
        std::vector<Voter> voters(VOTERS);
        for (int i = 0; i < VOTERS; ++i) {
            const int port = ports[i % 2];
            auto login = post(port, "logins/guestLogin", "session_key=");
            QVERIFY2(login.contains("key"), qPrintable(login.value("error")));
            voters[i] = {login["key"].toStdString(), login["userId"].toLongLong()};
            const std::string key = "session_key=" + voters[i].key;
            QVERIFY(!post(port, "games/participant", key + "&turn_code=1" + game).contains("error"));
            QVERIFY(!post(port, "games/vote", key + "&xyxyn=27260" + game).contains("error"));
        }
        std::vector<std::thread> pool;
        for (int i = 0; i < VOTERS; ++i)
            pool.emplace_back([&, i] {
                const std::string key = "session_key=" + voters[i].key;
                post(ports[(i + 1) % 2], "games/vote", key + "&xyxyn=" + (i % 3 == 0 ? "27260" : "77760") + game);
            });
        for (auto &t : pool)
            t.join();
        pool.clear();

        // Both clocks pass the deadline; then both servers are asked about the game at once.
        for (int port : ports)
            QVERIFY(!post(port, "tests/clock", "advance=600").contains("error"));
        std::atomic<int> failures{0};
        for (int i = 0; i < 16; ++i)
            pool.emplace_back([&, i] {
                const Voter &v = voters[static_cast<std::size_t>(i)];
                if (post(ports[i % 2], "games/gameDetail", "session_key=" + v.key + game).contains("error"))
                    ++failures;
            });
        for (auto &t : pool)
            t.join();
        QCOMPARE(failures.load(), 0);

        zs::Db db(database.target());
        QCOMPARE(db.queryInt("SELECT COUNT(*) FROM game_moves WHERE game_id = ?", gameId).value_or(-1), 1LL);
        QCOMPARE(db.queryInt("SELECT progress FROM games WHERE id = ?", gameId).value_or(-1), 1LL);
        // 12 of the 18 changed to 7六歩, the rest kept 2六歩.
        QCOMPARE(db.queryText("SELECT xyxyn FROM game_moves WHERE game_id = ?", gameId).value_or(""),
                 std::string("77760"));
        QCOMPARE(db.queryInt("SELECT votes FROM game_moves WHERE game_id = ?", gameId).value_or(-1), 12LL);
        QCOMPARE(db.queryInt("SELECT COUNT(*) FROM game_votes WHERE game_id = ? AND ply = 1", gameId).value_or(-1),
                 static_cast<long long>(VOTERS));
        for (const Voter &v : voters)
            QCOMPARE(db.queryInt("SELECT vote_cnt FROM users WHERE id = ?", v.id).value_or(-1), 1LL);
    }

    // Two servers take writes side by side with no lock of the whole database: users vote,
    // comment on one game and add records, two requests of each user at once, half through
    // each server. Comment numbers and record numbers come out unique and gap-free, every
    // record past the free ones is charged exactly once, and the one that finds too few coins
    // is refused.
    void concurrentWritesStayExact() {
        TestDatabase database;
        const QStringList args{QStringLiteral("--quiet"), QStringLiteral("--no-demo"), QStringLiteral("--db"),
                               QString::fromStdString(database.target())};
        ServerProcess a{args}, b{args};
        QVERIFY2(a.start(), qPrintable(a.error()));
        QVERIFY2(b.start(), qPrintable(b.error()));
        const int ports[2] = {a.port(), b.port()};

        long long gameId = 0;
        {
            zs::Db db(database.target());
            zs::NewGame g;
            g.title = "busy";
            g.turnSeconds = 86400;
            zs::Transaction tx(db);
            gameId = zs::createGame(db, g, std::time(nullptr));
            tx.commit();
        }
        const std::string game = "&game_type_id=" + std::to_string(gameId);
        constexpr int USERS = 8, ROUNDS = 6;
        std::vector<Voter> users(USERS);
        for (int i = 0; i < USERS; ++i) {
            auto login = post(ports[i % 2], "logins/guestLogin", "session_key=");
            QVERIFY2(login.contains("key"), qPrintable(login.value("error")));
            users[i] = {login["key"].toStdString(), login["userId"].toLongLong()};
            QVERIFY(!post(ports[i % 2], "games/participant", "session_key=" + users[i].key + "&turn_code=1" + game)
                         .contains("error"));
        }
        // Ten records are free; 15 coins pay for the eleventh, not the twelfth.
        zs::Db(database.target()).exec("UPDATE users SET coin = 15");

        std::atomic<int> refused{0}, failed{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < 2 * USERS; ++t)
            pool.emplace_back([&, t] {
                const std::string key = "session_key=" + users[static_cast<std::size_t>(t / 2)].key;
                for (int r = 0; r < ROUNDS; ++r) {
                    const int port = ports[(t + r) % 2];
                    const auto vote = post(port, "games/vote", key + "&xyxyn=" + (r % 2 ? "77760" : "27260") + game);
                    const auto comment = post(port, "comments/commentWrite",
                                              key + "&comment=c" + std::to_string(t) + "_" + std::to_string(r) + game);
                    const auto kifu = post(port, "kifus/addKifu", key);
                    failed += vote.contains("error") + comment.contains("error");
                    if (kifu.value("error") == "5")
                        ++refused;
                    else if (kifu.contains("error"))
                        ++failed;
                }
            });
        for (auto &th : pool)
            th.join();
        QCOMPARE(failed.load(), 0);
        // Twelve tries a user: eleven records, one refusal.
        QCOMPARE(refused.load(), USERS);

        zs::Db db(database.target());
        const long long comments = 2 * USERS * ROUNDS;
        QCOMPARE(db.queryInt("SELECT COUNT(DISTINCT display_id) FROM comments WHERE game_id = ?", gameId).value_or(-1),
                 comments);
        QCOMPARE(db.queryInt("SELECT MAX(display_id) FROM comments WHERE game_id = ?", gameId).value_or(-1), comments);
        QCOMPARE(db.queryInt("SELECT comment_count FROM games WHERE id = ?", gameId).value_or(-1), comments);
        for (const Voter &u : users) {
            QCOMPARE(db.queryInt("SELECT COUNT(DISTINCT user_kifu_id) FROM kifus WHERE user_id = ?", u.id).value_or(-1),
                     11LL);
            QCOMPARE(db.queryInt("SELECT MAX(user_kifu_id) FROM kifus WHERE user_id = ?", u.id).value_or(-1), 11LL);
            QCOMPARE(db.queryInt("SELECT coin FROM users WHERE id = ?", u.id).value_or(-1), 5LL);
            QCOMPARE(
                db.queryInt("SELECT COUNT(*) FROM coin_history WHERE user_id = ? AND delta = -10", u.id).value_or(-1),
                1LL);
            QCOMPARE(db.queryInt("SELECT vote_cnt FROM users WHERE id = ?", u.id).value_or(-1), 1LL);
            QCOMPARE(db.queryInt("SELECT COUNT(*) FROM game_votes WHERE game_id = ? AND user_id = ?", gameId, u.id)
                         .value_or(-1),
                     1LL);
        }
    }

    // A game detail is read in several statements; read on one server while the other plays
    // the turns, every answer must be of one moment: the position is the start with the
    // record's moves played, the move count and the side to move agree with the record.
    void aDetailReadWhileTheOtherServerMovesIsOfOneMoment() {
        TestDatabase database;
        const QStringList common{QStringLiteral("--quiet"), QStringLiteral("--no-demo"), QStringLiteral("--db"),
                                 QString::fromStdString(database.target())};
        // Only the mover's clock is moved on, so only the mover plays the turns.
        ServerProcess mover{common + QStringList{QStringLiteral("--test-clock")}}, reader{common};
        QVERIFY2(mover.start(), qPrintable(mover.error()));
        QVERIFY2(reader.start(), qPrintable(reader.error()));

        constexpr int TURN_SECONDS = 600;
        long long gameId = 0;
        {
            zs::Db db(database.target());
            zs::NewGame g;
            g.title = "moving";
            g.turnSeconds = TURN_SECONDS;
            zs::Transaction tx(db);
            gameId = zs::createGame(db, g, std::time(nullptr));
            tx.commit();
        }
        const std::string game = "&game_type_id=" + std::to_string(gameId);
        std::string keys[2];
        for (int side = 0; side < 2; ++side) {
            auto login = post(mover.port(), "logins/guestLogin", "session_key=");
            QVERIFY2(login.contains("key"), qPrintable(login.value("error")));
            keys[side] = "session_key=" + login["key"].toStdString();
            QVERIFY(
                !post(mover.port(), "games/participant", keys[side] + "&turn_code=" + std::to_string(side + 1) + game)
                     .contains("error"));
        }
        const std::string readerKey =
            "session_key=" + post(reader.port(), "logins/guestLogin", "session_key=")["key"].toStdString();

        // Two pawn moves, then the kings step out and back: a legal game of any length.
        std::vector<std::string> moves{"77760", "33340"};
        for (int i = 0; i < 12; ++i)
            moves.insert(moves.end(), {"59480", "51620", "48590", "62510"});

        std::atomic<bool> moving{true};
        std::atomic<int> reads{0}, torn{0}, failed{0};
        QString firstTorn;
        std::mutex tornLock;
        std::vector<std::thread> readers;
        for (int r = 0; r < 4; ++r)
            readers.emplace_back([&] {
                // Bounded by the mover's fixed number of moves; the cap is only a backstop.
                for (int i = 0; i < 20000 && moving; ++i) {
                    const auto d = post(reader.port(), "games/gameDetail", readerKey + game);
                    if (d.contains("error")) {
                        ++failed;
                        continue;
                    }
                    ++reads;
                    std::string position = d["fcsv"].toStdString();
                    int turn = ShogiConst::TURN_CODE_SENTE, played = 0;
                    for (const QString &code : d["kcsv"].split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
                        position = ShogiUtil::getCsv(position, code.toStdString(), turn);
                        turn = turn == ShogiConst::TURN_CODE_SENTE ? ShogiConst::TURN_CODE_GOTE
                                                                   : ShogiConst::TURN_CODE_SENTE;
                        ++played;
                    }
                    if (position != d["csv"].toStdString() || d["pr"].toInt() != played || d["tc"].toInt() != turn) {
                        std::lock_guard lock(tornLock);
                        if (torn++ == 0)
                            firstTorn = QStringLiteral("pr %1 tc %2 with %3 moves in the record")
                                            .arg(d["pr"], d["tc"])
                                            .arg(played);
                    }
                }
            });
        int played = 0;
        for (std::size_t m = 0; m < moves.size(); ++m) {
            const auto vote = post(mover.port(), "games/vote", keys[m % 2] + "&xyxyn=" + moves[m] + game);
            if (vote.contains("error"))
                break;
            post(mover.port(), "tests/clock", "advance=" + std::to_string(TURN_SECONDS));
            // The next request on the mover plays the turn whose deadline passed.
            if (post(mover.port(), "games/gameDetail", keys[0] + game)["pr"].toInt() != static_cast<int>(m + 1))
                break;
            ++played;
        }
        moving = false;
        for (auto &t : readers)
            t.join();
        QCOMPARE(played, static_cast<int>(moves.size()));
        QCOMPARE(failed.load(), 0);
        QVERIFY(reads.load() > 0);
        QVERIFY2(torn.load() == 0, qPrintable(QStringLiteral("%1 of %2 reads mixed two moments, first: %3")
                                                  .arg(torn.load())
                                                  .arg(reads.load())
                                                  .arg(firstTorn)));
    }

    // The limits on logins hold for the community, not per server: the guests an address may
    // make, and the delay after wrong passwords, whichever server the tries reach.
    void loginLimitsAreShared() {
        TestDatabase database;
        const QStringList args{QStringLiteral("--quiet"), QStringLiteral("--no-demo"), QStringLiteral("--db"),
                               QString::fromStdString(database.target())};
        ServerProcess a{args}, b{args};
        QVERIFY2(a.start(), qPrintable(a.error()));
        QVERIFY2(b.start(), qPrintable(b.error()));
        const int ports[2] = {a.port(), b.port()};

        int made = 0;
        for (int i = 0; i < 30; ++i)
            made += post(ports[i % 2], "logins/guestLogin", "session_key=").contains("key") ? 1 : 0;
        QCOMPARE(made, 20);

        zs::Db(database.target()).exec("DELETE FROM login_guests");
        QVERIFY(post(ports[0], "logins/yesLogin", "name=taro&password=right").contains("key"));
        // Sent at once, half through each server: none of the misses is lost to another.
        std::atomic<int> refused{0};
        std::vector<std::thread> tries;
        for (int i = 0; i < 4; ++i)
            tries.emplace_back([&, i] {
                if (post(ports[i % 2], "logins/newLogin", "name=taro&password=wrong").value("lc") == "3")
                    ++refused;
            });
        for (auto &t : tries)
            t.join();
        QCOMPARE(refused.load(), 4);
        // Four misses through the two servers are four misses of the name from this address.
        QCOMPARE(zs::Db(database.target())
                     .queryInt("SELECT count FROM login_misses WHERE kind = 1 AND subject = '127.0.0.1 taro'")
                     .value_or(-1),
                 4LL);
    }
};

QTEST_GUILESS_MAIN(TestServerProcesses)
#include "test_server_processes.moc"
