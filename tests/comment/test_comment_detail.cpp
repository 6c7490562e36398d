// The comment detail: which controls a comment offers (own, another's, the undeletable id,
// a plan), the star's look per comment, goods and deletes counted on the comment they went
// out for, the block and delete confirmations, the reply, the plan playback from the cache,
// and a detail opened on a page that has left the cache.
#include "CommentTestSupport.h"
#include "board/ShogiBoard.h"
#include "comment/CommentConfirmPanels.h"
#include "comment/CommentDetailMc.h"
#include "comment/CommentListMc.h"
#include "comment/CommentPopMc.h"
#include "comment/PlanPlayMc.h"
#include "core/Btn.h"

#include <QtTest>

using namespace commenttest;

namespace {
const QString TMP = QString::fromLatin1(ZavoniConst::TMP_COMMENT_ID);

Record comment(const QString &id, const Record &extra = {}) {
    Record r{{"id", id},
             {"displayId", "12"},
             {"comment", QStringLiteral("よろしく & 100%")},
             {"goodCount", "3"},
             {"date", "2026/12/24"},
             {"csv", after("77760")},
             {"statusText", QStringLiteral("先手・3手目")},
             {"mineFlg", "0"},
             {"goodFlg", "0"},
             {"deleteFlg", "0"},
             {"turnCode", "1"},
             {"handCode", "77760"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

struct Detail {
    TestApp t{SEEN};
    CommentDetailMc *d;
    // Game 7's page 1 holds the comments in slots 1, 2, …
    explicit Detail(const QList<Record> &rows) : d(qobject_cast<CommentDetailMc *>(t->child("comment_detail_mc"))) {
        Rows page;
        page.info.insert("mx", "1");
        for (int i = 0; i < rows.size(); ++i)
            page.rows.insert(i + 1, rows[i]);
        t->commentListData.insert("7", page);
    }
    void open(int slot) { d->display("7", slot, QStringLiteral("unit%1").arg(slot)); }
    Record cached(int slot) const { return t->commentListData.value("7").rows.value(slot); }
    int sent() const { return t.device.http.posts.size(); }
};
} // namespace

class TestCommentDetail : public QObject {
    Q_OBJECT
private slots:
    // What each comment offers, and what a press on each control does.
    void controlsByComment_data() {
        QTest::addColumn<Record>("row");
        QTest::addColumn<bool>("others");   // good, block and reply are shown
        QTest::addColumn<bool>("starActs"); // a press on the star sends a good
        QTest::addColumn<bool>("deletes");  // a press on delete opens its confirmation
        QTest::addColumn<bool>("plan");
        QTest::newRow("another's") << comment("41") << true << true << false << false;
        QTest::newRow("another's, good given") << comment("41", {{"goodFlg", "1"}}) << true << false << false << false;
        QTest::newRow("own") << comment("41", {{"mineFlg", "1"}}) << false << false << true << false;
        QTest::newRow("own, undeletable id") << comment(TMP, {{"mineFlg", "1"}}) << false << false << false << false;
        QTest::newRow("another's with a plan") << comment("41", {{"planId", "5"}}) << true << true << false << true;
        QTest::newRow("own with a plan") << comment("41", {{"mineFlg", "1"}, {"planId", "5"}}) << false << false << true
                                         << true;
    }
    void controlsByComment() {
        QFETCH(Record, row);
        QFETCH(bool, others);
        QFETCH(bool, starActs);
        QFETCH(bool, deletes);
        QFETCH(bool, plan);
        Detail f({row});
        f.open(1);
        CommentDetailMc *d = f.d;
        QVERIFY(d->displayFlg);
        QCOMPARE(d->commentId, row.value("id"));
        QCOMPARE(d->text("commentTxt"), row.value("comment"));
        QCOMPARE(d->text("statusTxt"), row.value("statusText"));
        QCOMPARE(d->board()->csv(), drawn(row.value("csv")));
        QCOMPARE(d->board()->selection_mc->pos(), markedAt<SelectionForCommentMc>("77760"));
        for (Btn *b : {d->btn_star_mc, d->btn_block_mc, d->btn_response_mc})
            QCOMPARE(b->shown(), others);
        QVERIFY(d->btn_comment_delete_mc->shown());
        QCOMPARE(d->btn_plan_play_mc->shown(), plan);
        QCOMPARE(d->planId, row.value("planId"));

        d->btn_star_mc->press();
        QCOMPARE(posts(f.t, "comments/commentGood").size(), starActs ? 1 : 0);
        d->btn_comment_delete_mc->press();
        QCOMPARE(d->delete_confirm_mc->displayFlg, deletes);
    }

    // The detail is drawn again for every comment: the star of one never stays on the next,
    // and no plan outlives its comment.
    void eachOpeningDrawsItsOwnComment() {
        Detail f({comment("41", {{"goodFlg", "1"}, {"planId", "5"}}), comment("42")});
        f.open(1);
        QCOMPARE(f.d->btn_star_mc->state(), int(Btn::Pressed));
        f.open(2);
        QCOMPARE(f.d->btn_star_mc->state(), int(Btn::Normal));
        QVERIFY(f.d->planId.isEmpty());
        QVERIFY(!f.d->btn_plan_play_mc->shown());
        QVERIFY(f.d->btn_star_mc->press());
        f.d->tellGood();
        QVERIFY(!f.d->btn_star_mc->press());
        f.open(1);
        f.open(2);
        QVERIFY(!f.d->btn_star_mc->press()); // counted in the cache: done when opened again
        QCOMPARE(f.d->text("goodCountTxt"), QStringLiteral("4"));
        QCOMPARE(posts(f.t, "comments/commentGood").size(), 1);
    }

    // A good counted: one more in the cache and on the screen, the star done, the repeat-post
    // block lifted.
    void goodIsCounted_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        QTest::newRow("three") << "3"
                               << "3"
                               << "4";
        QTest::newRow("empty text") << ""
                                    << "0"
                                    << "1";
        // The largest count stays the largest: one more would overflow.
        QTest::newRow("the largest int") << "2147483647"
                                         << "2147483647"
                                         << "2147483647";
    }
    void goodIsCounted() {
        QFETCH(QString, count);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        Detail f({comment("41"), comment("9999999998", {{"goodCount", count}})});
        f.t->openCommentList("7", 0); // drawn from the cache
        f.open(2);
        QCOMPARE(f.d->text("goodCountTxt"), shown);
        f.t->writeFlg = true;
        QVERIFY(f.d->btn_star_mc->press());
        const QList<Record> sent = posts(f.t, "comments/commentGood");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value("game_type_id"), QStringLiteral("7"));
        QCOMPARE(sent[0].value("comment_id"), QStringLiteral("9999999998"));
        f.d->tellGood();
        QCOMPARE(f.d->text("goodCountTxt"), after);
        // The list row that opened the detail shows the new count too.
        QCOMPARE(f.t->comment_list_mc->unitAt(2)->text("goodTxt"), after);
        QCOMPARE(f.cached(2).value("goodCount"), after);
        QCOMPARE(f.cached(2).value("goodFlg"), QStringLiteral("1"));
        QCOMPARE(f.cached(1).value("goodCount"), QStringLiteral("3"));
        QVERIFY(!f.t->writeFlg);
        QVERIFY(!f.d->btn_star_mc->press());
    }

    // The answers name no comment: they count for the one they went out for, even when the
    // detail shows another by then.
    void answersCountForTheCommentSent() {
        Detail f({comment("41", {{"mineFlg", "1"}}), comment("42"), comment("43", {{"goodCount", "7"}})});
        f.open(2);
        f.d->btn_star_mc->press();
        f.open(3);
        f.d->tellGood();
        QCOMPARE(f.cached(2).value("goodCount"), QStringLiteral("4"));
        QCOMPARE(f.cached(3).value("goodCount"), QStringLiteral("7"));
        QCOMPARE(f.d->text("goodCountTxt"), QStringLiteral("7"));
        QVERIFY(f.d->btn_star_mc->press()); // comment 43's star is still to be given

        f.open(1);
        f.d->btn_comment_delete_mc->press();
        f.d->delete_confirm_mc->yes();
        f.open(3);
        f.d->tellDelete();
        QCOMPARE(f.cached(1).value("deleteFlg"), QStringLiteral("1"));
        QCOMPARE(f.cached(3).value("deleteFlg"), QStringLiteral("0"));
        QVERIFY(f.d->displayFlg); // another comment is shown: it stays
    }

    // Block and delete ask first: no sends nothing, yes sends once for the comment shown.
    void confirmations_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("path");
        QTest::newRow("block") << false << "comments/commentBlock";
        QTest::newRow("delete") << true << "comments/commentDelete";
    }
    void confirmations() {
        QFETCH(bool, own);
        QFETCH(QString, path);
        Detail f({comment("41"), comment("9999999998", {{"mineFlg", own ? "1" : "0"}})});
        f.open(2);
        Btn *control = own ? f.d->btn_comment_delete_mc : f.d->btn_block_mc;
        CommentQuestionMc *q = own ? static_cast<CommentQuestionMc *>(f.d->delete_confirm_mc)
                                   : static_cast<CommentQuestionMc *>(f.d->block_confirm_mc);
        QVERIFY(control->press());
        QVERIFY(q->displayFlg);
        QVERIFY(f.d->covered());
        QCOMPARE(q->commentId, QStringLiteral("9999999998"));
        QVERIFY(btn(q, "btn_no_mc")->press());
        QVERIFY(!q->displayFlg);
        QCOMPARE(f.sent(), 0);
        QVERIFY(control->press());
        QVERIFY(btn(q, "btn_yes_mc")->press());
        QVERIFY(!btn(q, "btn_yes_mc")->press());
        QVERIFY(!q->displayFlg);
        const QList<Record> sent = posts(f.t, path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value("game_type_id"), QStringLiteral("7"));
        QCOMPARE(sent[0].value("comment_id"), QStringLiteral("9999999998"));
        QCOMPARE(f.sent(), 1);
    }

    // A deleted comment: marked in the cache, and the detail closes.
    void deleteAnswerClosesTheDetail() {
        Detail f({comment("41", {{"mineFlg", "1"}})});
        f.open(1);
        f.d->btn_comment_delete_mc->press();
        btn(f.d->delete_confirm_mc, "btn_yes_mc")->press();
        QVERIFY(f.d->displayFlg);
        f.d->tellDelete();
        QVERIFY(!f.d->displayFlg);
        QCOMPARE(f.cached(1).value("deleteFlg"), QStringLiteral("1"));
    }

    // The standards' comment detail asks through the application: yes runs its own step.
    void confirmationsForOthers() {
        Detail f(QList<Record>{});
        int blocks = 0, deletes = 0;
        f.t->comments().confirmCommentBlock([&] { ++blocks; });
        QVERIFY(f.d->block_confirm_mc->displayFlg);
        btn(f.d->block_confirm_mc, "btn_yes_mc")->press();
        f.t->comments().confirmCommentDelete([&] { ++deletes; });
        btn(f.d->delete_confirm_mc, "btn_no_mc")->press();
        QCOMPARE(blocks, 1);
        QCOMPARE(deletes, 0);
        QCOMPARE(f.sent(), 0);
    }

    // Reply opens the write pop-up and closes it again.
    void replyOpensAndClosesThePopUp() {
        Detail f({comment("41")});
        f.open(1);
        QVERIFY(f.d->btn_response_mc->press());
        QVERIFY(f.t->comments().commentPopShown());
        // The reply begins with the comment's number as users see it.
        auto *pop = qobject_cast<CommentPopMc *>(f.t->child("comment_pop_mc"));
        QVERIFY(pop);
        QCOMPARE(pop->text("commentTxt"), QStringLiteral(">>12 "));
        QVERIFY(f.d->covered());
        QVERIFY(f.d->btn_response_mc->press());
        QVERIFY(!f.t->comments().commentPopShown());
        f.d->btn_response_mc->press();
        f.d->unDisplay();
        QVERIFY(!f.t->comments().commentPopShown());
    }

    // A plan is fetched once; after that it plays from the cache, and only for its comment.
    void planPlaysFromTheCache() {
        Detail f({comment("41", {{"planId", "5"}}), comment("42", {{"planId", "6"}})});
        f.open(1);
        QVERIFY(f.d->btn_plan_play_mc->press());
        const QList<Record> sent = posts(f.t, "plans/planPlay/");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value("plan_id"), QStringLiteral("5"));
        QVERIFY(!f.d->plan_play_mc->displayFlg);
        f.t->planPlay.insert("5", {{"maxProgress", "1"}, {"csv1", DEFAULT}, {"handCode1", "99999"}});
        f.d->displayPlanPlay("5");
        QVERIFY(f.d->plan_play_mc->displayFlg);
        f.d->plan_play_mc->miniBack();
        QVERIFY(f.d->btn_plan_play_mc->press());
        QVERIFY(f.d->plan_play_mc->displayFlg);
        QCOMPARE(posts(f.t, "plans/planPlay/").size(), 1);
        f.d->unDisplay();
        QVERIFY(!f.d->plan_play_mc->displayFlg);
        f.d->displayPlanPlay("5"); // a late answer while the detail is closed
        QVERIFY(!f.d->plan_play_mc->displayFlg);
        f.open(2);
        f.d->displayPlanPlay("5"); // or while it shows another comment
        QVERIFY(!f.d->plan_play_mc->displayFlg);
    }

    // The game's page has left the cache: the detail opens with nothing to act on.
    void pageGoneFromTheCache() {
        Detail f({comment("41", {{"planId", "5"}})});
        f.open(1);
        f.t->commentListData.clear();
        f.open(1);
        QVERIFY(f.d->displayFlg);
        QVERIFY(f.d->commentId.isEmpty());
        QVERIFY(f.d->text("commentTxt").isEmpty());
        for (Btn *b : {f.d->btn_star_mc, f.d->btn_block_mc, f.d->btn_response_mc, f.d->btn_plan_play_mc})
            QVERIFY(!b->press());
        QVERIFY(!f.d->btn_comment_delete_mc->press());
        QCOMPARE(f.sent(), 0);
        QVERIFY(f.d->btn_close_mini_mc->press());
        QVERIFY(!f.d->displayFlg);
    }
};

QTEST_MAIN(TestCommentDetail)
#include "test_comment_detail.moc"
