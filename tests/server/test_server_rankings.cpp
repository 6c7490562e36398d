// The ranking message of the reference server, over real HTTP on loopback, against the
// demo community (23 accounts) plus the asking guest.
#ifndef Q_MOC_RUN
#include "ServerFixture.h"
#endif

#include <QTest>

#include <array>
#include <string>
#include <vector>

namespace {

QString n(const char *prefix, int i) {
    return QString::fromLatin1(prefix) + QString::number(i);
}

} // namespace

class TestServerRankings : public QObject {
    Q_OBJECT
private slots:
    void ratePagesOfTen() {
        ServerFixture f(true);
        Reply guest = f.guestLogin();
        const QString key = guest["key"];

        Reply p1 = f.ranking(key, 1, 1);
        QVERIFY(p1.parsed);
        QVERIFY(!p1.has("error"));
        QCOMPARE(p1["pg"], QString("1"));
        QCOMPARE(p1["rc"], QString("1"));
        QCOMPARE(p1["mx"], QString("3")); // 24 accounts
        // 17 demo accounts stand above the new guest's 1500 points: row 18, page 2.
        QCOMPARE(p1["mp"], QString("2"));
        QCOMPARE(guest["rrank"], QString("18"));
        QCOMPARE(p1.text("nm1"), QStringLiteral("居飛車太郎"));
        QCOMPARE(p1["pt1"], QString("1942"));
        int previous = 1 << 30;
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(p1[n("rk", i)], QString::number(i));
            QVERIFY(p1[n("pt", i)].toInt() <= previous);
            previous = p1[n("pt", i)].toInt();
            QCOMPARE(p1[n("mf", i)], QString("0"));
        }
        // The date is shown as it comes: not encoded a second time.
        QVERIFY2(p1["date"].contains(QStringLiteral("現在")), qPrintable(p1["date"]));

        Reply p2 = f.ranking(key, 1, 2);
        QCOMPARE(p2["pg"], QString("2"));
        QCOMPARE(p2["rk8"], QString("18"));
        QCOMPARE(p2.text("nm8"), guest.text("name"));
        QCOMPARE(p2["pt8"], QString("1500"));
        QCOMPARE(p2["mf8"], QString("1"));
        for (int i = 1; i <= 10; ++i)
            if (i != 8)
                QCOMPARE(p2[n("mf", i)], QString("0"));

        // The last page holds rows 21 to 24 and sends nothing for the rest.
        Reply p3 = f.ranking(key, 1, 3);
        QCOMPARE(p3["rk4"], QString("24"));
        for (int i = 5; i <= 10; ++i) {
            QVERIFY(!p3.has(n("rk", i)));
            QVERIFY(!p3.has(n("nm", i)));
        }
        QCOMPARE(p3["mx"], QString("3"));
    }

    void winRankingFindsTheUsersRow() {
        ServerFixture f(true);
        Reply guest = f.guestLogin();
        Reply w1 = f.ranking(guest["key"], 2, 1);
        QCOMPARE(w1["rc"], QString("2"));
        QCOMPARE(w1.text("nm1"), QStringLiteral("居飛車太郎"));
        QCOMPARE(w1["pt1"], QString("61"));
        QCOMPARE(w1.text("nm2"), QStringLiteral("振り飛車党"));
        // No wins: the last row of the last page.
        QCOMPARE(w1["mp"], QString("3"));
        QCOMPARE(guest["wrank"], QString("24"));
        Reply w3 = f.ranking(guest["key"], 2, 3);
        QCOMPARE(w3["mf4"], QString("1"));
        QCOMPARE(w3.text("nm4"), guest.text("name"));
    }

    // Equal points share a rank, the next rank skips; the order among them is the
    // account's age, and the user's own page follows the same order.
    void tiesShareARank() {
        ServerFixture f;
        QString keys[4];
        for (QString &k : keys)
            k = f.guestLogin()["key"];
        f.sql("UPDATE users SET rate_point = 1600 WHERE id IN (2, 3)");
        f.sql("UPDATE users SET rate_point = 1700 WHERE id = 4");
        Reply r = f.ranking(keys[2], 1, 1);
        QCOMPARE(r["rk1"], QString("1"));
        QCOMPARE(r["rk2"], QString("2"));
        QCOMPARE(r["rk3"], QString("2"));
        QCOMPARE(r["rk4"], QString("4"));
        QCOMPARE(r["pt2"], QString("1600"));
        QCOMPARE(r["mf3"], QString("1"));
        QCOMPARE(r["mx"], QString("1"));
        QCOMPARE(r["mp"], QString("1"));
        QCOMPARE(f.autoLogin(keys[2])["rrank"], QString("2"));
    }

    // Whoever changes a name or a figure, the next answer shows it.
    void followsChanges() {
        ServerFixture f(true);
        Reply guest = f.guestLogin();
        const QString key = guest["key"];
        QCOMPARE(f.ranking(key, 1, 2)["mf8"], QString("1"));

        f.sql("UPDATE users SET rate_point = 2000 WHERE id = " + guest["userId"].toStdString());
        Reply top = f.ranking(key, 1, 1);
        QCOMPARE(top["mf1"], QString("1"));
        QCOMPARE(top["pt1"], QString("2000"));
        QCOMPARE(top["mp"], QString("1"));
        QCOMPARE(f.autoLogin(key)["rrank"], QString("1"));

        QCOMPARE(f.account("/logins/changeAcount", QStringLiteral("新しい一位"), "secret", &key)["sn"], QString("0"));
        QCOMPARE(f.ranking(key, 1, 1).text("nm1"), QStringLiteral("新しい一位"));

        Reply second = f.guestLogin();
        QCOMPARE(second["all"], QString("25"));
        QCOMPARE(f.ranking(key, 2, 3)["mx"], QString("3"));
        QCOMPARE(f.ranking(key, 2, 3).text("nm5"), second.text("name"));
    }

    // The rankings follow each change without reading every account again: after inserts,
    // single and bulk updates (past the point where all rows are re-sorted) and deletions by
    // hand, every page of both rankings equals the ranking counted afresh from the table.
    void everyPageAfterEachChange() {
        ServerFixture f(true);
        Reply guest = f.guestLogin();
        const QString key = guest["key"];
        const long long me = guest["userId"].toLongLong();
        const std::vector<std::string> changes = {
            "INSERT INTO users(name, rate_point, win_cnt, created_at) SELECT 'a' || id, 1500 + id % 7, id % 3, 0 "
            "FROM users",
            "UPDATE users SET rate_point = 1600 WHERE id = 3",
            "UPDATE users SET rate_point = rate_point + 1, win_cnt = win_cnt + 2 WHERE id % 5 = 0",
            "UPDATE users SET name = 'renamed' WHERE id = 4",
            "DELETE FROM users WHERE id IN (2, 9, 30)",
            "INSERT INTO users(name, rate_point, win_cnt, created_at) WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM k WHERE i < 300) SELECT 'b' || i, 1400 + i % 11, i % 4, 0 FROM k",
            "UPDATE users SET rate_point = 3000 - rate_point, win_cnt = win_cnt + id % 2",
            "DELETE FROM users WHERE name LIKE 'b1%'",
            "UPDATE users SET win_cnt = 50 WHERE id = " + std::to_string(me),
        };
        for (const std::string &change : changes) {
            f.sql(change);
            for (int code = 1; code <= 2; ++code) {
                std::vector<std::array<QString, 3>> expected; // rank, name, points
                long long minePosition = -1;
                {
                    auto db = f.server().storage().acquire();
                    zs::Stmt &s =
                        db->prepare(code == 1 ? "SELECT id, name, rate_point FROM users ORDER BY rate_point "
                                                "DESC, id"
                                              : "SELECT id, name, win_cnt FROM users ORDER BY win_cnt DESC, id");
                    long long rank = 0, last = -1;
                    while (s.step()) {
                        const long long points = s.integer(2);
                        if (expected.empty() || points != last)
                            rank = static_cast<long long>(expected.size()) + 1;
                        last = points;
                        if (s.integer(0) == me)
                            minePosition = static_cast<long long>(expected.size());
                        expected.push_back(
                            {QString::number(rank), QString::fromStdString(s.text(1)), QString::number(points)});
                    }
                    s.reset();
                }
                const int pages = static_cast<int>((expected.size() + 9) / 10);
                for (int page = 1; page <= pages; ++page) {
                    Reply r = f.ranking(key, code, page);
                    QCOMPARE(r["mx"], QString::number(pages));
                    QCOMPARE(r["mp"], QString::number(minePosition / 10 + 1));
                    for (int i = 1; i <= 10; ++i) {
                        const std::size_t at = static_cast<std::size_t>((page - 1) * 10 + i - 1);
                        if (at >= expected.size()) {
                            QVERIFY(!r.has(n("rk", i)));
                            continue;
                        }
                        const QString where = QString::fromStdString(change) + " / page " + QString::number(page);
                        QVERIFY2(r[n("rk", i)] == expected[at][0], qPrintable(where));
                        QVERIFY2(r.text(n("nm", i)) == expected[at][1], qPrintable(where));
                        QVERIFY2(r[n("pt", i)] == expected[at][2], qPrintable(where));
                    }
                }
            }
        }
    }

    void pageBeyondTheLast() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        Reply r = f.ranking(key, 1, 7);
        QVERIFY(!r.has("error"));
        QCOMPARE(r["pg"], QString("7"));
        QVERIFY(!r.has("rk1"));
        QCOMPARE(r["mx"], QString("1"));
        QCOMPARE(r["mp"], QString("1"));
    }

    void badFields_data() {
        QTest::addColumn<QString>("rankCode");
        QTest::addColumn<QString>("page");
        QTest::newRow("rank code 0") << "0"
                                     << "1";
        QTest::newRow("rank code 3") << "3"
                                     << "1";
        QTest::newRow("page 0") << "1"
                                << "0";
        QTest::newRow("negative page") << "1"
                                       << "-2";
        QTest::newRow("page not a number") << "1"
                                           << "x";
        QTest::newRow("page with trailing text") << "1"
                                                 << "2a";
        QTest::newRow("huge page") << "1"
                                   << "99999999999999999999999";
        QTest::newRow("empty rank code") << ""
                                         << "1";
    }
    void badFields() {
        QFETCH(QString, rankCode);
        QFETCH(QString, page);
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        Reply r = f.post("/rankings/rankingList",
                         {{"rank_code", rankCode}, {"page", page}, {"session_key", key}, {"game_id", "3"}});
        QCOMPARE(r["error"], QString("3"));
        QVERIFY(!r.has("pg")); // the client's handler must not take it for a page
    }

    void missingFields() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        QCOMPARE(f.post("/rankings/rankingList", {{"page", "1"}, {"session_key", key}, {"game_id", "3"}})["error"],
                 QString("3"));
        QCOMPARE(f.post("/rankings/rankingList", {{"rank_code", "1"}, {"session_key", key}, {"game_id", "3"}})["error"],
                 QString("3"));
    }
};

QTEST_APPLESS_MAIN(TestServerRankings)
#include "test_server_rankings.moc"
