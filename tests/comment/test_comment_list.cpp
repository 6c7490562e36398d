// The comment list and the write pop-up: the fetch rule and paging with kept slots, the three
// row states and bases, the titles, the length rule in UTF-16 units, the repeat-post block
// across the minute, the confirmation posting what was checked once, the pop-up's three modes
// and its drafts, kept across a restart.
#include "TestApp.h"
#include "comment/CommentDetailMc.h"
#include "comment/CommentListMc.h"
#include "comment/CommentPopMc.h"
#include "comment/PlanFieldMc.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "net/VellConnector.h"
#include "position/ShogiConst.h"
#include "vote/GameDetailMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
using C = CommentConfirmMc;
using U = CommentUnitMc;

// `pages` cached pages of game 42 holding `comments` comments, as answers leave them.
void fill(TestApp &t, int cachedPages, int mx, int comments) {
    Rows r;
    r.info.insert(QStringLiteral("mx"), QString::number(mx));
    for (int s = 1; s <= cachedPages * 9; ++s) {
        Record row;
        if (s <= comments)
            row = {{"id", QString::number(1000 + s)},
                   {"displayId", QString::number(s)},
                   {"comment", QStringLiteral("コメント%1").arg(s)},
                   {"goodCount", "2"},
                   {"date", "12/24"},
                   {"turnCode", s % 2 ? "1" : "2"},
                   {"deleteFlg", "0"}};
        r.rows.insert(s, row);
    }
    t->commentListData.insert(QStringLiteral("42"), r);
}
QUrlQuery form(const FakeHttp::Post &p) {
    return QUrlQuery(QString::fromUtf8(p.body));
}
bool posted(const FakeHttp::Post &p, const char *path) {
    return p.url.path().endsWith(QLatin1String(path));
}
CommentPopMc *stagePop(TestApp &t) {
    return qobject_cast<CommentPopMc *>(t->child(QStringLiteral("comment_pop_mc")));
}
CommentDetailMc *detail(TestApp &t) {
    return qobject_cast<CommentDetailMc *>(t->child(QStringLiteral("comment_detail_mc")));
}
QString repeat(const QString &unit, int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += unit;
    return s;
}
// A write answer for game 42 carrying one comment on page 1.
QByteArray writeAnswer() {
    return "gid=42&pg=1&mx=1&id1=5&did1=1&cm1=x&gc1=0&dt1=d&tc1=1";
}
} // namespace

class TestCommentList : public QObject {
    Q_OBJECT
private slots:
    void fetchRule_data();
    void fetchRule();
    void pagingKeepsSlots();
    void rowStates();
    void rowOfAClearedPageFetchesItAgain();
    void anotherGamesPageCountGoes();
    void titles_data();
    void titles();
    void lengthRule_data();
    void lengthRule();
    void repeatPostBlock_data();
    void repeatPostBlock();
    void yesPostsTheCheckedTextOnce();
    void noticesSendNothing();
    void miniBackOpensTheDetail();
    void popupModesSend_data();
    void popupModesSend();
    void popupYesWaitsForItsAnswer();
    void standardDraftsByStandardAndMove();
    void draftsOutlastARestart();
    void replyDraftSurvivesThePrefix();
};

void TestCommentList::fetchRule_data() {
    QTest::addColumn<int>("cachedPages");
    QTest::addColumn<bool>("withMx");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("fetches");
    QTest::newRow("nothing cached") << 0 << true << 1 << true;
    QTest::newRow("page cached") << 1 << true << 1 << false;
    QTest::newRow("page without mx") << 1 << false << 1 << true;
    QTest::newRow("other page cached") << 1 << true << 2 << true;
}

void TestCommentList::fetchRule() {
    QFETCH(int, cachedPages);
    QFETCH(bool, withMx);
    QFETCH(int, page);
    QFETCH(bool, fetches);
    TestApp t(SEEN);
    if (cachedPages)
        fill(t, cachedPages, 2, 12);
    if (!withMx)
        t->commentListData["42"].info.remove("mx");
    t.device.clock.m = 7;
    t->cacheTime = 6; // within the minute: the comment pages are kept
    t->writeFlg = true;
    CommentListMc *l = t->comment_list_mc;
    l->paging->setPage(page);
    l->display("42", 2);
    QVERIFY(l->displayFlg);
    QCOMPARE(t.device.http.posts.size(), fetches ? 1 : 0);
    if (fetches) {
        const QUrlQuery q = form(t.device.http.posts.first());
        QVERIFY(posted(t.device.http.posts.first(), "comments/commentList"));
        QCOMPARE(q.queryItemValue("game_type_id"), QStringLiteral("42"));
        QCOMPARE(q.queryItemValue("turn_code"), QStringLiteral("2"));
        QCOMPARE(q.queryItemValue("page"), QString::number(page));
        QVERIFY(!t->writeFlg);
        QCOMPARE(t->cacheTime, 7);
        // The rows wait empty for the answer.
        QCOMPARE(l->unitAt(1)->state(), int(U::Empty));
    } else {
        QVERIFY(t->writeFlg);
        QCOMPARE(l->unitAt(1)->unitKey, 1);
    }
    l->unDisplay();
    QCOMPARE(l->paging->page(), 1);
}

// Paging draws cached pages at once and fetches the first page that is not cached; the slots
// of other pages are kept.
void TestCommentList::pagingKeepsSlots() {
    TestApp t(SEEN);
    fill(t, 2, 3, 18);
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    QCOMPARE(l->paging->pagemax(), 3);
    QCOMPARE(l->page_mc->text("pageTxt"), QStringLiteral("1"));
    QVERIFY(!t.press("comment_list_mc/btn_game_list_back_mc")); // disabled on page 1
    QVERIFY(t.press("comment_list_mc/btn_game_list_next_mc"));
    QCOMPARE(l->paging->page(), 2);
    QCOMPARE(l->unitAt(1)->unitKey, 10);
    QCOMPARE(l->unitAt(1)->text("commentTxt"), QStringLiteral("コメント10"));
    QCOMPARE(t.device.http.posts.size(), 0);
    t.device.time.frames(Btn::PRESS_FRAMES);
    t->writeFlg = true;
    l->paging->next();
    QCOMPARE(l->paging->page(), 3);
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(form(t.device.http.posts.first()).queryItemValue("page"), QStringLiteral("3"));
    QVERIFY(!t->writeFlg);
    QVERIFY(t.device.http.answer("gid=42&pg=3&mx=3&id1=1019&cm1=p3&dt1=d&tc1=2&df1=0"));
    QCOMPARE(l->unitAt(1)->unitKey, 19);
    QCOMPARE(l->unitAt(1)->text("commentTxt"), QStringLiteral("p3"));
    QCOMPARE(l->unitAt(2)->state(), int(U::Empty));
    QVERIFY(!t.press("comment_list_mc/btn_game_list_next_mc")); // disabled on the last page
    l->paging->back();
    QCOMPARE(l->paging->page(), 2);
    QCOMPARE(l->unitAt(9)->text("commentTxt"), QStringLiteral("コメント18"));
    QCOMPARE(t.device.http.posts.size(), 1);
}

void TestCommentList::rowStates() {
    TestApp t(SEEN);
    fill(t, 1, 1, 4);
    t->commentListData["42"].rows[2].insert("deleteFlg", "1");
    t->commentListData["42"].rows[4].remove("id");
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    struct Want {
        int state;
        int base;
        bool flg;
    };
    const QList<Want> want = {{U::Normal, U::SenteBase, true},
                              {U::Deleted, U::GoteBase, false},
                              {U::Normal, U::SenteBase, true},
                              {U::Empty, U::SenteBase, false},
                              {U::Empty, U::SenteBase, false}};
    for (int i = 1; i <= want.size(); ++i) {
        QCOMPARE(l->unitAt(i)->state(), want[i - 1].state);
        QCOMPARE(l->unitAt(i)->base_mc->state(), want[i - 1].base);
        QCOMPARE(l->unitAt(i)->flg, want[i - 1].flg);
    }
    QCOMPARE(l->unitAt(1)->text("goodTxt"), QStringLiteral("2"));
    // A deleted or empty row opens nothing; a normal one opens its comment.
    QVERIFY(!l->unitAt(2)->tap(0, 0));
    QVERIFY(!l->unitAt(4)->tap(0, 0));
    QVERIFY(!detail(t)->displayFlg);
    QVERIFY(l->unitAt(3)->tap(0, 0));
    QVERIFY(detail(t)->displayFlg);
    l->setUnitGoodCount("unit3", "9");
    QCOMPARE(l->unitAt(3)->text("goodTxt"), QStringLiteral("9"));
    // Closing the list takes the detail over it along.
    l->unDisplay();
    QVERIFY(!detail(t)->displayFlg);
}

void TestCommentList::titles_data() {
    QTest::addColumn<int>("turnCode");
    QTest::addColumn<QString>("finishFlg"); // "": no detail record cached
    QTest::addColumn<int>("title");
    QTest::newRow("not joined") << 0 << "" << int(CommentListMc::DefaultTitle);
    QTest::newRow("sente") << 1 << "0" << int(CommentListMc::DefaultTitle);
    QTest::newRow("gote") << 2 << "0" << int(CommentListMc::GoteTitle);
    QTest::newRow("gote, no detail cached") << 2 << "" << int(CommentListMc::GoteTitle);
    QTest::newRow("finished wins over gote") << 2 << "1" << int(CommentListMc::FinishTitle);
    QTest::newRow("finished, not joined") << 0 << "1" << int(CommentListMc::FinishTitle);
}

void TestCommentList::titles() {
    QFETCH(int, turnCode);
    QFETCH(QString, finishFlg);
    QFETCH(int, title);
    TestApp t(SEEN);
    if (!finishFlg.isEmpty())
        t->gameDetailData.insert("42", {{"id", "42"}, {"finishFlg", finishFlg}});
    t->comment_list_mc->display("42", turnCode);
    QCOMPARE(t->comment_list_mc->title_mc->state(), title);
}

void TestCommentList::lengthRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("look"); // 0: no confirmation opens
    const QString kana = QStringLiteral("あ"), emoji = QStringLiteral("😀");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one kana") << kana << 0;
    QTest::newRow("two kana") << repeat(kana, 2) << int(C::Confirm);
    // One emoji is two UTF-16 units: more than one character to the rule.
    QTest::newRow("one emoji") << emoji << int(C::Confirm);
    QTest::newRow("140 kana") << repeat(kana, 140) << int(C::Confirm);
    QTest::newRow("141 kana") << repeat(kana, 141) << int(C::TooLong);
    QTest::newRow("70 emoji") << repeat(emoji, 70) << int(C::Confirm);
    QTest::newRow("139 kana and an emoji") << repeat(kana, 139) + emoji << int(C::TooLong);
    QTest::newRow("71 emoji") << repeat(emoji, 71) << int(C::TooLong);
}

// The rule is the same on the list and on the pop-up.
void TestCommentList::lengthRule() {
    QFETCH(QString, text);
    QFETCH(int, look);
    TestApp t(SEEN);
    fill(t, 1, 1, 3);
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    l->typed("commentTxt", text);
    QVERIFY(t.press("comment_list_mc/btn_comment_write_mc"));
    QCOMPARE(l->comment_confirm_mc->displayFlg, look != 0);
    if (look) {
        QCOMPARE(l->comment_confirm_mc->state(), look);
        QCOMPARE(l->comment_confirm_mc->text("commentTxt"), look == C::Confirm ? text : QString());
    }

    CommentPopMc *pop = stagePop(t);
    pop->displayForGame("42", "1001");
    pop->typed("commentTxt", text);
    QVERIFY(t.press("comment_pop_mc/btn_write_mc"));
    QCOMPARE(pop->standard_comment_confirm_mc->displayFlg, look != 0);
    if (look)
        QCOMPARE(pop->standard_comment_confirm_mc->state(), look);
    QCOMPARE(t.device.http.posts.size(), 0);
}

// The minute rule clears the pages while the list still shows them: a tap on a row fetches
// its page again rather than opening an empty detail.
void TestCommentList::rowOfAClearedPageFetchesItAgain() {
    TestApp t(SEEN);
    fill(t, 1, 1, 3);
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    QCOMPARE(t.device.http.posts.size(), 0);
    t->commentListData.clear();
    QVERIFY(l->unitAt(2)->tap(0, 0));
    QVERIFY(!detail(t)->displayFlg);
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(posted(t.device.http.posts.first(), "comments/commentList"));
    QCOMPARE(form(t.device.http.posts.first()).queryItemValue("page"), QStringLiteral("1"));
    QVERIFY(t.device.http.answer("gid=42&pg=1&mx=1&id1=7&cm1=new&dt1=d&tc1=1&id2=5&cm2=old&dt2=d&tc2=2"));
    QCOMPARE(l->unitAt(2)->text("commentTxt"), QStringLiteral("old"));
    QVERIFY(l->unitAt(2)->tap(0, 0));
    QVERIFY(detail(t)->displayFlg);
    QCOMPARE(detail(t)->commentId, QStringLiteral("5"));
    QCOMPARE(detail(t)->text("commentTxt"), QStringLiteral("old"));
}

// A game without comments after one of three pages: its answer draws nothing, so the page
// label and the paging must already be this game's.
void TestCommentList::anotherGamesPageCountGoes() {
    TestApp t(SEEN);
    fill(t, 1, 3, 9);
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    QCOMPARE(l->page_mc->text("pagemaxTxt"), QStringLiteral("3"));
    l->unDisplay();
    l->display("43", 1);
    QVERIFY(t.device.http.answer("gid=43&pg=1&mx=1"));
    QCOMPARE(l->paging->pagemax(), 1);
    QCOMPARE(l->page_mc->text("pageTxt"), QStringLiteral("1"));
    QCOMPARE(l->page_mc->text("pagemaxTxt"), QStringLiteral("1"));
    QVERIFY(!t.press("comment_list_mc/btn_game_list_next_mc"));
    QCOMPARE(l->unitAt(1)->state(), int(U::Empty));
}

void TestCommentList::repeatPostBlock_data() {
    QTest::addColumn<int>("minute"); // of the second attempt; the first post is at minute 10
    QTest::addColumn<int>("look");
    QTest::newRow("same minute") << 10 << int(C::AlreadyWritten);
    QTest::newRow("next minute") << 11 << int(C::AlreadyWritten);
    QTest::newRow("two minutes on") << 12 << int(C::Confirm);
    QTest::newRow("across the hour") << 70 << int(C::Confirm);
}

void TestCommentList::repeatPostBlock() {
    QFETCH(int, minute);
    QFETCH(int, look);
    TestApp t(SEEN);
    CommentListMc *l = t->comment_list_mc;
    t.device.clock.m = 10;
    l->display("42", 1);
    QVERIFY(t.device.http.answer("gid=42&pg=1&mx=1&id1=5&cm1=a&dt1=d&tc1=1"));
    l->typed("commentTxt", QStringLiteral("最初の投稿"));
    l->write();
    l->yes();
    QVERIFY(t->writeFlg);
    QVERIFY(t.device.http.answer(writeAnswer()));
    QVERIFY(t->writeFlg);
    QCOMPARE(l->text("commentTxt"), QString()); // page 1 drawn, the input emptied

    t.device.clock.m = minute;
    l->typed("commentTxt", QStringLiteral("二つ目の投稿"));
    l->write();
    QCOMPARE(l->comment_confirm_mc->state(), look);
    l->comment_confirm_mc->unDisplay();
    // The pop-up obeys the same block.
    CommentPopMc *pop = stagePop(t);
    pop->displayForGame("42", "5");
    pop->typed("commentTxt", QStringLiteral("返信です"));
    pop->onWrite();
    QCOMPARE(pop->standard_comment_confirm_mc->state(), look);
}

void TestCommentList::yesPostsTheCheckedTextOnce() {
    TestApp t(SEEN);
    fill(t, 1, 1, 3);
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    l->typed("commentTxt", QStringLiteral("確かめた文 & 100%"));
    l->write();
    // The input changes behind the confirmation: yes still posts what was shown.
    l->typed("commentTxt", QStringLiteral("x"));
    QVERIFY(t.press("comment_list_mc/comment_confirm_mc/btn_yes_mc"));
    l->yes();
    QCOMPARE(t.device.http.posts.size(), 1);
    const auto &p = t.device.http.posts.first();
    QVERIFY(posted(p, "comments/commentWrite"));
    const QString once = form(p).queryItemValue("comment", QUrl::FullyDecoded);
    QCOMPARE(QUrl::fromPercentEncoding(once.toUtf8()), QStringLiteral("確かめた文 & 100%"));
    QVERIFY(!l->comment_confirm_mc->displayFlg);
    // A failed post leaves the block set.
    QVERIFY(t.device.http.answer("error=2"));
    QVERIFY(t->writeFlg);
}

void TestCommentList::noticesSendNothing() {
    TestApp t(SEEN);
    fill(t, 1, 1, 3);
    CommentListMc *l = t->comment_list_mc;
    l->display("42", 1);
    l->typed("commentTxt", repeat(QStringLiteral("あ"), 141));
    l->write();
    QCOMPARE(l->comment_confirm_mc->state(), int(C::TooLong));
    QVERIFY(t.press("comment_list_mc/comment_confirm_mc/btn_yes_mc"));
    QCOMPARE(t.device.http.posts.size(), 0);
    // The rows under the notice open nothing.
    QVERIFY(l->unitAt(1)->tap(0, 0));
    QVERIFY(!detail(t)->displayFlg);
    QVERIFY(t.press("comment_list_mc/comment_confirm_mc/btn_no_mc"));
    QVERIFY(!l->comment_confirm_mc->displayFlg);
    QVERIFY(!t->writeFlg);
}

void TestCommentList::miniBackOpensTheDetail() {
    TestApp t(SEEN);
    fill(t, 1, 1, 3);
    t->gameDetailData.insert("42", {{"id", "42"}, {"turnCode", "1"}, {"userTurnCode", "1"}});
    t->openCommentList("42", 1);
    t->comment_list_mc->paging->next(); // nothing past the last page
    QVERIFY(t.press("comment_list_mc/btn_back_mini_mc"));
    QVERIFY(!t->comment_list_mc->displayFlg);
    QCOMPARE(t->comment_list_mc->paging->page(), 1);
    QVERIFY(t->game_detail_mc->displayFlg);
    QCOMPARE(t->game_detail_mc->gameTypeId, QStringLiteral("42"));
}

void TestCommentList::popupModesSend_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::newRow("reply") << int(ZavoniConst::COMMENT_CODE_GAME) << "comments/commentWrite";
    QTest::newRow("plan") << int(ZavoniConst::COMMENT_CODE_PLAN) << "plans/planComment/";
    QTest::newRow("standard") << int(ZavoniConst::COMMENT_CODE_STANDARD) << "standards/comment";
}

void TestCommentList::popupModesSend() {
    QFETCH(int, mode);
    QFETCH(QString, path);
    TestApp t(SEEN);
    CommentPopMc *pop = mode == ZavoniConst::COMMENT_CODE_PLAN ? t->plan_field_mc->comment_pop_mc : stagePop(t);
    const QString text = QStringLiteral(">>12 同感です");
    if (mode == ZavoniConst::COMMENT_CODE_GAME) {
        pop->displayForGame("42", "1012");
        pop->setText(text);
    } else if (mode == ZavoniConst::COMMENT_CODE_PLAN) {
        // The composer opens only on a game whose detail is cached.
        t->gameDetailData.insert(
            "42", {{"id", "42"}, {"turnCode", "1"}, {"csv", QString::fromLatin1(ShogiConst::DEFAULT_CSV)}});
        t->plan_field_mc->display("42", "7776FU");
        pop->displayForPlan("42", text, "FIRST", "7776FU_3334FU_");
    } else {
        t->comments().openStandardCommentPop(8, 3, text);
    }
    QCOMPARE(pop->commentCode, mode);
    QCOMPARE(pop->text("commentTxt"), text);
    pop->onWrite();
    QCOMPARE(pop->standard_comment_confirm_mc->state(), int(C::Confirm));
    btn(pop, "standard_comment_confirm_mc/btn_yes_mc")->press();
    QVERIFY(!pop->standard_comment_confirm_mc->displayFlg);
    // The pop-up neither tests nor sets the repeat-post block.
    QVERIFY(!t->writeFlg);
    QCOMPARE(t.device.http.posts.size(), 1);
    const auto &p = t.device.http.posts.first();
    QVERIFY2(posted(p, qPrintable(path)), qPrintable(p.url.path()));
    const QUrlQuery q = form(p);
    const QString sent = q.queryItemValue("comment", QUrl::FullyDecoded);
    // Replies and standard comments are encoded once more before the form; a plan's is not.
    QCOMPARE(mode == ZavoniConst::COMMENT_CODE_PLAN ? sent : QUrl::fromPercentEncoding(sent.toUtf8()), text);
    if (mode == ZavoniConst::COMMENT_CODE_STANDARD) {
        QCOMPARE(q.queryItemValue("standard_type_id"), QStringLiteral("8"));
        QCOMPARE(q.queryItemValue("progress"), QStringLiteral("3"));
        return;
    }
    QCOMPARE(q.queryItemValue("game_type_id"), QStringLiteral("42"));
    if (mode == ZavoniConst::COMMENT_CODE_PLAN) {
        QCOMPARE(q.queryItemValue("first_csv"), QStringLiteral("FIRST"));
        QCOMPARE(q.queryItemValue("answer_csv"), QStringLiteral("7776FU_3334FU_"));
    }
}

// A second yes while the post is out would post (and charge a plan) twice; the answer, even
// an error, lets the next yes through.
void TestCommentList::popupYesWaitsForItsAnswer() {
    TestApp t(SEEN);
    CommentPopMc *pop = t->plan_field_mc->comment_pop_mc;
    pop->displayForPlan("42", QStringLiteral("  ▲7六歩"), "FIRST", "7776FU_");
    pop->onWrite();
    pop->yes();
    pop->onWrite();
    pop->yes();
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.answer("coin=5&error=2"));
    QVERIFY(pop->displayFlg);
    pop->onWrite();
    pop->yes();
    QCOMPARE(t.device.http.posts.size(), 2);
}

void TestCommentList::standardDraftsByStandardAndMove() {
    TestApp t(SEEN);
    CommentPopMc *pop = stagePop(t);
    pop->display("8", 3);
    QCOMPARE(pop->text("commentTxt"), QString());
    pop->typed("commentTxt", QStringLiteral("ここは角道を止めたい"));
    QVERIFY(t.press("comment_pop_mc/btn_back_mini_mc"));
    QVERIFY(!pop->displayFlg);
    pop->display("8", 4);
    QCOMPARE(pop->text("commentTxt"), QString());
    pop->miniBack();
    pop->display("9", 3);
    QCOMPARE(pop->text("commentTxt"), QString());
    pop->unDisplay();
    t->comments().openStandardCommentPop(8, 3, {});
    QCOMPARE(pop->text("commentTxt"), QStringLiteral("ここは角道を止めたい"));
    QCOMPARE(pop->draftKey(), QStringLiteral("s:8:3"));
    // Posted, the draft is gone: it does not come back after the post.
    pop->onWrite();
    pop->yes();
    t->comments().closeCommentPop();
    t->comments().openStandardCommentPop(8, 3, {});
    QCOMPARE(pop->text("commentTxt"), QString());
}

void TestCommentList::draftsOutlastARestart() {
    TestApp t(SEEN);
    stagePop(t)->display("8", 3);
    stagePop(t)->typed("commentTxt", QStringLiteral("再起動しても残る"));
    t->plan_field_mc->comment_pop_mc->displayForPlan("42", QStringLiteral("  ▲7六歩"), "F", "7776FU_");
    t->plan_field_mc->comment_pop_mc->typed("commentTxt", QStringLiteral("  ▲7六歩 まずは様子見"));
    // Quit with both open: what was typed is already in the device store.
    t.app.reset();
    t.app = std::make_unique<Zavoni>(t.device.platform);
    stagePop(t)->display("8", 3);
    QCOMPARE(stagePop(t)->text("commentTxt"), QStringLiteral("再起動しても残る"));
    t->plan_field_mc->comment_pop_mc->displayForPlan("42", QStringLiteral("  ▲7六歩"), "F", "7776FU_");
    QCOMPARE(t->plan_field_mc->comment_pop_mc->text("commentTxt"), QStringLiteral("  ▲7六歩 まずは様子見"));
    // Another plan opens with its own text.
    t->plan_field_mc->comment_pop_mc->displayForPlan("42", QStringLiteral("  ▲2六歩"), "F", "2726FU_");
    QCOMPARE(t->plan_field_mc->comment_pop_mc->text("commentTxt"), QStringLiteral("  ▲2六歩"));
}

void TestCommentList::replyDraftSurvivesThePrefix() {
    TestApp t(SEEN);
    CommentPopMc *pop = stagePop(t);
    pop->displayForGame("42", "1012");
    pop->setText(QStringLiteral(">>12 "));
    pop->typed("commentTxt", QStringLiteral(">>12 その手は"));
    pop->miniBack();
    pop->displayForGame("42", "1012");
    pop->setText(QStringLiteral(">>12 "));
    QCOMPARE(pop->text("commentTxt"), QStringLiteral(">>12 その手は"));
    pop->miniBack();
    pop->displayForGame("42", "1013");
    pop->setText(QStringLiteral(">>13 "));
    QCOMPARE(pop->text("commentTxt"), QStringLiteral(">>13 "));
    // A posted reply closes with its detail and leaves no draft behind.
    fill(t, 1, 1, 3);
    t->comment_list_mc->display("42", 1);
    pop->onWrite();
    pop->yes();
    QVERIFY(t.device.http.answer(writeAnswer()));
    QVERIFY(!pop->displayFlg);
    QVERIFY(!detail(t)->displayFlg);
    pop->displayForGame("42", "1013");
    QCOMPARE(pop->text("commentTxt"), QString());
}

QTEST_GUILESS_MAIN(TestCommentList)
#include "test_comment_list.moc"
