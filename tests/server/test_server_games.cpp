// The vote games of the reference server over real HTTP: joining, voting, the turn change at
// the deadline, the end by king capture, give-up, paging, the demo games and random bodies.
#ifndef Q_MOC_RUN
#include "GameFixture.h"
#include "MoveCheck.h"
#include "position/ShogiUtil.h"
#endif

#include <QRandomGenerator>
#include <QTest>

namespace {

const QStringList kDetailKeys = {"id", "tt", "dt", "cc", "vc",  "csv", "fcsv", "kcsv", "rt",  "uh",  "tc", "ut",
                                 "hc", "ff", "st", "pr", "beg", "sen", "yam",  "cd1",  "cd2", "cd3", "cd4"};
const QStringList kJoinKeys = {"id", "ut", "tc", "rt", "dt", "vt", "vc", "cc", "cd1", "cd2", "cd3", "cd4"};
const QStringList kResultKeys = {"gid", "rc", "vc", "tc", "gr", "cm", "mvp", "fst", "beg", "sen", "yam"};

// A short game that sente wins by taking the king with a promoted bishop.
const QStringList kKingHunt = {"77760", "53540", "88331", "93940", "33420", "94950", "42510"};

std::string after(const QStringList &moves) {
    std::string csv = ShogiConst::DEFAULT_CSV;
    for (qsizetype i = 0; i < moves.size(); ++i)
        csv = ShogiUtil::getCsv(csv, moves[i].toStdString(), i % 2 == 0 ? 1 : 2);
    return csv;
}

} // namespace

class TestServerGames : public QObject {
    Q_OBJECT
private slots:
    void joiningASide() {
        GameFixture f;
        const long long g = f.game(6);
        Player a = f.player(), b = f.player();

        Reply before = f.detail(a, g);
        for (const QString &k : kDetailKeys)
            QVERIFY2(before.has(k), qPrintable(k));
        QCOMPARE(before["ut"], QString("0"));
        QCOMPARE(before["tc"], QString("1"));
        QCOMPARE(before["st"], QString("0"));
        QCOMPARE(before["ff"], QString("0"));
        QCOMPARE(before["pr"], QString("0"));
        QCOMPARE(before["hc"], QString("99999"));
        QCOMPARE(before["rt"], QString("60"));
        QCOMPARE(before["csv"], QString(ShogiConst::DEFAULT_CSV));
        QCOMPARE(before.text("tt"), QStringLiteral("テスト対局 1"));
        QVERIFY(!before.text("dt").isEmpty());

        Reply joined = f.join(a, g, 1);
        for (const QString &k : kJoinKeys)
            QVERIFY2(joined.has(k), qPrintable(k));
        QCOMPARE(joined["id"], QString::number(g));
        QCOMPARE(joined["ut"], QString("1"));
        QCOMPARE(f.detail(a, g)["ut"], QString("1"));

        // The same side again is no second seat; the other side is refused.
        QVERIFY(!f.join(a, g, 1).has("error"));
        QCOMPARE(f.join(a, g, 2)["error"], QString("5"));
        QCOMPARE(f.join(b, g, 2)["ut"], QString("2"));
        Reply list = f.list("games/gameList", a, 1);
        QCOMPARE(list["id1"], QString::number(g));
        QCOMPARE(list["uc1"], QString("2"));
        QCOMPARE(list["pf1"], QString("1"));
        QCOMPARE(f.detail(a, g)["ut"], QString("1"));
    }

    void joiningFollowsTheClassLock_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("gameClass");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("class 6 user, class 6 game") << 1500 << 6 << true;
        QTest::newRow("class 6 user, class 5 game") << 1500 << 5 << false;
        QTest::newRow("class 4 user, class 5 game") << 1600 << 5 << true;
        QTest::newRow("class 4 user, class 4 game") << 1600 << 4 << true;
        QTest::newRow("class 4 user, class 2 game") << 1600 << 2 << false;
        QTest::newRow("class 1 user, class 1 game") << 1950 << 1 << true;
    }
    void joiningFollowsTheClassLock() {
        QFETCH(int, rate);
        QFETCH(int, gameClass);
        QFETCH(bool, allowed);
        GameFixture f;
        const long long g = f.game(gameClass);
        Player p = f.player();
        f.setRate(p, rate);
        Reply r = f.join(p, g, 2);
        QCOMPARE(r.has("error"), !allowed);
        if (!allowed)
            QCOMPARE(r["error"], QString("5"));
    }

    void votesAreCheckedAndReplaced() {
        GameFixture f;
        const long long g = f.game();
        Player sente = f.player(), gote = f.player(), outsider = f.player();
        f.join(sente, g, 1);
        f.join(gote, g, 2);

        QCOMPARE(f.vote(outsider, g, "77760")["error"], QString("5")); // not joined
        QCOMPARE(f.vote(gote, g, "33340")["error"], QString("5"));     // not gote's move
        QCOMPARE(f.vote(sente, g, "77750")["error"], QString("5"));    // a pawn moves one square
        QCOMPARE(f.vote(sente, g, "33340")["error"], QString("5"));    // not sente's piece
        QCOMPARE(f.vote(sente, g, "7776")["error"], QString("3"));     // not a move code
        QCOMPARE(f.vote(sente, g, "88221")["error"], QString("5"));    // the bishop is blocked
        QCOMPARE(f.detail(sente, g)["vc"], QString("0"));

        Reply first = f.vote(sente, g, "77760");
        QCOMPARE(first.text("vt"), QStringLiteral("▲７六歩"));
        Reply d = f.detail(sente, g);
        QCOMPARE(d["vc"], QString("1"));
        QCOMPARE(d.text("uh"), QStringLiteral("▲７六歩"));
        QCOMPARE(d.text("cd1"), QStringLiteral("▲７六歩　1票"));
        QCOMPARE(d.text("cd2"), QString());

        QCOMPARE(f.vote(sente, g, "27260").text("vt"), QStringLiteral("▲２六歩"));
        d = f.detail(sente, g);
        QCOMPARE(d["vc"], QString("1"));
        QCOMPARE(d.text("uh"), QStringLiteral("▲２六歩"));
        QCOMPARE(d.text("cd1"), QStringLiteral("▲２六歩　1票"));
        QCOMPARE(f.detail(gote, g).text("uh"), QString());

        Reply list = f.list("games/gameList", sente, 1);
        QCOMPARE(list["vf1"], QString("1"));
        QCOMPARE(list["rvf1"], QString("1"));
        QCOMPARE(f.list("games/gameList", gote, 1)["vf1"], QString("0"));
        QCOMPARE(f.list("games/underGameList", gote, 1)["vta1"], QString("0"));
    }

    void theTurnChangesAtTheDeadline_data() {
        QTest::addColumn<QStringList>("votes"); // "voter:move", voters a, b, c of sente
        QTest::addColumn<QString>("played");
        QTest::newRow("majority") << QStringList{"a:27260", "b:77760", "c:77760"} << "77760";
        QTest::newRow("tie: the earliest vote") << QStringList{"a:27260", "b:77760"} << "27260";
        QTest::newRow("a changed vote counts from the change")
            << QStringList{"a:27260", "b:77760", "a:57560"} << "77760";
        QTest::newRow("a changed vote joins another move")
            << QStringList{"a:27260", "b:77760", "c:57560", "a:57560"} << "57560";
    }
    void theTurnChangesAtTheDeadline() {
        QFETCH(QStringList, votes);
        QFETCH(QString, played);
        GameFixture f;
        const long long g = f.game(6, 1800);
        QMap<QString, Player> voters;
        for (const char *name : {"a", "b", "c"}) {
            voters[name] = f.player();
            f.join(voters[name], g, 1);
        }
        Player gote = f.player();
        f.join(gote, g, 2);
        for (const QString &v : votes) {
            QVERIFY(!f.vote(voters[v.section(':', 0, 0)], g, v.section(':', 1)).has("error"));
            f.now += 10;
        }

        f.now = ServerFixture::START + 1799;
        Reply d = f.detail(gote, g);
        QCOMPARE(d["pr"], QString("0"));
        QCOMPARE(d["rt"], QString("1"));

        f.now = ServerFixture::START + 1800;
        d = f.detail(gote, g);
        QCOMPARE(d["pr"], QString("1"));
        QCOMPARE(d["tc"], QString("2"));
        QCOMPARE(d["hc"], played);
        QCOMPARE(d["vc"], QString("0"));
        QCOMPARE(d["rt"], QString("30"));
        QCOMPARE(d.text("uh"), QString());
        QCOMPARE(d.text("cd1"), QString());
        QCOMPARE(d["csv"], QString::fromStdString(after({played})));
        QCOMPARE(d["kcsv"], "_" + played + "_");
        QCOMPARE(f.kifu(gote, g)["acsv"], "_" + played + "_");
        // Now gote votes and sente waits.
        QCOMPARE(f.vote(voters["a"], g, "33340")["error"], QString("5"));
        QVERIFY(!f.vote(gote, g, "33340").has("error"));
        QCOMPARE(f.list("games/gameList", gote, 1)["vf1"], QString("1"));
    }

    void aTurnWithoutVotesStartsAgain() {
        GameFixture f;
        const long long g = f.game(6, 600);
        Player p = f.player();
        f.join(p, g, 1);
        f.now = ServerFixture::START + 600 * 3 + 120; // three deadlines passed unvoted
        Reply d = f.detail(p, g);
        QCOMPARE(d["pr"], QString("0"));
        QCOMPARE(d["tc"], QString("1"));
        QCOMPARE(d["rt"], QString("8"));
        // A vote now is played at the next deadline, on the same grid of turns.
        f.vote(p, g, "77760");
        f.now = ServerFixture::START + 600 * 4;
        QCOMPARE(f.detail(p, g)["pr"], QString("1"));
    }

    void takingTheKingEndsTheGame() {
        GameFixture f;
        const long long g = f.game(6, 3600);
        Player sente = f.player(), gote = f.player(), viewer = f.player();
        f.join(sente, g, 1);
        f.join(gote, g, 2);
        const QString senteRate = f.autoLogin(sente.key)["rp"];
        for (qsizetype i = 0; i < kKingHunt.size(); ++i) {
            QVERIFY(!f.vote(i % 2 == 0 ? sente : gote, g, kKingHunt[i]).has("error"));
            f.now += 3600;
        }
        Reply d = f.detail(viewer, g);
        QCOMPARE(d["st"], QString("1"));
        QCOMPARE(d["ff"], QString("1"));
        QCOMPARE(d["pr"], QString("7"));
        QCOMPARE(d["rt"], QString("0"));
        QCOMPARE(d["csv"], QString::fromStdString(after(kKingHunt)));
        QCOMPARE(f.vote(gote, g, "41510")["error"], QString("5"));
        QCOMPARE(f.join(viewer, g, 1)["error"], QString("5"));

        Reply k = f.kifu(viewer, g);
        QCOMPARE(k["gid"], QString::number(g));
        QCOMPARE(k["csv"], QString(ShogiConst::DEFAULT_CSV));
        QCOMPARE(k["acsv"], "_" + kKingHunt.join('_') + "_");

        Reply won = f.result(sente, g);
        for (const QString &key : kResultKeys)
            QVERIFY2(won.has(key), qPrintable(key));
        QCOMPARE(won["gid"], QString::number(g));
        QCOMPARE(won["rc"], QString("0"));
        QCOMPARE(won["tc"], QString("4"));
        QCOMPARE(won["vc"], QString("7"));
        QVERIFY(won["gr"].toInt() > 0);
        QCOMPARE(won["mvp"], f.autoLogin(sente.key).text("name"));
        QCOMPARE(won["fst"], f.autoLogin(sente.key).text("name"));
        QVERIFY(won["cm"].contains(QStringLiteral("先手")));
        QCOMPARE(f.autoLogin(sente.key)["rp"].toInt(), senteRate.toInt() + won["gr"].toInt());
        QCOMPARE(f.autoLogin(sente.key)["wcnt"], QString("1"));
        Reply lost = f.result(gote, g);
        QCOMPARE(lost["rc"], QString("1"));
        QCOMPARE(lost["gr"].toInt(), -won["gr"].toInt());
        QCOMPARE(f.autoLogin(gote.key)["lcnt"], QString("1"));
        QCOMPARE(f.result(viewer, g)["rc"], QString("2"));
        QCOMPARE(f.result(viewer, g)["gr"], QString("0"));

        QVERIFY(!f.list("games/gameList", viewer, 1).has("id1"));
        QCOMPARE(f.list("games/oldGameList", viewer, 1)["id1"], QString::number(g));
        QCOMPARE(f.list("games/oldGameList", sente, 1)["pf1"], QString("1"));
        QCOMPARE(f.list("games/underGameList", sente, 1)["st1"], QString("1"));
    }

    void givingUp() {
        GameFixture f;
        const long long g = f.game();
        Player a = f.player(), c = f.player(), b = f.player(), outsider = f.player();
        f.join(a, g, 1);
        f.join(c, g, 1);
        f.join(b, g, 2);
        QCOMPARE(f.giveup(outsider, g)["error"], QString("5"));

        Reply first = f.giveup(a, g);
        QVERIFY(!first.has("error"));
        QCOMPARE(f.detail(a, g)["st"], QString("0"));
        QCOMPARE(f.list("games/gameList", a, 1)["giveup1"], QString("1"));
        QVERIFY(!f.list("games/gameList", c, 1).has("giveup1"));
        QVERIFY(!f.vote(a, g, "77760").has("error")); // still in the game until the whole side gives up

        QVERIFY(!f.giveup(c, g).has("error"));
        QCOMPARE(f.detail(b, g)["st"], QString("2"));
        QCOMPARE(f.vote(a, g, "27260")["allGiveup"], QString("1"));
        QCOMPARE(f.vote(b, g, "33340")["error"], QString("5"));
        QCOMPARE(f.giveup(b, g)["error"], QString("5"));
        QCOMPARE(f.result(b, g)["rc"], QString("0"));
        QCOMPARE(f.result(a, g)["rc"], QString("1"));
        QCOMPARE(f.result(outsider, g)["rc"], QString("3"));
    }

    void listsArePaged() {
        GameFixture f;
        std::vector<long long> running;
        for (int i = 0; i < 19; ++i)
            running.push_back(f.game());
        Player p = f.player();
        f.join(p, running[2], 1);
        f.join(p, running[17], 2);

        Reply one = f.list("games/gameList", p, 1);
        QCOMPARE(one["pg"], QString("1"));
        QCOMPARE(one["mx"], QString("3"));
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(one["id" + QString::number(i)], QString::number(running[static_cast<std::size_t>(19 - i)]));
        for (const char *k : {"tt1", "pr1", "uc1", "cl1", "st1", "vf1", "pf1", "beg1", "sen1", "yam1", "rvf1", "lb",
                              "lbs", "rp", "blr"})
            QVERIFY2(one.has(k), k);
        // List titles are encoded once only.
        QCOMPARE(one["tt1"], QStringLiteral("テスト対局 19"));
        QCOMPARE(one["pf2"], QString("1"));
        QCOMPARE(one["vf2"], QString("0"));

        Reply three = f.list("games/gameList", p, 3);
        QCOMPARE(three["pg"], QString("3"));
        QCOMPARE(three["id3"], QString::number(running[0]));
        QVERIFY(!three.has("id4"));
        QVERIFY(!f.list("games/gameList", p, 9).has("id1"));
        QCOMPARE(f.list("games/gameList", p, 0)["error"], QString("3"));

        Reply own = f.list("games/underGameList", p, 1);
        QCOMPARE(own["mx"], QString("1"));
        QCOMPARE(own["id1"], QString::number(running[17]));
        QCOMPARE(own["id2"], QString::number(running[2]));
        QVERIFY(!own.has("id3"));
        QCOMPARE(own["vta2"], QString("1"));
        QCOMPARE(own["vta1"], QString("0")); // gote waits

        Reply old = f.list("games/oldGameList", p, 1);
        QCOMPARE(old["mx"], QString("1"));
        QVERIFY(!old.has("id1"));
        QVERIFY(!old.has("lb"));
    }

    void theDemoGamesAreRealGames() {
        GameFixture f(true);
        Player p = f.player();
        f.setRate(p, 1950);
        Reply current = f.list("games/gameList", p, 1);
        QVERIFY(current.has("id5"));
        QVERIFY(!current.has("id6"));
        QSet<QString> classes;
        bool candidates = false;
        for (int i = 1; i <= 5; ++i) {
            classes.insert(current["cl" + QString::number(i)]);
            Reply d = f.detail(p, current["id" + QString::number(i)].toLongLong());
            candidates = candidates || !d.text("cd1").isEmpty();
        }
        QVERIFY(classes.size() >= 4);
        QVERIFY(candidates);

        Reply old = f.list("games/oldGameList", p, 1);
        QVERIFY(old.has("id2"));
        for (int i = 1; i <= 2; ++i) {
            const long long g = old["id" + QString::number(i)].toLongLong();
            Reply k = f.kifu(p, g);
            QStringList moves = k["acsv"].split('_');
            QVERIFY(moves.size() >= 3);
            QCOMPARE(moves.first(), QString());
            QCOMPARE(moves.last(), QString());
            std::string csv = k["csv"].toStdString();
            for (qsizetype m = 1; m + 1 < moves.size(); ++m) {
                const int side = m % 2 == 1 ? 1 : 2;
                QCOMPARE(zs::checkMove(csv, moves[m].toStdString(), side), MoveRefusal::None);
                csv = ShogiUtil::getCsv(csv, moves[m].toStdString(), side);
            }
            QCOMPARE(f.detail(p, g)["csv"], QString::fromStdString(csv));
            Reply r = f.result(p, g);
            QVERIFY(!r.has("error"));
            QVERIFY(!r["cm"].isEmpty());
            QVERIFY(!r["fst"].isEmpty());
        }
    }

    void theTestClockIsOffUnlessAsked() {
        GameFixture plain;
        Player p = plain.player();
        QCOMPARE(plain.message("tests/clock", p, {{"advance", "3600"}})["error"], QString("4"));

        GameFixture f(false, true);
        const long long g = f.game(6, 3600);
        Player q = f.player();
        f.join(q, g, 1);
        f.vote(q, g, "77760");
        Reply moved = f.message("tests/clock", q, {{"advance", "3600"}});
        QCOMPARE(moved["now"], QString::number(ServerFixture::START + 3600));
        QCOMPARE(f.message("tests/clock", q, {{"advance", "-5"}})["error"], QString("3"));
        QCOMPARE(f.detail(q, g)["pr"], QString("1"));
    }

    // Random bodies at every game message: each is answered, never with a server fault.
    void randomBodiesAreRefusedCleanly() {
        GameFixture f;
        Player p = f.player(), q = f.player();
        const long long g = f.game();
        f.join(p, g, 1);
        f.join(q, g, 2);
        const long long done = f.game();
        f.join(p, done, 1);
        f.giveup(p, done);

        const QStringList paths = {"games/gameList",         "games/underGameList", "games/oldGameList",
                                   "games/gameDetail",       "games/participant",   "games/vote",
                                   "games/finishGameDetail", "games/giveup/",       "games/kifu"};
        const QStringList names = {"page", "game_type_id", "turn_code", "xyxyn", "session_key", "game_id", "x"};
        const QStringList values = {"1",
                                    "2",
                                    "0",
                                    "-1",
                                    "3",
                                    QString::number(g),
                                    QString::number(done),
                                    "99999",
                                    "77760",
                                    "07550",
                                    "88221",
                                    "",
                                    "9223372036854775808",
                                    "1e3",
                                    "%zz",
                                    "%E3%81",
                                    "1 ",
                                    "+1",
                                    "ゲーム",
                                    p.key,
                                    q.key,
                                    "x%00y"};
        const QHash<QString, QStringList> plausible = {
            {"page", {"1", "2"}},
            {"game_type_id", {QString::number(g), QString::number(done)}},
            {"turn_code", {"1", "2"}},
            {"xyxyn", {"77760", "33340", "07550", "27260"}},
        };
        postRandomBodies(f, paths, {names, values, plausible, {q.key, p.key}, 20261223, 5, 2});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f.detail(p, g).has("id"));
    }
};

QTEST_GUILESS_MAIN(TestServerGames)
#include "test_server_games.moc"
