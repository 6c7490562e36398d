// The eight comment and plan messages on the wire and what their answers leave in the caches,
// the user record and the comment screens: paged slots, whole-page replacement, the decoded
// fields, the top-page rule, the plan comment's coin and the bound on a plan's positions.
#include "TestApp.h"
#include "comment/CommentDetailMc.h"
#include "comment/CommentListMc.h"
#include "comment/CommentPopMc.h"
#include "comment/CommentRoom.h"
#include "comment/PlanFieldMc.h"
#include "core/ZavoniConst.h"
#include "net/VellConnector.h"
#include "shell/MgrConnectMc.h"
#include "vote/GameDetailMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};

// A comment room of the test's own over the application's transport: its messages are sent
// and answered as the application's are, and its screens show what the handlers told them.
struct Fixture {
    TestApp t{SEEN};
    QObject stage;
    CommentRoom room{*t.app, *t->mgr_connect_mc, &stage};
    CommentMessages &m = room.messages;

    const FakeHttp::Post &last() const { return t.device.http.posts.last(); }
    QUrlQuery form() const { return QUrlQuery(QString::fromUtf8(last().body)); }
    // The value as the server reads it: the form decoded once.
    QString field(const char *name) const { return form().queryItemValue(QLatin1String(name), QUrl::FullyDecoded); }
    bool answer(const QByteArray &body) { return t.device.http.answer(body); }
};

// Comment i of a page answer under its answer keys; text fields encoded twice, as the server
// sends them.
QStringList comment(int i, const QString &id, const QString &text,
                    const QString &date = QStringLiteral("12/24 09:30")) {
    const auto twice = [](const QString &s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(FormCodec::encodeText(s)));
    };
    const QString n = QString::number(i);
    return {"id" + n + "=" + id,
            "did" + n + "=" + QString::number(100 + i),
            "cm" + n + "=" + twice(text),
            "gc" + n + "=3",
            "dt" + n + "=" + QString::fromLatin1(QUrl::toPercentEncoding(date)),
            "csv" + n + "=csv" + id,
            "st" + n + "=" + twice(QStringLiteral("先手・参加者")),
            "mf" + n + "=0",
            "gf" + n + "=0",
            "df" + n + "=0",
            "tc" + n + "=2",
            "handCode" + n + "=7776FU",
            "progress" + n + "=12"};
}
QByteArray page(const QString &gid, int pg, int mx, int first, int count, const QStringList &extra = {}) {
    QStringList kv = {"gid=" + gid, "pg=" + QString::number(pg), "mx=" + QString::number(mx)};
    for (int i = 1; i <= count; ++i)
        kv += comment(i, QString::number(first + i), QStringLiteral("コメント%1").arg(first + i));
    kv += extra;
    return kv.join(u'&').toUtf8();
}
Rows cachedPages(int count) {
    Rows r;
    r.info.insert(QStringLiteral("mx"), QStringLiteral("3"));
    for (int s = 1; s <= count; ++s)
        r.rows.insert(s, {{"id", QStringLiteral("old%1").arg(s)}});
    return r;
}
} // namespace

class TestCommentMessages : public QObject {
    Q_OBJECT
private slots:
    void requestFields_data();
    void requestFields();
    void commentTextOnTheWire_data();
    void commentTextOnTheWire();
    void listAnswerWritesItsSlotsOnly();
    void listAnswerFields();
    void brokenListAnswersChangeNothing_data();
    void brokenListAnswersChangeNothing();
    void listAnswersThatDrawNothing();
    void writeAnswerReplacesTheGamesPages();
    void blockAnswerReplacesAndMarksTheUser();
    void answersAfterTheTopPageFillCachesOnly();
    void planCommentCoinComesEvenWithAnError();
    void planCommentOpensTheListAfresh();
    void planPlayEntries_data();
    void planPlayEntries();
};

void TestCommentMessages::requestFields_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields"); // name=value as the server reads them
    QTest::newRow("commentList") << "commentList"
                                 << "comments/commentList" << QStringList{"game_type_id=42", "turn_code=2", "page=3"};
    QTest::newRow("good") << "good"
                          << "comments/commentGood" << QStringList{"game_type_id=42", "comment_id=9999999999"};
    QTest::newRow("block") << "block"
                           << "comments/commentBlock" << QStringList{"game_type_id=42", "comment_id=77"};
    QTest::newRow("commentDelete") << "commentDelete"
                                   << "comments/commentDelete" << QStringList{"game_type_id=42", "comment_id=77"};
    QTest::newRow("planDecide") << "planDecide"
                                << "plans/planDecide/"
                                << QStringList{"first_csv=CSV", "plan_turn_code=1", "answer_csv=7776FU_3334FU_"};
    QTest::newRow("planPlay") << "planPlay"
                              << "plans/planPlay/" << QStringList{"plan_id=5"};
}

void TestCommentMessages::requestFields() {
    QFETCH(QString, message);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    Fixture f;
    if (message == "commentList")
        f.m.commentList("42", 2, 3);
    else if (message == "good")
        f.m.good("42", QString::fromLatin1(ZavoniConst::TMP_COMMENT_ID));
    else if (message == "block")
        f.m.block("42", "77");
    else if (message == "commentDelete")
        f.m.commentDelete("42", "77");
    else if (message == "planDecide")
        f.m.planDecide("CSV", 1, "7776FU_3334FU_");
    else
        f.m.planPlay("5");
    QCOMPARE(f.t.device.http.posts.size(), 1);
    QVERIFY2(f.last().url.path().endsWith(path), qPrintable(f.last().url.path()));
    for (const QString &kv : fields) {
        const QString name = kv.section(u'=', 0, 0);
        QCOMPARE(f.field(qPrintable(name)), kv.section(u'=', 1));
    }
    QVERIFY(f.form().hasQueryItem(QStringLiteral("session_key")));
}

void TestCommentMessages::commentTextOnTheWire_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("ampersand and percent") << QStringLiteral("5%の確率 & 勝ち");
    QTest::newRow("plus and equals") << QStringLiteral("1+1=2 ですね");
    QTest::newRow("emoji") << QStringLiteral("いい手😀👍");
}

// commentWrite encodes the text before the form does; planComment lets the form alone escape it.
void TestCommentMessages::commentTextOnTheWire() {
    QFETCH(QString, text);
    Fixture f;
    f.m.commentWrite("42", text);
    QVERIFY(f.last().url.path().endsWith("comments/commentWrite"));
    const QString once = f.field("comment");
    QCOMPARE(once, FormCodec::encodeText(text));
    QVERIFY(!once.contains(u'&') && !once.contains(u'+'));
    QCOMPARE(QUrl::fromPercentEncoding(once.toUtf8()), text);

    f.m.planComment("42", text, "CSV", "7776FU_");
    QVERIFY(f.last().url.path().endsWith("plans/planComment/"));
    QCOMPARE(f.field("comment"), text);
    QCOMPARE(f.field("first_csv"), QStringLiteral("CSV"));
    QCOMPARE(f.field("answer_csv"), QStringLiteral("7776FU_"));
}

void TestCommentMessages::listAnswerWritesItsSlotsOnly() {
    Fixture f;
    f.t->commentListData.insert("42", cachedPages(18));
    f.room.comment_list_mc->gameTypeId = "42";
    f.m.commentList("42", 1, 2);
    QVERIFY(f.answer(page("42", 2, 4, 9, 4)));
    const Rows &r = f.t->commentListData.value("42");
    for (int s = 1; s <= 9; ++s)
        QCOMPARE(r.rows.value(s).value("id"), QStringLiteral("old%1").arg(s));
    for (int s = 10; s <= 13; ++s)
        QCOMPARE(r.rows.value(s).value("id"), QString::number(s));
    for (int s = 14; s <= 18; ++s)
        QCOMPARE(r.rows.value(s).value("id"), QStringLiteral("old%1").arg(s));
    QCOMPARE(r.info.value("mx"), QStringLiteral("4"));
    QCOMPARE(f.room.comment_list_mc->paging->pagemax(), 4);
    QCOMPARE(f.room.comment_list_mc->paging->page(), 2);
    QCOMPARE(f.room.comment_list_mc->unitAt(4)->unitKey, 13);
    QCOMPARE(f.room.comment_list_mc->unitAt(5)->state(), int(CommentUnitMc::Normal)); // slot 14 kept
}

void TestCommentMessages::listAnswerFields() {
    Fixture f;
    f.m.commentList("42", 0, 1);
    const QString text = QStringLiteral("角換わり & 100% 😀");
    QStringList kv = {"gid=42", "pg=1", "mx=1"};
    kv += comment(1, "9999999999", text, QStringLiteral("12/24 09:30 %41"));
    kv += "planId1=8";
    QVERIFY(f.answer(kv.join(u'&').toUtf8()));
    const Record row = f.t->commentListData.value("42").rows.value(1);
    QCOMPARE(row.value("id"), QStringLiteral("9999999999")); // kept as text
    QCOMPARE(row.value("displayId"), QStringLiteral("101"));
    QCOMPARE(row.value("comment"), text);
    // A list date is shown as it came; a write answer's is decoded once more.
    QCOMPARE(row.value("date"), QStringLiteral("12/24 09:30 %41"));
    QCOMPARE(row.value("statusText"), QStringLiteral("先手・参加者"));
    QCOMPARE(row.value("turnCode"), QStringLiteral("2"));
    QCOMPARE(row.value("handCode"), QStringLiteral("7776FU"));
    QCOMPARE(row.value("csv"), QStringLiteral("csv9999999999"));
    QCOMPARE(row.value("planId"), QStringLiteral("8"));
    QVERIFY(!row.contains("progress"));

    f.m.commentWrite("42", "hello");
    kv = QStringList{"gid=42", "pg=1", "mx=1"} + comment(1, "5", "x", QStringLiteral("12/24 09:30 %41"));
    QVERIFY(f.answer(kv.join(u'&').toUtf8()));
    const Record written = f.t->commentListData.value("42").rows.value(1);
    QCOMPARE(written.value("date"), QStringLiteral("12/24 09:30 A"));
    QCOMPARE(written.value("progress"), QStringLiteral("12"));
    QVERIFY(!written.contains("planId"));
}

void TestCommentMessages::brokenListAnswersChangeNothing_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("error") << page("42", 1, 2, 0, 3, {"error=2"});
    QTest::newRow("no gid") << QByteArray("pg=1&mx=2&id1=5&cm1=x");
    QTest::newRow("no pg") << QByteArray("gid=42&mx=2&id1=5&cm1=x");
    QTest::newRow("page 0") << page("42", 0, 2, 0, 3);
    QTest::newRow("page -1") << page("42", -1, 2, 0, 3);
    QTest::newRow("page past any list") << page("42", 2147483647, 2, 0, 3);
}

void TestCommentMessages::brokenListAnswersChangeNothing() {
    QFETCH(QByteArray, body);
    Fixture f;
    f.t->commentListData.insert("42", cachedPages(9));
    f.room.comment_list_mc->gameTypeId = "42";
    for (const char *which : {"list", "write", "block"}) {
        if (which == QLatin1String("list"))
            f.m.commentList("42", 1, 1);
        else if (which == QLatin1String("write"))
            f.m.commentWrite("42", "text");
        else
            f.m.block("42", "3");
        QVERIFY(f.answer(body));
        const Rows &r = f.t->commentListData.value("42");
        QCOMPARE(r.rows.size(), 9);
        QCOMPARE(r.rows.value(1).value("id"), QStringLiteral("old1"));
        QCOMPARE(r.info.value("mx"), QStringLiteral("3"));
        QVERIFY2(!f.t->commentListData.contains(""), which);
        QVERIFY(!f.t->writeFlg);
        QVERIFY(f.t->userData.value("blockFlg") != "1");
    }
}

// An answer without comments stores its page count; a late answer for another game fills
// that game's cache. Neither draws.
void TestCommentMessages::listAnswersThatDrawNothing() {
    Fixture f;
    CommentListMc *list = f.room.comment_list_mc;
    list->gameTypeId = "42";
    list->paging->setPage(3);
    f.m.commentList("42", 1, 1);
    QVERIFY(f.answer("gid=42&pg=1&mx=0"));
    QCOMPARE(f.t->commentListData.value("42").info.value("mx"), QStringLiteral("0"));
    QCOMPARE(list->paging->page(), 3);
    f.m.commentList("43", 1, 1);
    QVERIFY(f.answer(page("43", 1, 5, 0, 9)));
    QCOMPARE(f.t->commentListData.value("43").rows.size(), 9);
    QCOMPARE(list->paging->page(), 3);
    QCOMPARE(list->unitAt(1)->state(), int(CommentUnitMc::Empty));
}

void TestCommentMessages::writeAnswerReplacesTheGamesPages() {
    Fixture f;
    f.t->commentListData.insert("42", cachedPages(27));
    f.t->commentListData.insert("43", cachedPages(9));
    CommentListMc *list = f.room.comment_list_mc;
    list->gameTypeId = "42";
    list->CommentScreen::display();
    list->paging->setPage(2);
    auto *detail = f.room.comment_detail_mc;
    detail->CommentScreen::display();
    f.room.comment_pop_mc->displayForGame("42", "7");
    f.m.commentWrite("42", "新しいコメント");
    QVERIFY(f.answer(page("42", 1, 3, 0, 5)));
    const Rows &r = f.t->commentListData.value("42");
    // Only the nine places of page 1: the game's other cached pages are dropped.
    QCOMPARE(r.rows.size(), 9);
    QCOMPARE(r.rows.value(5).value("id"), QStringLiteral("5"));
    QVERIFY(!r.rows.value(6).contains("id"));
    QVERIFY(!r.rows.contains(10));
    QCOMPARE(f.t->commentListData.value("43").rows.size(), 9);
    QVERIFY(f.t->writeFlg);
    QCOMPARE(list->paging->page(), 1);
    QCOMPARE(list->unitAt(6)->state(), int(CommentUnitMc::Empty));
    QVERIFY(!detail->displayFlg);
    QVERIFY(!f.room.comment_pop_mc->displayFlg);
}

void TestCommentMessages::blockAnswerReplacesAndMarksTheUser() {
    Fixture f;
    f.t->commentListData.insert("42", cachedPages(18));
    CommentListMc *list = f.room.comment_list_mc;
    list->gameTypeId = "42";
    list->paging->setPage(2);
    f.room.comment_detail_mc->CommentScreen::display();
    f.m.block("42", "12");
    QVERIFY(f.answer(page("42", 1, 1, 0, 2)));
    const Rows &r = f.t->commentListData.value("42");
    QCOMPARE(r.rows.size(), 9);
    QCOMPARE(r.info.value("mx"), QStringLiteral("1"));
    QCOMPARE(f.t->userData.value("blockFlg"), QStringLiteral("1"));
    QVERIFY(!f.room.comment_detail_mc->displayFlg);
    QCOMPARE(list->paging->page(), 1);
    QCOMPARE(list->paging->pagemax(), 1);
    // A reply to a comment of the redrawn list starts from the row's displayId.
    QCOMPARE(r.rows.value(list->unitAt(2)->unitKey).value("displayId"), QStringLiteral("102"));
}

void TestCommentMessages::answersAfterTheTopPageFillCachesOnly() {
    Fixture f;
    CommentListMc *list = f.room.comment_list_mc;
    list->gameTypeId = "42";
    list->paging->setPage(2);
    // The top page is shown while the requests are out.
    f.m.commentList("42", 1, 1);
    f.t->topDisplayFlg = true;
    QVERIFY(f.answer(page("42", 1, 2, 0, 9)));
    QCOMPARE(f.t->commentListData.value("42").rows.size(), 9);
    QCOMPARE(list->paging->page(), 2);
    f.m.commentWrite("42", "text");
    f.t->topDisplayFlg = true;
    QVERIFY(f.answer(page("42", 1, 2, 0, 1)));
    QCOMPARE(f.t->commentListData.value("42").rows.value(1).value("id"), QStringLiteral("1"));
    QVERIFY(!f.t->writeFlg);
    QCOMPARE(list->paging->page(), 2);
}

void TestCommentMessages::planCommentCoinComesEvenWithAnError() {
    Fixture f;
    f.t->userData.insert("coin", "40");
    f.t->gameDetailData.insert("42", {{"id", "42"}});
    f.m.planComment("42", "plan", "CSV", "7776FU_");
    QVERIFY(f.answer("coin=25&error=2"));
    QCOMPARE(f.t->userData.value("coin"), QStringLiteral("25"));
    QVERIFY(f.t->gameDetailData.contains("42"));
    QVERIFY(!f.t->comment_list_mc->displayFlg);
}

// The posted plan drops the game's detail and comment pages and opens the list afresh on
// page 1 for the user's side as the detail holds it: one request, the comment page.
void TestCommentMessages::planCommentOpensTheListAfresh() {
    TestApp t(SEEN);
    t->gameDetailData.insert("42", {{"id", "42"}});
    t->commentListData.insert("42", cachedPages(18));
    t->game_detail_mc->gameTypeId = "7";
    t->game_detail_mc->userTurnCode = 2;
    t->comment_list_mc->paging->setPage(2);
    CommentPopMc *pop = t->plan_field_mc->comment_pop_mc;
    t->plan_field_mc->display("42", "7776FU");
    pop->displayForPlan("42", QStringLiteral("  ▲7六歩"), "CSV", "7776FU_");
    pop->onWrite();
    QVERIFY(t.press("plan_field_mc/comment_pop_mc/standard_comment_confirm_mc/btn_yes_mc"));
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.answer(QStringLiteral("coin=15&gid=42&pg=1&mx=1&id1=5&cm1=a&dt1=b&tc1=1").toUtf8()));
    QCOMPARE(t->userData.value("coin"), QStringLiteral("15"));
    QVERIFY(!t->gameDetailData.contains("42"));
    QVERIFY(!pop->displayFlg);
    QCOMPARE(t->game_detail_mc->gameTypeId, QStringLiteral("42"));
    QVERIFY(!t->game_detail_mc->displayFlg);
    QVERIFY(t->comment_list_mc->displayFlg);
    QCOMPARE(t->comment_list_mc->gameTypeId, QStringLiteral("42"));
    QCOMPARE(t->comment_list_mc->turnCode, 2);
    QCOMPARE(t.device.http.posts.size(), 2);
    const QUrlQuery q(QString::fromUtf8(t.device.http.posts.last().body));
    QVERIFY(t.device.http.posts.last().url.path().endsWith("comments/commentList"));
    QCOMPARE(q.queryItemValue("page"), QStringLiteral("1"));
    QCOMPARE(q.queryItemValue("turn_code"), QStringLiteral("2"));
}

void TestCommentMessages::planPlayEntries_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("stored"); // -1: nothing stored
    QTest::newRow("three positions") << QByteArray("planId=5&maxProgress=3") << 3;
    QTest::newRow("huge count is bounded") << QByteArray("planId=5&maxProgress=2000000000") << 16;
    QTest::newRow("negative count") << QByteArray("planId=5&maxProgress=-4") << 0;
    QTest::newRow("no plan id") << QByteArray("maxProgress=3") << -1;
    QTest::newRow("error") << QByteArray("planId=5&maxProgress=3&error=2") << -1;
}

void TestCommentMessages::planPlayEntries() {
    QFETCH(QByteArray, body);
    QFETCH(int, stored);
    Fixture f;
    f.m.planPlay("5");
    QByteArray full = body;
    for (int k = 1; k <= 3; ++k)
        full += QStringLiteral("&csv%1=C%1&handCode%1=H%1").arg(k).toUtf8();
    QVERIFY(f.answer(full));
    if (stored < 0) {
        QVERIFY(f.t->planPlay.isEmpty());
        return;
    }
    const Record plan = f.t->planPlay.value("5");
    QCOMPARE(plan.value("maxProgress"), QString::number(stored));
    for (int k = 1; k <= std::min(stored, 3); ++k) {
        QCOMPARE(plan.value(QStringLiteral("csv%1").arg(k)), QStringLiteral("C%1").arg(k));
        QCOMPARE(plan.value(QStringLiteral("handCode%1").arg(k)), QStringLiteral("H%1").arg(k));
    }
    QVERIFY(!plan.contains(QStringLiteral("csv%1").arg(stored + 1)));
}

QTEST_GUILESS_MAIN(TestCommentMessages)
#include "test_comment_messages.moc"
