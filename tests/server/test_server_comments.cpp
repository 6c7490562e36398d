// The comments and plans of the reference server over real HTTP: paging and numbering, the
// length rule, the texts on the wire, goods, blocks, deletes, plans checked and replayed, the
// coin rule with its border counts, repeated posts, the demo comments and random bodies.
#ifndef Q_MOC_RUN
#include "Comments.h"
#include "GameFixture.h"
#include "Kifus.h"
#include "position/ShogiUtil.h"
#endif

#include <QTest>

namespace {

class CommentFixture : public GameFixture {
public:
    using GameFixture::GameFixture;

    Reply list(const Player &p, long long g, int page, int side = 0) {
        return message("comments/commentList", p, {{"game_type_id", n(g)}, {"turn_code", n(side)}, {"page", n(page)}});
    }
    // The comment is encoded once before the form encoding, as the client sends it.
    Reply write(const Player &p, long long g, const QString &text) {
        return message("comments/commentWrite", p, {{"game_type_id", n(g)}, {"comment", once(text)}});
    }
    Reply onComment(const char *path, const Player &p, long long g, const QString &commentId) {
        return message(path, p, {{"game_type_id", n(g)}, {"comment_id", commentId}});
    }
    Reply good(const Player &p, long long g, const QString &c) { return onComment("comments/commentGood", p, g, c); }
    Reply block(const Player &p, long long g, const QString &c) { return onComment("comments/commentBlock", p, g, c); }
    Reply remove(const Player &p, long long g, const QString &c) {
        return onComment("comments/commentDelete", p, g, c);
    }
    Reply decide(const Player &p, const QString &csv, int turn, const QString &moves) {
        return message("plans/planDecide/", p,
                       {{"first_csv", csv}, {"plan_turn_code", n(turn)}, {"answer_csv", moves}});
    }
    // The plan's comment goes into the form as typed.
    Reply plan(const Player &p, long long g, const QString &text, const QString &csv, const QString &moves) {
        return message("plans/planComment/", p,
                       {{"game_type_id", n(g)}, {"comment", text}, {"first_csv", csv}, {"answer_csv", moves}});
    }
    Reply planPlay(const Player &p, const QString &planId) {
        return message("plans/planPlay/", p, {{"plan_id", planId}});
    }

    // Plays a move of the game directly, as a turn change would.
    void play(long long g, const char *move) {
        auto db = server().storage().acquire();
        zs::Transaction tx(*db);
        QVERIFY(zs::playMove(*db, g, move, 1, now.load()));
        tx.commit();
    }
    QString csvOf(long long g) {
        auto db = server().storage().acquire();
        return QString::fromStdString(db->queryText("SELECT csv FROM games WHERE id = ?", g).value_or(""));
    }
    long long count(const std::string &sqlText) {
        auto db = server().storage().acquire();
        return db->queryInt(sqlText).value_or(-1);
    }
};

const QString START_CSV = QString::fromLatin1(ShogiConst::DEFAULT_CSV);

// The comment texts of a page, newest first.
QStringList texts(const Reply &r) {
    QStringList out;
    for (int i = 1; r.has("id" + QString::number(i)); ++i)
        out << r.text("cm" + QString::number(i));
    return out;
}

QString repeat(const QString &unit, int times) {
    QString s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

// Both rooks step aside and back: a legal line of any length from the initial position.
QString rookShuffle(int count) {
    static const QStringList round = {"28380", "82720", "38280", "72820"};
    QString out;
    for (int i = 0; i < count; ++i)
        out += round[i % 4] + u'_';
    return out;
}

} // namespace

class TestServerComments : public QObject {
    Q_OBJECT

private slots:
    // Newest first, nine a page, numbered per game; the row keys as the client reads them,
    // with the date encoded once in the list and twice in the write answer.
    void pagesAreNewestFirstAndNumberedPerGame() {
        CommentFixture f;
        Player a = f.player(), b = f.player();
        const long long g = f.game(), other = f.game();
        f.join(a, g, 2);
        f.play(g, "77760");
        for (int i = 1; i <= 20; ++i)
            QVERIFY(!f.write(i % 2 ? a : b, g, QStringLiteral("コメント%1").arg(i)).has("error"));
        Reply w = f.write(a, other, QStringLiteral("別の対局"));
        QCOMPARE(w["did1"], QString("1"));
        QCOMPARE(w["dt1"], QString("11%2F15%2007%3A13"));
        QCOMPARE(w.text("dt1"), QString("11/15 07:13"));
        QCOMPARE(w["progress1"], QString("0"));

        Reply p1 = f.list(b, g, 1);
        QCOMPARE(p1["gid"], QString::number(g));
        QCOMPARE(p1["pg"], QString("1"));
        QCOMPARE(p1["mx"], QString("3"));
        QCOMPARE(texts(p1).size(), 9);
        QCOMPARE(p1.text("cm1"), QStringLiteral("コメント20"));
        QCOMPARE(p1["did1"], QString("20"));
        QCOMPARE(p1["dt1"], QString("11/15 07:13"));
        QCOMPARE(p1["mf1"], QString("1"));
        QCOMPARE(p1["tc1"], QString("0")); // b has not joined
        QCOMPARE(p1["mf2"], QString("0"));
        QCOMPARE(p1["tc2"], QString("2"));
        QVERIFY(p1.text("st2").contains("No.19"));
        QCOMPARE(p1["csv1"], f.csvOf(g));
        QCOMPARE(p1["handCode1"], QString("77760"));
        QCOMPARE(p1["gf1"], QString("0"));
        QCOMPARE(p1["df1"], QString("0"));
        QVERIFY(!p1.has("planId1"));
        QVERIFY(!p1.has("progress1"));

        Reply p3 = f.list(b, g, 3);
        QCOMPARE(texts(p3), (QStringList{QStringLiteral("コメント2"), QStringLiteral("コメント1")}));
        QCOMPARE(p3["did2"], QString("1"));
        Reply beyond = f.list(b, g, 4);
        QVERIFY(!beyond.has("error"));
        QVERIFY(!beyond.has("id1"));
        QCOMPARE(beyond["mx"], QString("3"));
        QCOMPARE(f.list(a, f.game(), 1)["mx"], QString("1"));
        QCOMPARE(f.detail(a, g)["cc"], QString("20"));

        // The list's own checks.
        QCOMPARE(f.list(a, 999, 1)["error"], QString("3"));
        QCOMPARE(f.list(a, g, 0)["error"], QString("3"));
        QCOMPARE(f.list(a, g, 1, 3)["error"], QString("3"));
    }

    void theLengthRuleCountsUtf16Units_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1 unit") << "a" << false;
        QTest::newRow("2 units") << "ab" << true;
        QTest::newRow("140 kana") << repeat(QStringLiteral("あ"), 140) << true;
        QTest::newRow("141 kana") << repeat(QStringLiteral("あ"), 141) << false;
        QTest::newRow("1 emoji is 2 units") << QStringLiteral("😀") << true;
        QTest::newRow("70 emoji, 140 units") << repeat(QStringLiteral("😀"), 70) << true;
        QTest::newRow("70 emoji and a kana, 141 units") << repeat(QStringLiteral("😀"), 70) + u'あ' << false;
        QTest::newRow("controls do not count") << QString(u'a') + QChar(1) + QChar(0x85) << false;
        QTest::newRow("ideographic spaces only") << QStringLiteral("\u3000\u3000\u3000") << false;
        QTest::newRow("invisible characters only") << QStringLiteral("\u3164\u200B\u2800\uFE0F") << false;
        QTest::newRow("a kana among invisible ones") << QStringLiteral("\u3164あ\u2800") << true;
    }
    void theLengthRuleCountsUtf16Units() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        CommentFixture f;
        Player a = f.player();
        const long long g = f.game();
        Reply w = f.write(a, g, text);
        QCOMPARE(w["error"], accepted ? QString() : QString("5"));
        // The plan's comment follows the same rule.
        Reply p = f.plan(a, g, text, START_CSV, "77760_");
        QCOMPARE(p["error"], accepted ? QString() : QString("5"));
        QVERIFY(p.has("coin"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM comments"), accepted ? 2 : 0);
        if (accepted)
            QCOMPARE(f.list(a, g, 1).text("cm2"), text);
    }

    // The reply's text is encoded once more than the plan's; both come back as typed.
    void textsSurviveTheWire_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersand and equals") << "a&b=c";
        QTest::newRow("percent") << "100% %41";
        QTest::newRow("plus and space") << "1 + 1";
        QTest::newRow("Japanese and emoji") << QStringLiteral(">>3 いい手😀ですね");
        QTest::newRow("markup") << "<b>x</b>";
    }
    void textsSurviveTheWire() {
        QFETCH(QString, text);
        CommentFixture f;
        Player a = f.player();
        const long long g = f.game();
        QCOMPARE(f.write(a, g, text).text("cm1"), text);
        QCOMPARE(f.plan(a, g, text, START_CSV, "77760_").text("cm1"), text);
        Reply l = f.list(a, g, 1);
        QCOMPARE(l.text("cm1"), text);
        QCOMPARE(l.text("cm2"), text);
        // A reply whose prior encoding is broken is a bad form, and nothing is written.
        QCOMPARE(f.message("comments/commentWrite", a, {{"game_type_id", f.n(g)}, {"comment", "%zz%E3"}})["error"],
                 QString("3"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM comments"), 2);
    }

    // One good per user and comment, never one's own or a deleted one; the re-send of a good
    // just given is answered as the good, a later repeat is refused.
    void goods() {
        CommentFixture f;
        Player a = f.player(), b = f.player(), c = f.player();
        const long long g = f.game(), other = f.game();
        const QString id = f.write(a, g, "aのコメント")["id1"];
        QCOMPARE(f.good(a, g, id)["error"], QString("5"));
        QVERIFY(!f.good(b, g, id).has("error"));
        QVERIFY(!f.good(b, g, id).has("error"));
        f.now += zs::REPEAT_SECONDS + 1;
        QCOMPARE(f.good(b, g, id)["error"], QString("5"));
        QCOMPARE(f.good(c, other, id)["error"], QString("5")); // not a comment of that game
        QVERIFY(!f.good(c, g, id).has("error"));

        QCOMPARE(f.list(b, g, 1)["gc1"], QString("2"));
        QCOMPARE(f.list(b, g, 1)["gf1"], QString("1"));
        QCOMPARE(f.list(a, g, 1)["gf1"], QString("0"));
        QCOMPARE(f.autoLogin(a.key)["gcnt"], QString("2"));

        const QString gone = f.write(a, g, "消すコメント")["id1"];
        QVERIFY(!f.remove(a, g, gone).has("error"));
        QCOMPARE(f.good(b, g, gone)["error"], QString("5"));
        QCOMPARE(f.good(b, g, "424242")["error"], QString("5"));
        QCOMPARE(f.good(b, g, "x")["error"], QString("3"));
    }

    // A viewer does not see the comments of writers they blocked, until blocks are released.
    void blockedWritersAreHidden() {
        CommentFixture f;
        Player a = f.player(), b = f.player(), c = f.player();
        const long long g = f.game();
        for (int i = 0; i < 9; ++i)
            f.write(a, g, QStringLiteral("aの%1").arg(i));
        f.write(c, g, "cです");
        const QString target = f.write(a, g, "aの最後")["id1"];
        QCOMPARE(f.list(b, g, 1)["mx"], QString("2"));

        QCOMPARE(f.block(a, g, target)["error"], QString("5")); // oneself
        Reply r = f.block(b, g, target);
        QVERIFY(!r.has("error"));
        QCOMPARE(r["pg"], QString("1"));
        QCOMPARE(r["mx"], QString("1"));
        QCOMPARE(texts(r), QStringList{"cです"});
        QCOMPARE(r["dt1"], QString("11%2F15%2007%3A13")); // encoded twice in this answer
        QVERIFY(!r.has("progress1"));
        QCOMPARE(texts(f.block(b, g, target)), QStringList{"cです"}); // again: one block
        QCOMPARE(f.count("SELECT COUNT(*) FROM comment_blocks"), 1);
        QCOMPARE(texts(f.list(b, g, 1)), QStringList{"cです"});
        QCOMPARE(texts(f.write(b, g, "bです")), (QStringList{"bです", "cです"}));
        QCOMPARE(texts(f.list(c, g, 1)).size(), 9); // others still see a
        QCOMPARE(f.autoLogin(b.key)["bl"], QString("1"));

        QVERIFY(!f.message("comments/blockOpen", b, {}).has("error"));
        QCOMPARE(f.list(b, g, 1)["mx"], QString("2"));
    }

    // Only the writer deletes, and the deleted comment keeps its place without its words.
    void deleteOnlyOnesOwn() {
        CommentFixture f;
        Player a = f.player(), b = f.player();
        const long long g = f.game();
        const QString id = f.plan(a, g, "消すプラン", START_CSV, "77760_")["id1"];
        f.write(b, g, "bです");
        QCOMPARE(f.remove(b, g, id)["error"], QString("5"));
        QVERIFY(!f.remove(a, g, id).has("error"));
        QVERIFY(!f.remove(a, g, id).has("error")); // a re-send
        Reply l = f.list(b, g, 1);
        QCOMPARE(l["id2"], id);
        QCOMPARE(l["df2"], QString("1"));
        QCOMPARE(l.text("cm2"), QString());
        QVERIFY(!l.has("planId2"));
        QCOMPARE(l["df1"], QString("0"));
        QCOMPARE(f.detail(a, g)["cc"], QString("1"));

        // The id the client never offers for deletion is refused here too.
        f.sql("UPDATE comments SET id = 9999999999 WHERE body = 'bです'");
        QCOMPARE(f.remove(b, g, "9999999999")["error"], QString("5"));
        QCOMPARE(f.list(b, g, 1)["id1"], QString("9999999999"));
    }

    void planDecideReplaysWithTheMovementRules_data() {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("three moves") << START_CSV << 1 << "77760_33340_27260_"
                                     << "" << QStringLiteral("▲７六歩△３四歩▲２六歩");
        QTest::newRow("gote first") << START_CSV << 2 << "33340_"
                                    << "" << QStringLiteral("△３四歩");
        QTest::newRow("15 moves") << START_CSV << 1 << rookShuffle(15) << "" << QString();
        QTest::newRow("16 moves") << START_CSV << 1 << rookShuffle(16) << "5" << QString();
        QTest::newRow("empty") << START_CSV << 1 << ""
                               << "5" << QString();
        QTest::newRow("wrong side") << START_CSV << 2 << "77760_"
                                    << "5" << QString();
        QTest::newRow("illegal second move") << START_CSV << 1 << "77760_77750_"
                                             << "5" << QString();
        QTest::newRow("no move") << START_CSV << 1 << "99999_"
                                 << "5" << QString();
        QTest::newRow("not a move list") << START_CSV << 1 << "7776_"
                                         << "3" << QString();
        QTest::newRow("not a position") << "1_2_3" << 1 << "77760_"
                                        << "3" << QString();
        QTest::newRow("no side") << START_CSV << 0 << "77760_"
                                 << "3" << QString();
    }
    void planDecideReplaysWithTheMovementRules() {
        QFETCH(QString, csv);
        QFETCH(int, turn);
        QFETCH(QString, moves);
        QFETCH(QString, error);
        QFETCH(QString, text);
        CommentFixture f;
        Player a = f.player();
        Reply r = f.decide(a, csv, turn, moves);
        QCOMPARE(r["error"], error);
        if (!error.isEmpty())
            return;
        QCOMPARE(r["answerCsv"], moves);
        if (!text.isEmpty())
            QCOMPARE(r.text("str"), text);
    }

    // Every move text the server writes is the book one: the vote notice, the user's vote and the
    // candidates after the game's moves so far, the plan text with the plan's own moves before,
    // and the record page's move list.
    void moveTextsAreBookNotation_data() {
        QTest::addColumn<QString>("before"); // the game's moves, sente first
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("text");
        QTest::newRow("right gold") << ""
                                    << "49580" << QStringLiteral("▲５八金右");
        QTest::newRow("left gold") << ""
                                   << "69580" << QStringLiteral("▲５八金左");
        QTest::newRow("recapture") << "77760_33340_88221_"
                                   << "31220" << QStringLiteral("△同銀");
        QTest::newRow("declined promotion") << "77760_33340_"
                                            << "88220" << QStringLiteral("▲２二角不成");
        QTest::newRow("drop nothing else reaches") << "77760_33340_88221_31220_"
                                                   << "07550" << QStringLiteral("▲５五角");
    }
    void moveTextsAreBookNotation() {
        QFETCH(QString, before);
        QFETCH(QString, move);
        QFETCH(QString, text);
        CommentFixture f;
        Player p = f.player();
        const long long g = f.game();
        const QStringList played = before.split(u'_', Qt::SkipEmptyParts);
        for (const QString &m : played)
            f.play(g, m.toLatin1().constData());
        const int side = played.size() % 2 == 0 ? 1 : 2;
        QCOMPARE(f.join(p, g, side)["error"], QString());
        QCOMPARE(f.vote(p, g, move).text("vt"), text);
        const Reply d = f.detail(p, g);
        QCOMPARE(d.text("uh"), text);
        QCOMPARE(d.text("cd1"), text + QStringLiteral("　1票"));
        QVERIFY2(f.decide(p, START_CSV, 1, before + move + "_").text("str").endsWith(text), qPrintable(text));
        const QString page = QString::fromUtf8(f.get("/webs/outputKifu/" + (before + move).toStdString() + "_").body);
        QVERIFY2(page.contains("<li>" + text + "</li>"), qPrintable(page));
    }

    // A posted plan is checked again against the game's record and replayed by planPlay.
    void plansArePostedAndReplayed() {
        CommentFixture f;
        Player a = f.player(), b = f.player();
        const long long g = f.game();
        f.play(g, "77760");
        const QString composedOn = f.csvOf(g);
        const QString text =
            "  " + f.decide(a, composedOn, 2, "33340_27260_83840_").text("str") + QStringLiteral("　案");

        // The game moves on before the plan is posted: it still starts where it was composed,
        // gote first as the record says.
        f.play(g, "33340");
        f.sql("UPDATE users SET coin = 3 WHERE id = " + a.id.toStdString());
        Reply r = f.plan(a, g, text, composedOn, "33340_27260_83840_");
        QVERIFY2(!r.has("error"), qPrintable(r["msg"]));
        QCOMPARE(r["coin"], QString("3"));
        QCOMPARE(r["pg"], QString("1"));
        QCOMPARE(r.text("cm1"), text);
        QCOMPARE(r["csv1"], composedOn);
        QCOMPARE(r["handCode1"], QString("77760"));
        QCOMPARE(r["progress1"], QString("1"));
        QVERIFY(r.has("planId1"));
        QCOMPARE(f.list(b, g, 1)["planId1"], r["planId1"]);

        Reply p = f.planPlay(b, r["planId1"]);
        QCOMPARE(p["planId"], r["planId1"]);
        QCOMPARE(p["maxProgress"], QString("4"));
        QCOMPARE(p["csv1"], composedOn);
        std::string csv = composedOn.toStdString();
        const char *moves[] = {"33340", "27260", "83840"};
        for (int k = 0; k < 3; ++k) {
            csv = ShogiUtil::getCsv(csv, moves[k], k % 2 == 0 ? 2 : 1);
            QCOMPARE(p["csv" + QString::number(k + 2)], QString::fromStdString(csv));
            QCOMPARE(p["handCode" + QString::number(k + 2)], QString(moves[k]));
        }
        QVERIFY(!p.has("csv5"));

        // Refusals still carry the balance.
        f.sql("UPDATE users SET coin = 7 WHERE id = " + a.id.toStdString());
        Reply never = f.plan(a, g, "どこから",
                             QString::fromStdString(ShogiUtil::getCsv(START_CSV.toStdString(), "27260", 1)), "33340_");
        QCOMPARE(never["error"], QString("5"));
        QCOMPARE(never["coin"], QString("7"));
        Reply illegal = f.plan(a, g, "違法", f.csvOf(g), "33340_");
        QCOMPARE(illegal["error"], QString("5"));
        QCOMPARE(illegal["coin"], QString("7"));
        Reply badForm = f.plan(a, g, "形が違う", f.csvOf(g), "2726_");
        QCOMPARE(badForm["error"], QString("3"));
        QCOMPARE(badForm["coin"], QString("7"));
        QCOMPARE(f.plan(Player{QString(64, u'0'), {}}, g, "誰", f.csvOf(g), "27260_")["error"], QString("1"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM plans"), 1);
        QCOMPARE(f.planPlay(b, "424242")["error"], QString("5"));
    }

    // Free for the first ten plans, then for the first of each day; each further plan of the
    // day costs 10 coins, charged with the post. The game detail's figures announce exactly the
    // plans that are charged, by the client's rule.
    void plansAreChargedByTheBorderCounts_data() {
        QTest::addColumn<int>("planCount");
        QTest::addColumn<int>("todayCount");
        QTest::addColumn<bool>("countIsToday");
        QTest::addColumn<int>("coin");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("coinAfter");
        QTest::newRow("first plan") << 0 << 0 << true << 5 << "" << 5;
        QTest::newRow("ninth, third today") << 9 << 3 << true << 0 << "" << 0;
        QTest::newRow("eleventh, first today") << 10 << 0 << true << 0 << "" << 0;
        QTest::newRow("eleventh, second today") << 10 << 1 << true << 30 << "" << 20;
        QTest::newRow("the count of yesterday") << 12 << 4 << false << 0 << "" << 0;
        QTest::newRow("too few coins") << 12 << 1 << true << 9 << "5" << 9;
        QTest::newRow("just enough") << 12 << 2 << true << 10 << "" << 0;
    }
    void plansAreChargedByTheBorderCounts() {
        QFETCH(int, planCount);
        QFETCH(int, todayCount);
        QFETCH(bool, countIsToday);
        QFETCH(int, coin);
        QFETCH(QString, error);
        QFETCH(int, coinAfter);
        CommentFixture f;
        Player a = f.player();
        const long long g = f.game();
        const long long today = zs::dayOf(f.now.load());
        f.sql("UPDATE users SET plan_count = " + std::to_string(planCount) + ", today_plan_count = " +
              std::to_string(todayCount) + ", today_plan_day = " + std::to_string(countIsToday ? today : today - 1) +
              ", coin = " + std::to_string(coin) + " WHERE id = " + a.id.toStdString());
        const bool charged = coinAfter != coin || !error.isEmpty();

        Reply d = f.detail(a, g);
        const bool announced =
            d["planCount"].toInt() >= 10 && d["todayPlanCount"].toInt() >= 1 && d["todayPlanFlg"] == "1";
        QCOMPARE(announced, charged);

        Reply r = f.plan(a, g, "プランです", START_CSV, "77760_");
        QCOMPARE(r["error"], error);
        QCOMPARE(r["coin"], QString::number(coinAfter));
        QCOMPARE(f.count("SELECT COUNT(*) FROM coin_history WHERE reason = '作戦の投稿'"),
                 charged && error.isEmpty() ? 1 : 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM comments"), error.isEmpty() ? 1 : 0);
        Reply after = f.detail(a, g);
        QCOMPARE(after["planCount"], QString::number(planCount + (error.isEmpty() ? 1 : 0)));
        QCOMPARE(after["todayPlanCount"], QString::number((countIsToday ? todayCount : 0) + (error.isEmpty() ? 1 : 0)));
        QCOMPARE(f.autoLogin(a.key)["todayPlanCount"], after["todayPlanCount"]);
    }

    // The transport re-sends a POST once when its connection drops: a write repeated within a
    // few seconds is answered without posting or charging again.
    void aRepeatedPostIsMadeOnce() {
        CommentFixture f;
        Player a = f.player();
        const long long g = f.game();
        Reply first = f.write(a, g, "一度だけ");
        Reply again = f.write(a, g, "一度だけ");
        QCOMPARE(again["id1"], first["id1"]);
        QVERIFY(f.write(a, g, "別の文").has("id2"));

        f.sql("UPDATE users SET plan_count = 10, today_plan_count = 1, coin = 50, today_plan_day = " +
              std::to_string(zs::dayOf(f.now.load())) + " WHERE id = " + a.id.toStdString());
        Reply p1 = f.plan(a, g, "有料のプラン", START_CSV, "77760_");
        Reply p2 = f.plan(a, g, "有料のプラン", START_CSV, "77760_");
        QCOMPARE(p1["coin"], QString("40"));
        QCOMPARE(p2["coin"], QString("40"));
        QCOMPARE(p2["planId1"], p1["planId1"]);
        QCOMPARE(f.count("SELECT COUNT(*) FROM plans"), 1);

        // Past the window the same text is a new post.
        f.now += zs::REPEAT_SECONDS + 1;
        QVERIFY(f.write(a, g, "一度だけ")["id1"] != first["id1"]);
        QCOMPARE(f.plan(a, g, "有料のプラン", START_CSV, "77760_")["coin"], QString("30"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM comments"), 5);
    }

    // The demo games carry conversations: replies, goods, a deleted comment and plans that replay.
    void theDemoCommentsAreRealComments() {
        CommentFixture f(true);
        Player a = f.player();
        const long long first = f.count("SELECT MIN(id) FROM games");
        Reply l = f.list(a, first, 1);
        const QStringList t = texts(l);
        QVERIFY(t.size() >= 5);
        bool reply = false, good = false, deleted = false, plans = false;
        for (int i = 1; l.has("id" + QString::number(i)); ++i) {
            const QString k = QString::number(i);
            reply |= l.text("cm" + k).startsWith(">>");
            good |= l["gc" + k].toInt() > 0;
            deleted |= l["df" + k] == "1";
            if (l.has("planId" + k)) {
                plans = true;
                Reply p = f.planPlay(a, l["planId" + k]);
                QVERIFY(p["maxProgress"].toInt() >= 2);
                QCOMPARE(p["csv1"], l["csv" + k]);
                QVERIFY(l.text("cm" + k).startsWith("  ▲"));
            }
        }
        QVERIFY(reply && good && deleted && plans);
        QCOMPARE(f.count("SELECT COUNT(DISTINCT game_id) FROM plans"), 3);
        // A guest may give a demo comment a good.
        QVERIFY(!f.good(a, first, l["id1"]).has("error"));
    }

    // Random bodies at every comment and plan message: each is answered, never with a fault.
    void randomBodiesAreRefusedCleanly() {
        CommentFixture f;
        Player p = f.player(), q = f.player();
        const long long g = f.game();
        const QString id = f.write(p, g, "最初のコメント")["id1"];
        const QString planId = f.plan(q, g, "最初のプラン", START_CSV, "77760_")["planId1"];
        const QStringList values = {"1",     "2",       "0",   "-1",  "3",       "99999_", "77760_",
                                    "_",     "",        "1e3", "%zz", "%E3%81",  "+1",     "9223372036854775808",
                                    "x%00y", "%C2%85a", p.key, q.key, START_CSV, "1_2_3_", QStringLiteral("コメント")};
        const QHash<QString, QStringList> plausible = {
            {"game_type_id", {f.n(g)}},
            {"turn_code", {"0", "1", "2"}},
            {"page", {"1", "2"}},
            {"comment", {QStringLiteral("いい手"), "%E3%81%84%E3%81%84", "ab", "a&b"}},
            {"comment_id", {id, "1", "2"}},
            {"first_csv", {START_CSV}},
            {"plan_turn_code", {"1", "1", "2"}},
            {"answer_csv", {"77760_", "77760_33340_", "33340_", rookShuffle(15), rookShuffle(16)}},
            {"plan_id", {planId, "1"}},
        };
        // The comment messages and the plan messages draw from their own fields, so that some
        // bodies of each reach the message itself.
        postRandomBodies(f,
                         {"comments/commentList", "comments/commentWrite", "comments/commentGood",
                          "comments/commentBlock", "comments/commentDelete"},
                         {{"game_type_id", "turn_code", "page", "comment", "comment_id", "session_key", "game_id", "x"},
                          values,
                          plausible,
                          {q.key, p.key},
                          20261224,
                          5,
                          3});
        if (QTest::currentTestFailed())
            return;
        postRandomBodies(f, {"plans/planDecide/", "plans/planPlay/"},
                         {{"comment", "first_csv", "plan_turn_code", "answer_csv", "plan_id", "session_key", "game_id"},
                          values,
                          plausible,
                          {q.key, p.key},
                          20261225,
                          5,
                          4});
        if (QTest::currentTestFailed())
            return;
        // A plan's post needs four fields right.
        postRandomBodies(f, {"plans/planComment/"},
                         {{"game_type_id", "comment", "first_csv", "answer_csv", "session_key", "game_id", "x"},
                          values,
                          plausible,
                          {q.key, p.key},
                          20261226,
                          7,
                          5});
        if (QTest::currentTestFailed())
            return;
        // Whatever got through left pages and plans that still read.
        Reply l = f.list(p, g, 1);
        QVERIFY(l.has("id1"));
        for (int i = 1; l.has("id" + QString::number(i)); ++i)
            if (l.has("planId" + QString::number(i)))
                QVERIFY(f.planPlay(p, l["planId" + QString::number(i)]).has("csv2"));
    }
};

QTEST_GUILESS_MAIN(TestServerComments)
#include "test_server_comments.moc"
