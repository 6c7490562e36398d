// The answers recorded from the reference server (tests/fixtures/answers, checked against it by
// test_server_answers) through the client's own transport and handlers: each answer is sent
// for as its room sends it, and what it leaves in the room's typed values is what the
// recorded community holds (two guests, a running game with a vote, two comments and a plan,
// a game given up, a standard's comment, a personal record).
#include "TestApp.h"
#include "comment/CommentPopMc.h"
#include "comment/CommentRoom.h"
#include "comment/PlanFieldMc.h"
#include "core/ZavoniConst.h"
#include "kifu/KifuRoom.h"
#include "kifu/KifuTopMc.h"
#include "shell/EffectMc.h"
#include "shell/MgrConnectMc.h"
#include "shell/ShellData.h"
#include "standard/StandardCommentMc.h"
#include "standard/StandardDetailMc.h"
#include "standard/StandardRoom.h"
#include "vote/VoteRoom.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};

struct Answer {
    QByteArray body;                // the fields joined as the server wrote them
    QHash<QString, QString> fields; // name → value as recorded
};

// The recorded answer of `name`, as its body.
Answer recorded(const char *name) {
    QFile f(QStringLiteral(ZAVONI_ANSWERS_DIR "/%1.txt").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no recorded answer %s", name);
    Answer a;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith("# ") || line.startsWith("request ") || line.startsWith("varies "))
            continue;
        if (!a.body.isEmpty())
            a.body += '&';
        a.body += line;
        const int eq = line.indexOf('=');
        a.fields.insert(QString::fromLatin1(line.left(eq)), QString::fromLatin1(line.mid(eq + 1)));
    }
    return a;
}

// The rooms of the test's own over the application's transport, as the application makes them.
struct Fixture {
    TestApp t{SEEN};
    QObject stage;
    VoteRoom vote{*t.app, *t->mgr_connect_mc, &stage};
    CommentRoom comment{*t.app, *t->mgr_connect_mc, &stage};
    StandardRoom standard{*t.app, *t->mgr_connect_mc, &stage};
    KifuRoom kifu{*t.app, *t->mgr_connect_mc, &stage};

    // Answers the one message just sent with the recorded answer of `name`.
    bool answer(const char *name) {
        if (t.device.http.posts.size() != t.device.http.answered + 1)
            return false;
        return t.device.http.answer(recorded(name).body);
    }
    // The path of the message just sent.
    QString path() const { return t.device.http.posts.last().url.path(); }
};

const QString S(const char *utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

class TestRecordedAnswers : public QObject {
    Q_OBJECT
private slots:
    // The login answer fills the user record and keeps the session key it carries.
    void guestLoginFillsTheUserRecord() {
        Fixture f;
        f.t->mgr_connect_mc->guestLogin();
        QVERIFY(f.path().endsWith(QLatin1String("/logins/guestLogin")));
        QVERIFY(f.answer("guestLogin"));
        const Record &u = f.t->userData;
        QCOMPARE(u.value("name"), S("ゲスト1"));
        QCOMPARE(u.value("userId"), QString("1"));
        QCOMPARE(u.value("ratePoint"), QString("1500"));
        QCOMPARE(u.value("classNum"), QString("6"));
        QCOMPARE(u.value("coin"), QString("10"));
        QCOMPARE(f.t.stored("sessionKey"), recorded("guestLogin").fields.value("key"));
    }

    void rankingFillsItsRows() {
        Fixture f;
        f.t->mgr_connect_mc->ranking(1, 1);
        QVERIFY(f.answer("rankingList"));
        const Rows &r = f.t->shellData().rateRankingListData;
        QCOMPARE(r.rows.value(1).value("name"), S("ゲスト2"));
        QCOMPARE(r.rows.value(1).value("point"), QString("1508"));
        QCOMPARE(r.rows.value(1).value("mineFlg"), QString("0"));
        QCOMPARE(r.rows.value(2).value("mineFlg"), QString("1"));
        QCOMPARE(r.info.value("mp"), QString("1"));
        QCOMPARE(r.info.value("date"), S("2023年11月15日 07:23現在"));
    }

    // The three lists: their rows under the client's field names, the places after the last
    // game empty.
    void gameListsFillTheirRows() {
        Fixture f;
        VoteData &d = *f.vote.data;
        f.vote.messages.gameList(1);
        QVERIFY(f.answer("gameList"));
        const Record running = d.gameListData.rows.value(1);
        QCOMPARE(running.value("id"), QString("1"));
        QCOMPARE(running.value("title"), S("テスト対局 1"));
        QCOMPARE(running.value("userCount"), QString("2"));
        QCOMPARE(running.value("status"), QString(ZavoniConst::GAME_STATUS_PROGRESS));
        QCOMPARE(running.value("participantFlg"), QString("1"));
        QCOMPARE(running.value("readyVoteFlg"), QString("1"));
        QVERIFY(!d.gameListData.rows.value(2).contains("status"));
        QCOMPARE(d.gameListData.rows.size(), ZavoniConst::PER_PAGE_GAMELIST);
        // The list carries the rate, but only a bonus answer takes it.
        QCOMPARE(f.t->userData.value("ratePoint"), QString("0"));
        QCOMPARE(f.t->blockReleasable, QString("1"));

        f.vote.messages.underGameList(1);
        QVERIFY(f.answer("underGameList"));
        QCOMPARE(d.underGameListData.rows.value(2).value("status"), QString(ZavoniConst::GAME_STATUS_GOTE));
        QCOMPARE(d.underGameListData.rows.value(2).value("participantFlg"), QString(ZavoniConst::FLG_ON));

        f.vote.messages.oldGameList(1);
        QVERIFY(f.answer("oldGameList"));
        QCOMPARE(d.oldGameListData.rows.value(1).value("id"), QString("2"));
        QCOMPARE(d.oldGameListData.rows.value(1).value("mx"), QString("1"));
        QCOMPARE(d.oldGameListData.rows.value(1).value("votable"), QString(ZavoniConst::FLG_OFF));
    }

    // A game's detail, then the join and the vote on it, then the given-up game's result and
    // the running game's record.
    void gameAnswersFillTheVoteData() {
        Fixture f;
        VoteData &d = *f.vote.data;
        f.vote.messages.gameDetail("1");
        QVERIFY(f.answer("gameDetail"));
        const Record g = f.t->gameDetailData.value("1");
        QCOMPARE(g.value("title"), S("テスト対局 1"));
        QCOMPARE(g.value("candidate1"), S("▲７六歩　1票"));
        QCOMPARE(g.value("candidate2"), QString());
        QCOMPARE(g.value("userHand"), S("▲７六歩"));
        QCOMPARE(g.value("remaindTime"), QString("50"));
        QCOMPARE(g.value("turnCode"), QString("1"));
        QCOMPARE(g.value("userTurnCode"), QString("1"));
        QCOMPARE(g.value("voteCount"), QString("1"));
        QCOMPARE(g.value("csv"), recorded("gameDetail").fields.value("csv"));
        QVERIFY(g.value("displayText").startsWith(S("第1手　先手の手番です")));
        QCOMPARE(f.t->userData.value("todayPlanFlg"), QString("0"));

        QSignalSpy joined(&d, &VoteData::participantStored);
        f.vote.messages.participant(1, "1");
        QVERIFY(f.answer("participant"));
        QCOMPARE(joined.size(), 1);
        QCOMPARE(joined[0][1].toInt(), 1);
        QCOMPARE(f.t->gameDetailData.value("1").value("remaindTime"), QString("60"));
        QCOMPARE(f.t->gameDetailData.value("1").value("voteText"), QString());

        QSignalSpy voted(&d, &VoteData::voteAccepted);
        f.vote.messages.vote("1", "77760");
        QVERIFY(f.answer("vote"));
        QCOMPARE(voted.size(), 1);
        QCOMPARE(voted[0][0].toString(), S("▲７六歩"));

        f.vote.messages.finishGameDetail("2");
        QVERIFY(f.answer("finishGameDetail"));
        const Record r = d.finishGameDetailData.value("2");
        QCOMPARE(r.value("resultCode"), QString("1"));
        QCOMPARE(r.value("getRate"), QString("-8"));
        QCOMPARE(r.value("firstUserName"), S("ゲスト1"));
        QCOMPARE(r.value("comment"), S("0手まで、先手の投了で後手の勝ちです。"));

        f.vote.messages.kifu("1");
        QVERIFY(f.answer("gameKifu"));
        QCOMPARE(d.kifuData.value("1").value("csv"), recorded("gameKifu").fields.value("csv"));
        QCOMPARE(d.kifuData.value("1").value("actionCsv"), QString("_"));
    }

    // The comment pages, decoded once more where the server encodes twice, and the plan's
    // positions.
    void commentAnswersFillTheirPages() {
        Fixture f;
        f.comment.messages.commentWrite("1", S("よろしくお願いします"));
        QVERIFY(f.answer("commentWrite"));
        const Record written = f.t->commentListData.value("1").rows.value(1);
        QCOMPARE(written.value("comment"), S("よろしくお願いします"));
        QCOMPARE(written.value("date"), QString("11/15 07:23"));
        QCOMPARE(written.value("statusText"), S("No.1　ゲスト1（先手）"));
        QCOMPARE(written.value("progress"), QString("0"));

        f.comment.messages.commentList("1", 2, 1);
        QVERIFY(f.answer("commentList"));
        const Rows &page = f.t->commentListData.value("1");
        QCOMPARE(page.rows.value(1).value("comment"), S("角道を開けます"));
        QCOMPARE(page.rows.value(1).value("planId"), QString("1"));
        QCOMPARE(page.rows.value(1).value("statusText"), S("No.2　ゲスト1（先手）"));
        QCOMPARE(page.rows.value(1).value("mineFlg"), QString("0"));
        // The list keeps its dates as received, encoded once where the write's are encoded twice:
        // both read the same.
        QCOMPARE(page.rows.value(2).value("date"), written.value("date"));
        QCOMPARE(page.rows.value(2).value("displayId"), QString("1"));

        // The plan's moves read back as books write them open the plan's comment pop-up.
        PlanFieldMc *planField = f.comment.plan_field_mc;
        planField->displayFlg = true;
        f.comment.messages.planDecide(written.value("csv"), 1, "77760_33340_");
        QVERIFY(f.answer("planDecide"));
        CommentPopMc *pop = planField->comment_pop_mc;
        QCOMPARE(pop->commentCode, ZavoniConst::COMMENT_CODE_PLAN);
        QCOMPARE(pop->answerCsv, QString("77760_33340_"));
        QCOMPARE(pop->text("commentTxt"), S("  ▲７六歩△３四歩"));

        f.comment.messages.planPlay("1");
        QVERIFY(f.answer("planPlay"));
        const Record plan = f.t->planPlay.value("1");
        QCOMPARE(plan.value("maxProgress"), QString("3"));
        QCOMPARE(plan.value("handCode3"), QString("33340"));
        QCOMPARE(plan.value("csv3"), recorded("planPlay").fields.value("csv3"));

        // The plan posted: the coins it left, and the game's detail and comments asked again.
        f.t->gameDetailData.insert("1", {{"title", "x"}});
        f.comment.messages.planComment("1", S("角道を開けます"), written.value("csv"), "77760_33340_");
        QVERIFY(f.answer("planComment"));
        QCOMPARE(f.t->userData.value("coin"), QString("10"));
        QVERIFY(!f.t->gameDetailData.contains("1"));
        QVERIFY(!planField->displayFlg);
    }

    void standardAnswersFillTheirCaches() {
        Fixture f;
        f.standard.messages.standardCategory(0, 1);
        QVERIFY(f.answer("standardCategory"));
        QCOMPARE(f.t->standardCategory.value("0").rows.value(1).value("title"), S("居飛車"));
        QCOMPARE(f.t->standardCategory.value("0").rows.value(2).value("id"), QString("2"));

        f.standard.messages.standardList(11, 1);
        QVERIFY(f.answer("standardList"));
        const Record first = f.t->standardList.value("11").rows.value(1);
        QCOMPARE(first.value("title"), S("角換わり腰掛け銀"));
        QCOMPARE(first.value("clearCode"), QString::number(ZavoniConst::CLEAR_NONE));

        f.standard.messages.standardDescription(1);
        QVERIFY(f.answer("standardDescription"));
        const StandardEntries s = f.t->standardDescription.value(1);
        QCOMPARE(s.fields.value("title"), S("角換わり腰掛け銀"));
        QCOMPARE(s.fields.value("maxProgress"), QString("21"));
        QCOMPARE(s.list.size(), 22);
        QCOMPARE(s.list.value(1).value("handStr"), S("▲７六歩"));
        QCOMPARE(s.list.value(1).value("description"), S("角道を開けます。"));
        QCOMPARE(s.list.value(2).value("handCode"), QString("83840"));
    }

    // The detail and the comments answer only while their screens are shown.
    void standardScreensAnswersFillTheirCaches() {
        Fixture f;
        f.standard.standard_detail_mc->displayFlg = true;
        f.standard.messages.standardDetail(1);
        QVERIFY(f.answer("standardDetail"));
        const StandardEntries d = f.t->standardDetail.value(1);
        QCOMPARE(d.fields.value("standardTypeId"), QString("1"));
        QCOMPARE(d.fields.value("answerCsv"), recorded("standardDetail").fields.value("answerCsv"));
        QCOMPARE(d.fields.value("clearCode"), QString::number(ZavoniConst::CLEAR_NONE));
        QCOMPARE(d.fields.value("maxProgress"), QString::number(d.list.size() - 1));
        QCOMPARE(d.list.value(1).value("handStr"), S("▲７六歩"));

        f.t->standardComment.insert("1", Rows{{{1, {{"comment", "old"}}}}, {}});
        f.standard.messages.standardComment(1, S("銀の形がわかりました"), 3);
        QVERIFY(f.answer("standardComment"));
        QCOMPARE(f.t->effect_mc->code(), ZavoniConst::EFFECT_COMMENT_WRITE);
        QVERIFY(!f.t->standardComment.contains("1")); // asked again when next shown

        f.standard.standard_comment_mc->displayFlg = true;
        f.standard.messages.standardCommentList(1, 1);
        QVERIFY(f.answer("standardCommentList"));
        const Rows &c = f.t->standardComment.value("1");
        QCOMPARE(c.info.value("title"), S("角換わり腰掛け銀"));
        QCOMPARE(c.rows.value(1).value("comment"), S("銀の形がわかりました"));
        QCOMPARE(c.rows.value(1).value("progress"), QString("3"));
        QCOMPARE(c.rows.value(1).value("handStr"), S("▲２六歩"));
        QCOMPARE(c.rows.value(1).value("date"), QString("2023/11/15 07:23"));
        QCOMPARE(c.rows.value(1).value("mineFlg"), QString("0"));
    }

    void kifuAnswersFillTheRecords() {
        Fixture f;
        f.kifu.messages.addKifu();
        QVERIFY(f.answer("addKifu"));
        const Record added = f.t->userKifu.rows.value(1);
        QCOMPARE(added.value("userKifuId"), QString("1"));
        QCOMPARE(added.value("title"), S("11月15日の棋譜"));
        QCOMPARE(f.t->userKifu.info.value("allCount"), QString("1"));
        QCOMPARE(f.t->userData.value("coin"), QString("10"));

        // The moves saved: the save notice, not the failed save's.
        f.kifu.messages.saveKifu(1, "77760_33340_");
        QVERIFY(f.answer("saveKifu"));
        QCOMPARE(f.t->effect_mc->code(), ZavoniConst::EFFECT_SAVE);

        f.kifu.messages.saveTitle(1, S("角換わりの研究"));
        QVERIFY(f.answer("saveKifuTitle"));
        QCOMPARE(f.t->userKifu.rows.value(1).value("title"), S("角換わりの研究"));

        f.kifu.kifu_top_mc->displayFlg = true;
        f.kifu.messages.kifuList(1);
        QVERIFY(f.answer("kifuList"));
        const Record listed = f.t->userKifu.rows.value(1);
        QCOMPARE(listed.value("title"), S("角換わりの研究"));
        QCOMPARE(listed.value("answerCsv"), QString("77760_33340_"));
        QCOMPARE(listed.value("progressCount"), QString("2"));
        QCOMPARE(f.t->userKifu.info.value("maxpage"), QString("1"));
        QCOMPARE(f.t->userKifu.info.value("count"), QString("1"));
    }

    // A give-up: its notice, and the lists that show who gave up are fetched again.
    void giveupClearsTheLists() {
        Fixture f;
        f.vote.data->gameListData.rows.insert(1, {{"id", "2"}});
        f.vote.messages.giveup("2");
        QVERIFY(f.answer("giveup"));
        QCOMPARE(f.t->effect_mc->code(), ZavoniConst::EFFECT_GIVEUP);
        QVERIFY(f.vote.data->gameListData.isEmpty());
    }

    // An answer of an unknown session: the session notice, and the user is logged out.
    void sessionErrorLogsOut() {
        Fixture f;
        f.t->setLoginFlg(true);
        f.vote.messages.gameDetail("1");
        QVERIFY(f.answer("sessionError"));
        QCOMPARE(f.t->effect_mc->code(), ZavoniConst::EFFECT_ERROR_SESSION);
        QVERIFY(!f.t->loginFlg());
        QVERIFY(!f.t->gameDetailData.contains("1"));
    }
};

QTEST_MAIN(TestRecordedAnswers)
#include "test_recorded_answers.moc"
