// The personal records of the reference server over real HTTP: the list's pages and absolute
// numbering, the coin rule of adding, numbering under concurrent adds, saving checked move
// lists, titles as typed, the owner rule and random bodies.
#ifndef Q_MOC_RUN
#include "Kifus.h"
#include "ServerFixture.h"
#endif

#include <QRandomGenerator>
#include <QTest>
#include <QUrlQuery>

#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Player {
    QString key;
    QString id;
};

class KifuFixture : public ServerFixture {
public:
    Player player() {
        Reply r = guestLogin();
        return {r["key"], r["userId"]};
    }
    void setCoins(const Player &p, int coins) {
        sql("UPDATE users SET coin = " + std::to_string(coins) + " WHERE id = " + p.id.toStdString());
    }
    long long query(const std::string &sqlText, const Player &p) {
        auto db = server().storage().acquire();
        return db->queryInt(sqlText, p.id.toLongLong()).value_or(-1);
    }
    long long chargeLines(const Player &p) {
        return query("SELECT COUNT(*) FROM coin_history WHERE user_id = ? AND reason = '棋譜の追加'", p);
    }
    long long coins(const Player &p) { return query("SELECT coin FROM users WHERE id = ?", p); }
    // Records added with coins enough for them; the balance is then set as the test wants it.
    void addRecords(const Player &p, int count) {
        setCoins(p, 100000);
        for (int i = 0; i < count; ++i)
            QVERIFY(!add(p).has("error"));
    }

    static Form withSession(const Player &p, Form fields) {
        fields.append({QStringLiteral("session_key"), p.key});
        fields.append({QStringLiteral("game_id"), QStringLiteral("3")});
        return fields;
    }
    Reply message(const std::string &path, const Player &p, const Form &fields) {
        return post("/" + path, withSession(p, fields));
    }
    static QString n(long long v) { return QString::number(v); }

    Reply list(const Player &p, int page) { return message("kifus/kifuList", p, {{"page", n(page)}}); }
    Reply add(const Player &p) { return message("kifus/addKifu", p, {}); }
    Reply save(const Player &p, int record, const QString &moves) {
        return message("kifus/saveKifu", p, {{"user_kifu_id", n(record)}, {"answer_csv", moves}});
    }
    // The title goes into the form as typed, as the client sends it.
    Reply title(const Player &p, int record, const QString &typed) {
        return message("kifus/saveTitle", p, {{"user_kifu_id", n(record)}, {"title", typed}});
    }
};

// The moves of a record list "77760_33340_" one by one.
QString moves(const QStringList &codes) {
    QString out;
    for (const QString &c : codes)
        out += c + u'_';
    return out;
}

// Both rooks step aside and back, four moves a round: a legal record of any even length.
QString rookShuffle(int count) {
    static const QStringList round = {"28380", "82720", "38280", "72820"};
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << round[i % 4];
    return moves(codes);
}

// Sente's bishop becomes a horse and takes gote's king on move 7.
const QStringList kKingHunt = {"77760", "53540", "88331", "93940", "33420", "94950", "42510"};

// Japan time on the fixture's clock: 15 November.
const QString kDefaultTitle = QStringLiteral("11月15日の棋譜");

} // namespace

class TestServerKifus : public QObject {
    Q_OBJECT
private slots:
    void listIsPagedAndNumberedAbsolutely() {
        KifuFixture f;
        Player p = f.player();
        Reply empty = f.list(p, 1);
        QCOMPARE(empty["page"], QString("1"));
        QCOMPARE(empty["mx"], QString("1"));
        QCOMPARE(empty["count"], QString("0"));
        QCOMPARE(empty["allCount"], QString("0"));
        QVERIFY(!empty.has("id1"));

        f.addRecords(p, 18);
        QSet<QString> ids;
        Reply one = f.list(p, 1);
        QCOMPARE(one["mx"], QString("3"));
        QCOMPARE(one["count"], QString("18"));
        QCOMPARE(one["allCount"], QString("18"));
        for (int i = 1; i <= 8; ++i) {
            const QString k = QString::number(i);
            QCOMPARE(one["userKifuId" + k], k);
            QCOMPARE(one["userId" + k], p.id);
            QCOMPARE(one["answerCsv" + k], QString());
            QCOMPARE(one["progressCount" + k], QString("0"));
            QCOMPARE(one.text("title" + k), kDefaultTitle);
            ids.insert(one["id" + k]);
        }
        // Titles are encoded a second time.
        QCOMPARE(one["title1"], ServerFixture::once(kDefaultTitle));
        QVERIFY(!one.has("id9"));

        Reply two = f.list(p, 2);
        QCOMPARE(two["page"], QString("2"));
        QVERIFY(!two.has("id8"));
        for (int i = 9; i <= 16; ++i) {
            QCOMPARE(two["userKifuId" + QString::number(i)], QString::number(i));
            ids.insert(two["id" + QString::number(i)]);
        }
        QVERIFY(!two.has("id17"));

        Reply three = f.list(p, 3);
        QVERIFY(three.has("id17"));
        QVERIFY(three.has("id18"));
        QVERIFY(!three.has("id16"));
        QVERIFY(!three.has("id19"));
        QCOMPARE(ids.size(), 16);

        Reply beyond = f.list(p, 4);
        QCOMPARE(beyond["page"], QString("4"));
        QCOMPARE(beyond["count"], QString("18"));
        QVERIFY(!beyond.has("id25"));
        QCOMPARE(f.list(p, 0)["error"], QString("3"));
        QCOMPARE(f.message("kifus/kifuList", p, {{"page", "x"}})["error"], QString("3"));
    }

    void addingFollowsTheCoinRule_data() {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("coins");
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("coinsAfter");
        QTest::newRow("the first record is free") << 0 << 0 << true << 0;
        QTest::newRow("the tenth record is free") << 9 << 5 << true << 5;
        QTest::newRow("the eleventh costs ten coins") << 10 << 10 << true << 0;
        QTest::newRow("the eleventh with more coins") << 10 << 25 << true << 15;
        QTest::newRow("the eleventh with too few coins") << 10 << 9 << false << 9;
        QTest::newRow("the twentieth without coins") << 19 << 0 << false << 0;
    }
    void addingFollowsTheCoinRule() {
        QFETCH(int, existing);
        QFETCH(int, coins);
        QFETCH(bool, added);
        QFETCH(int, coinsAfter);
        KifuFixture f;
        Player p = f.player();
        f.addRecords(p, existing);
        f.setCoins(p, coins);
        const long long chargesBefore = f.chargeLines(p);

        Reply r = f.add(p);
        const bool charged = added && existing >= zs::FREE_KIFU_COUNT;
        QCOMPARE(f.coins(p), static_cast<long long>(coinsAfter));
        QCOMPARE(f.chargeLines(p), chargesBefore + (charged ? 1 : 0));
        QCOMPARE(f.list(p, 1)["count"], QString::number(existing + (added ? 1 : 0)));
        if (!added) {
            QCOMPARE(r["error"], QString("5"));
            QVERIFY(!r.has("userKifuId"));
            return;
        }
        QVERIFY(!r.has("error"));
        QCOMPARE(r["userKifuId"], QString::number(existing + 1));
        QCOMPARE(r["allCount"], QString::number(existing + 1));
        QCOMPARE(r["coin"], QString::number(coinsAfter));
        QCOMPARE(r.text("title"), kDefaultTitle);
        QCOMPARE(r["title"], ServerFixture::once(kDefaultTitle));
        if (charged) {
            auto db = f.server().storage().acquire();
            zs::Stmt &s =
                db->prepare("SELECT delta, balance FROM coin_history WHERE user_id = ? ORDER BY id DESC LIMIT 1");
            s.bind(1, p.id.toLongLong());
            QVERIFY(s.step());
            QCOMPARE(s.integer(0), -proto::kifu::COIN_ADD);
            QCOMPARE(s.integer(1), static_cast<long long>(coinsAfter));
            s.reset();
        }
    }

    // Adds that race each other still number the records 1…n and charge each paid one once.
    void concurrentAddsNumberWithoutGaps() {
        KifuFixture f;
        Player p = f.player();
        f.setCoins(p, 30); // ten free records and three paid ones
        const QByteArray body = ServerFixture::encodeForm(KifuFixture::withSession(p, {}));
        std::mutex mutex;
        std::vector<std::string> answers;
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t)
            threads.emplace_back([&] {
                httplib::Client c("127.0.0.1", f.port());
                auto res = c.Post("/kifus/addKifu", body.toStdString(), "application/x-www-form-urlencoded");
                std::lock_guard lock(mutex);
                answers.push_back(res ? res->body : std::string());
            });
        for (std::thread &t : threads)
            t.join();

        QSet<int> numbers;
        int refused = 0;
        for (const std::string &answer : answers) {
            QUrlQuery q(QString::fromStdString(answer));
            if (q.hasQueryItem("error")) {
                QCOMPARE(q.queryItemValue("error"), QString("5"));
                ++refused;
            } else {
                numbers.insert(q.queryItemValue("userKifuId").toInt());
            }
        }
        QCOMPARE(refused, 3);
        QCOMPARE(numbers.size(), 13);
        for (int i = 1; i <= 13; ++i)
            QVERIFY2(numbers.contains(i), qPrintable(QString::number(i)));
        QCOMPARE(f.coins(p), 0LL);
        QCOMPARE(f.chargeLines(p), 3LL);
        QCOMPARE(f.list(p, 2)["count"], QString("13"));
    }

    void savingChecksEveryMove_data() {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("error"); // empty: saved
        QTest::newRow("empty record") << ""
                                      << "";
        QTest::newRow("one move") << "77760_"
                                  << "";
        QTest::newRow("bishops exchanged, promoting") << "77760_33340_88221_31220_"
                                                      << "";
        QTest::newRow("the king taken, play goes on") << moves(kKingHunt + QStringList{"41420"}) << "";
        QTest::newRow("the taken king dropped") << moves(kKingHunt + QStringList{"41420", "08550"}) << "";
        QTest::newRow("as many moves as a record holds") << rookShuffle(int(zs::MAX_KIFU_MOVES)) << "";
        QTest::newRow("one move more") << rookShuffle(int(zs::MAX_KIFU_MOVES) + 1) << "5";
        QTest::newRow("gote first") << "33340_"
                                    << "5";
        QTest::newRow("sente twice") << "77760_76750_"
                                     << "5";
        QTest::newRow("a pawn two squares") << "77750_"
                                            << "5";
        QTest::newRow("a blocked bishop after legal moves") << "77760_33340_88110_"
                                                            << "5";
        QTest::newRow("promoting outside the zone") << "77761_"
                                                    << "5";
        QTest::newRow("a drop from an empty hand") << "01550_"
                                                   << "5";
        QTest::newRow("the no-move code") << "99999_"
                                          << "5";
        QTest::newRow("no trailing separator") << "77760"
                                               << "3";
        QTest::newRow("a separator missing") << "7776033340_"
                                             << "3";
        QTest::newRow("another separator") << "77760,33340,"
                                           << "3";
        QTest::newRow("a leading separator") << "_77760_"
                                             << "3";
        QTest::newRow("a letter") << "7776a_"
                                  << "3";
        QTest::newRow("full-width digits") << QStringLiteral("７７７６０_") << "3";
    }
    void savingChecksEveryMove() {
        QFETCH(QString, moves);
        QFETCH(QString, error);
        KifuFixture f;
        Player p = f.player();
        f.add(p);
        const QString before = "27260_";
        QVERIFY(!f.save(p, 1, before).has("error"));

        Reply r = f.save(p, 1, moves);
        QCOMPARE(r["error"], error);
        Reply list = f.list(p, 1);
        const QString kept = error.isEmpty() ? moves : before;
        QCOMPARE(list["answerCsv1"], kept);
        QCOMPARE(list["progressCount1"], QString::number(kept.count(u'_')));

        // The output page replays by the same rules: it shows a saved list whole, and stops
        // where a refused one goes wrong.
        if (error == "3")
            return;
        const QString html = QString::fromUtf8(f.get("/webs/outputKifu/" + moves.toStdString()).body);
        const int given = int(moves.count(u'_'));
        if (error.isEmpty())
            QVERIFY(given == 0 ? html.contains(QStringLiteral("初期局面"))
                               : html.contains(QStringLiteral("指し手 (%1手)").arg(given)));
        else
            QVERIFY(!html.contains(QStringLiteral("指し手 (%1手)").arg(given)));
    }

    void titlesAreStoredAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ampersand and equals") << "a&b=c&d"
                                              << "a&b=c&d";
        QTest::newRow("Japanese") << QStringLiteral("矢倉の研究　第2局") << QStringLiteral("矢倉の研究　第2局");
        QTest::newRow("percent and plus") << "100% +1 %41"
                                          << "100% +1 %41";
        QTest::newRow("spaces kept") << "  two  spaces "
                                     << "  two  spaces ";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("control characters removed")
            << QStringLiteral("a\tb\nc\u007f\u0085d\u00a0e") << QStringLiteral("abcd\u00a0e");
        QTest::newRow("markup as text") << "<b>x</b>"
                                        << "<b>x</b>";
        QTest::newRow("cut to the limit") << QString(60, QChar(u'あ')) << QString(int(zs::MAX_KIFU_TITLE), u'あ');
        QTest::newRow("a character beyond the plane counts once")
            << QString(int(zs::MAX_KIFU_TITLE) - 1, u'x') + QStringLiteral("\U0001F600\U0001F600")
            << QString(int(zs::MAX_KIFU_TITLE) - 1, u'x') + QStringLiteral("\U0001F600");
    }
    void titlesAreStoredAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        KifuFixture f;
        Player p = f.player();
        f.addRecords(p, 2);

        Reply r = f.title(p, 2, typed);
        QVERIFY(!r.has("error"));
        QCOMPARE(r["userKifuId"], QString("2"));
        QCOMPARE(r.text("title"), stored);
        QCOMPARE(r["title"], ServerFixture::once(stored));
        Reply list = f.list(p, 1);
        QCOMPARE(list.text("title2"), stored);
        QCOMPARE(list.text("title1"), kDefaultTitle);
    }

    void aTitleThatIsNoTextIsRefused() {
        KifuFixture f;
        Player p = f.player();
        f.add(p);
        Reply r =
            f.postRaw("/kifus/saveTitle", "user_kifu_id=1&title=%FF%FE&game_id=3&session_key=" + p.key.toStdString());
        QCOMPARE(r["error"], QString("3"));
        QCOMPARE(f.list(p, 1).text("title1"), kDefaultTitle);
    }

    // A user reaches only their own records: the number names a record of the session's user.
    void anotherUsersRecordIsRefused() {
        KifuFixture f;
        Player a = f.player(), b = f.player();
        f.add(a);
        f.add(a);
        QVERIFY(!f.save(a, 1, "77760_33340_").has("error"));
        QVERIFY(!f.title(a, 1, QStringLiteral("Aの棋譜")).has("error"));

        QCOMPARE(f.save(b, 1, "27260_")["error"], QString("5"));
        QCOMPARE(f.title(b, 1, QStringLiteral("Bの棋譜"))["error"], QString("5"));
        QCOMPARE(f.save(a, 3, "27260_")["error"], QString("5")); // a has no third record
        Reply empty = f.list(b, 1);
        QCOMPARE(empty["count"], QString("0"));
        QVERIFY(!empty.has("id1"));

        // b's own first record is number 1 too, and stays apart from a's.
        QCOMPARE(f.add(b)["userKifuId"], QString("1"));
        QVERIFY(!f.save(b, 1, "27260_").has("error"));
        QVERIFY(!f.title(b, 1, QStringLiteral("Bの棋譜")).has("error"));
        Reply mine = f.list(a, 1), theirs = f.list(b, 1);
        QCOMPARE(mine["answerCsv1"], QString("77760_33340_"));
        QCOMPARE(mine.text("title1"), QStringLiteral("Aの棋譜"));
        QCOMPARE(mine["count"], QString("2"));
        QCOMPARE(theirs["answerCsv1"], QString("27260_"));
        QCOMPARE(theirs.text("title1"), QStringLiteral("Bの棋譜"));
        QCOMPARE(theirs["userId1"], b.id);
        QVERIFY(mine["id1"] != theirs["id1"]);

        // Without a valid session nothing is read or written.
        Player nobody{QString(64, u'0'), QString()};
        for (const Reply &r : {f.list(nobody, 1), f.add(nobody), f.save(nobody, 1, "27260_"), f.title(nobody, 1, "x")})
            QCOMPARE(r["error"], QString("1"));
        QCOMPARE(f.list(a, 1)["answerCsv1"], QString("77760_33340_"));
    }

    // Random bodies at every record message: each is answered, never with a server fault.
    void randomBodiesAreRefusedCleanly() {
        KifuFixture f;
        Player p = f.player(), q = f.player();
        f.add(p);
        f.add(q);
        const QStringList paths = {"kifus/kifuList", "kifus/addKifu", "kifus/saveKifu", "kifus/saveTitle"};
        const QStringList names = {"page", "user_kifu_id", "answer_csv", "title", "session_key", "game_id", "x"};
        const QStringList values = {
            "1",   "2",   "0",      "-1", "3",  "99999_", "77760_", "77760", "_",     "",        "9223372036854775808",
            "1e3", "%zz", "%E3%81", "1 ", "+1", "棋譜",   p.key,    q.key,   "x%00y", "%C2%85a", "77760_33340_88221_"};
        const QHash<QString, QStringList> plausible = {
            {"page", {"1", "2"}},
            {"user_kifu_id", {"1", "2"}},
            {"answer_csv", {"", "77760_", "77760_33340_", "33340_", rookShuffle(8)}},
            {"title", {"a&b=c", QStringLiteral("矢倉"), "", "100%"}},
        };
        postRandomBodies(f, paths, {names, values, plausible, {q.key, p.key}, 20261224, 4, 3});
        if (QTest::currentTestFailed())
            return;
        // Whatever got through left records that a list still reads.
        for (const Player &who : {p, q}) {
            Reply list = f.list(who, 1);
            QVERIFY(list.has("id1"));
            QVERIFY(zs::parseKifuMoves(list["answerCsv1"].toStdString()).has_value());
        }
    }
};

QTEST_GUILESS_MAIN(TestServerKifus)
#include "test_server_kifus.moc"
