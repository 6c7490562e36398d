// The game detail: the state a record is drawn in, its pictures and texts, joining a side,
// the vote control, reload, the back control, the plan confirmation, and the detail and join
// answers.
#include "TestApp.h"
#include "board/ShogiBoard.h"
#include "comment/CommentListMc.h"
#include "core/Btn.h"
#include "position/ShogiUtil.h"
#include "shell/EffectMc.h"
#include "vote/GameDetailMc.h"
#include "vote/GameListMc.h"
#include "vote/OldGameListMc.h"
#include "vote/UnderGameListMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")},
                                      {QStringLiteral("sessionKey"), QStringLiteral("k")}};
using GD = GameDetailMc;

// A running game 12, sente to move, the user not joined.
QByteArray detailAnswer(const QByteArray &more = {}) {
    QByteArray a =
        "id=12&tt=%25E5%25AF%25BE%25E5%25B1%2580&dt=%25E5%2585%2588%25E6%2589%258B%25E7%2595%25AA&cc=7&vc=105"
        "&csv=" +
        QByteArray(ShogiConst::DEFAULT_CSV) +
        "&rt=125&uh=&tc=1&ut=0&hc=7776&ff=0&st=0&pr=3&beg=0&sen=0&yam=0"
        "&cd1=a&cd2=b&cd3=c&cd4=d";
    if (!more.isEmpty())
        a += '&' + more;
    return a;
}

QUrlQuery form(const FakeHttp::Post &p) {
    return QUrlQuery(QString::fromUtf8(p.body));
}

// A client logged in and on the current-games list, about to open game 12.
struct Detail {
    Detail() {
        t->watchGameListCode = ZavoniConst::WATCH_GAME_LIST_CODE_NORMAL;
        t.device.http.posts.clear();
    }
    GameDetailMc *d() const { return t->game_detail_mc; }
    // Opens game 12 and answers its fetch with `answer`.
    void open(const QByteArray &answer = detailAnswer()) {
        t->gameUnit(QStringLiteral("12"));
        QVERIFY(t.device.http.answer(answer));
    }
    QString lastPath() const { return t.device.http.posts.last().url.path(); }
    int effect() const { return t->effect_mc->code(); }
    TestApp t{SEEN};
};
} // namespace

class TestGameDetail : public QObject {
    Q_OBJECT
private slots:
    void frameChoice_data();
    void frameChoice();
    void recordIsDrawn();
    void timeLeft_data();
    void timeLeft();
    void mark_data();
    void mark();
    void detailAnswerFillsTheRecordAndPlanCounts();
    void cachedRecordDrawsWithoutRequest();
    void lateDetailAnswerFillsOnlyTheCache();
    void detailErrorDrawsNothing();
    void voteControlActsOnlyInTheVoteState_data();
    void voteControlActsOnlyInTheVoteState();
    void joinFlow_data();
    void joinFlow();
    void secondYesWhileJoinIsOutIsIgnored();
    void joinErrorKeepsTheConfirmationAndAllowsAnotherYes();
    void joinAnswerForAnUncachedGameChangesNothing();
    void lateJoinAnswerUpdatesTheRecordOnly();
    void joinControlsActOnlyInTheJoinState();
    void reloadDropsTheGameAndFetches();
    void backReturnsToTheWatchedList_data();
    void backReturnsToTheWatchedList();
    void planConfirmation_data();
    void planConfirmation();
    void planConfirmationControls();
    void planWithoutRecordReloads();
    void commentControlOpensTheList();
};

// ---- the state a record is drawn in -----------------------------------------------------

void TestGameDetail::frameChoice_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<int>("frame");
    QTest::newRow("finished whatever the sides") << "1"
                                                 << "1"
                                                 << "1" << GD::FRAME_CODE_FINISH;
    QTest::newRow("stopped, not joined") << "3"
                                         << "0"
                                         << "1" << GD::FRAME_CODE_FINISH;
    QTest::newRow("stopped for now") << "4"
                                     << "2"
                                     << "1" << GD::FRAME_CODE_FINISH;
    QTest::newRow("no status is not running") << QString() << "0"
                                              << "1" << GD::FRAME_CODE_FINISH;
    QTest::newRow("not joined") << "0"
                                << "0"
                                << "2" << GD::FRAME_CODE_SELECT;
    QTest::newRow("gote to move, gote joined") << "0"
                                               << "2"
                                               << "2" << GD::FRAME_CODE_VOTE;
    QTest::newRow("sente to move, sente joined") << "0"
                                                 << "1"
                                                 << "1" << GD::FRAME_CODE_VOTE;
    QTest::newRow("sente to move, gote joined") << "0"
                                                << "2"
                                                << "1" << GD::FRAME_CODE_WAIT;
    QTest::newRow("gote to move, sente joined") << "0"
                                                << "1"
                                                << "2" << GD::FRAME_CODE_WAIT;
}

void TestGameDetail::frameChoice() {
    QFETCH(QString, status);
    QFETCH(QString, user);
    QFETCH(QString, turn);
    QFETCH(int, frame);
    Detail f;
    Record r{{QStringLiteral("id"), QStringLiteral("12")},
             {QStringLiteral("userTurnCode"), user},
             {QStringLiteral("turnCode"), turn},
             {QStringLiteral("progress"), QStringLiteral("3")}};
    if (!status.isNull())
        r.insert(QStringLiteral("status"), status);
    f.t->gameDetailData.insert(QStringLiteral("12"), r);
    f.t->gameUnit(QStringLiteral("12"));
    QCOMPARE(f.d()->frameCode, frame);
    QCOMPARE(f.d()->state(), frame);
    QCOMPARE(f.d()->votableFlg, frame == GD::FRAME_CODE_VOTE);
    QCOMPARE(f.d()->prompt_mc->state(), frame == GD::FRAME_CODE_SELECT ? GD::JoinPrompt
                                        : frame == GD::FRAME_CODE_VOTE ? GD::VotePrompt
                                                                       : GD::NoPrompt);
    // Only the controls of the state are on the stage.
    QCOMPARE(f.d()->btn_sente_mc->reachable(), frame == GD::FRAME_CODE_SELECT);
    QCOMPARE(f.d()->btn_finish_game_detail_mc->reachable(), frame == GD::FRAME_CODE_FINISH);
}

void TestGameDetail::recordIsDrawn() {
    Detail f;
    f.t->gameUnit(QStringLiteral("12"));
    QCOMPARE(f.lastPath(), QStringLiteral("/games/gameDetail"));
    QCOMPARE(form(f.t.device.http.posts.last()).queryItemValue(QStringLiteral("game_type_id")), QStringLiteral("12"));
    // Until the answer the detail stays closed.
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_CLOSED);
    QVERIFY(f.t.device.http.answer(detailAnswer()));
    GameDetailMc *d = f.d();
    QCOMPARE(d->state(), GD::FRAME_CODE_SELECT);
    QCOMPARE(d->progress, 3);
    QCOMPARE(d->text(QStringLiteral("titleTxt")), QStringLiteral("対局"));
    QCOMPARE(d->text(QStringLiteral("displayTxt")), QStringLiteral("先手番"));
    QCOMPARE(d->text(QStringLiteral("gameTypeIdTxt")), QStringLiteral("12"));
    QCOMPARE(d->board->states().join(u'_'), QString::fromLatin1(ShogiConst::DEFAULT_CSV));
    QCOMPARE(d->board->whichCode(), 1);
    // The marker stands on the last move's destination, 7六.
    QCOMPARE(d->board->selection_mc->pos(), QPointF(327.5 - 6 * 38, 245.8 + 5 * 38));
    // 105 votes: 5, 0, 1 and a blank; 7 comments: 7 and three blanks.
    const auto digits = [](DesignNumberMc *m) {
        return QList<int>{m->num[0]->state(), m->num[1]->state(), m->num[2]->state(), m->num[3]->state()};
    };
    QCOMPARE(digits(d->vote_count_mc), (QList<int>{7, 2, 3, 12}));
    QCOMPARE(digits(d->comment_count_mc), (QList<int>{9, 12, 12, 12}));
    QCOMPARE(d->turn_mc->state(), GD::TurnSente);
    QCOMPARE(d->user_turn_mc->state(), GD::NotJoined);
    QVERIFY(d->btn_plan_mc->allowed());
    QVERIFY(f.t->adStrip()->attached());
}

void TestGameDetail::timeLeft_data() {
    QTest::addColumn<QByteArray>("rt");
    QTest::addColumn<int>("look");
    QTest::addColumn<QList<int>>("digits");
    QTest::newRow("125 minutes") << QByteArray("rt=125") << int(RemaindTimeMc::Minutes) << QList<int>{7, 4, 3, 12};
    QTest::newRow("1000 minutes") << QByteArray("rt=1000") << int(RemaindTimeMc::Minutes) << QList<int>{2, 2, 2, 3};
    QTest::newRow("none left") << QByteArray("rt=0") << int(RemaindTimeMc::Overdue) << QList<int>{};
    QTest::newRow("overdue") << QByteArray("rt=-4") << int(RemaindTimeMc::Overdue) << QList<int>{};
    QTest::newRow("absent") << QByteArray() << int(RemaindTimeMc::Overdue) << QList<int>{};
}

void TestGameDetail::timeLeft() {
    QFETCH(QByteArray, rt);
    QFETCH(int, look);
    QFETCH(QList<int>, digits);
    Detail f;
    QByteArray a = detailAnswer();
    a.replace("&rt=125", rt.isEmpty() ? QByteArray() : '&' + rt);
    f.open(a);
    RemaindTimeMc *m = f.d()->remaind_time_mc;
    QCOMPARE(m->state(), look);
    if (!digits.isEmpty())
        QCOMPARE((QList<int>{m->num[0]->state(), m->num[1]->state(), m->num[2]->state(), m->num[3]->state()}), digits);
}

void TestGameDetail::mark_data() {
    QTest::addColumn<QByteArray>("marks");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("turnLook");
    QTest::newRow("beginner before all") << QByteArray("beg=1&yam=1&sen=1&tc=2") << int(GD::BeginnerMark)
                                         << int(GD::TurnGote);
    QTest::newRow("yami before sente") << QByteArray("beg=0&yam=1&sen=1&tc=1") << int(GD::YamiMark)
                                       << int(GD::TurnSente);
    QTest::newRow("sente") << QByteArray("beg=0&yam=0&sen=1&tc=1") << int(GD::SenteMark) << int(GD::TurnSente);
    QTest::newRow("none") << QByteArray("beg=0&yam=0&sen=0&tc=3") << int(GD::NoMark) << int(GD::TurnSente);
}

void TestGameDetail::mark() {
    QFETCH(QByteArray, marks);
    QFETCH(int, look);
    QFETCH(int, turnLook);
    Detail f;
    QByteArray a = detailAnswer();
    a.replace("&beg=0&sen=0&yam=0", "").replace("&tc=1", "");
    f.open(a + '&' + marks);
    QCOMPARE(f.d()->mark_mc->state(), look);
    QCOMPARE(f.d()->turn_mc->state(), turnLook);
}

void TestGameDetail::detailAnswerFillsTheRecordAndPlanCounts() {
    Detail f;
    f.t->userData.insert(QStringLiteral("todayPlanFlg"), QStringLiteral("0"));
    QByteArray a =
        detailAnswer("fcsv=F&kcsv=K&planCount=12&todayPlanCount=2&uh=%25E2%2596%25B27%25E5%2585%25AD%25E6%25AD%25A9");
    a.replace("&uh=&", "&").replace("cd1=a", "cd1=%25E5%2580%2599");
    f.open(a);
    const Record &r = f.t->gameDetailData.value(QStringLiteral("12"));
    // The texts are decoded a second time, the codes are kept as sent.
    QCOMPARE(r.value(QStringLiteral("userHand")), QStringLiteral("▲7六歩"));
    QCOMPARE(r.value(QStringLiteral("candidate1")), QStringLiteral("候"));
    QCOMPARE(r.value(QStringLiteral("firstCsv")), QStringLiteral("F"));
    QCOMPARE(r.value(QStringLiteral("kifuCsv")), QStringLiteral("K"));
    QCOMPARE(r.value(QStringLiteral("handCode")), QStringLiteral("7776"));
    QVERIFY(!r.contains(QStringLiteral("voteText")));
    QCOMPARE(f.d()->text(QStringLiteral("userHandTxt")), QStringLiteral("▲7六歩"));
    QCOMPARE(f.t->userData.value(QStringLiteral("planCount")), QStringLiteral("12"));
    QCOMPARE(f.t->userData.value(QStringLiteral("todayPlanCount")), QStringLiteral("2"));
    // A count the answer leaves out keeps its value.
    QCOMPARE(f.t->userData.value(QStringLiteral("todayPlanFlg")), QStringLiteral("0"));
}

void TestGameDetail::cachedRecordDrawsWithoutRequest() {
    Detail f;
    f.open();
    f.d()->miniBack();
    const int posts = f.t.device.http.posts.size();
    f.t->gameUnit(QStringLiteral("12"));
    // Opening the list again may fetch the list, but the detail comes from the cache.
    for (int i = posts; i < f.t.device.http.posts.size(); ++i)
        QVERIFY(f.t.device.http.posts[i].url.path() != QStringLiteral("/games/gameDetail"));
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_SELECT);
}

void TestGameDetail::lateDetailAnswerFillsOnlyTheCache() {
    Detail f;
    f.t->gameUnit(QStringLiteral("12"));
    // The user opens another game before the answer comes.
    f.t->gameUnit(QStringLiteral("30"));
    QVERIFY(f.t.device.http.answer(detailAnswer()));
    QVERIFY(f.t->gameDetailData.contains(QStringLiteral("12")));
    QCOMPARE(f.d()->gameTypeId, QStringLiteral("30"));
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_CLOSED);
    QVERIFY(f.d()->text(QStringLiteral("titleTxt")).isEmpty());
    // Left for the top page: the answer of game 30 draws nothing either.
    f.t->displayTop();
    QByteArray other = detailAnswer();
    other.replace("id=12", "id=30");
    QVERIFY(f.t.device.http.answer(other));
    QVERIFY(f.t->gameDetailData.contains(QStringLiteral("30")));
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_CLOSED);
}

void TestGameDetail::detailErrorDrawsNothing() {
    Detail f;
    f.t->gameUnit(QStringLiteral("12"));
    QVERIFY(f.t.device.http.answer(detailAnswer("error=2")));
    QCOMPARE(f.effect(), ZavoniConst::EFFECT_ERROR_SERVER);
    QVERIFY(f.t->gameDetailData.isEmpty());
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_CLOSED);
}

// ---- the vote control -------------------------------------------------------------------

void TestGameDetail::voteControlActsOnlyInTheVoteState_data() {
    QTest::addColumn<QByteArray>("sides");
    QTest::addColumn<bool>("votes");
    QTest::newRow("vote") << QByteArray("ut=1&tc=1") << true;
    QTest::newRow("wait") << QByteArray("ut=2&tc=1") << false;
    QTest::newRow("join") << QByteArray("ut=0&tc=1") << false;
    QTest::newRow("finished") << QByteArray("ut=1&tc=1&st=1") << false;
}

void TestGameDetail::voteControlActsOnlyInTheVoteState() {
    QFETCH(QByteArray, sides);
    QFETCH(bool, votes);
    for (const bool byPiece : {false, true}) {
        Detail f;
        QByteArray a = detailAnswer();
        a.replace("&tc=1&ut=0", "");
        if (sides.contains("st="))
            a.replace("&st=0", "");
        f.open(a + '&' + sides);
        if (byPiece)
            f.d()->board->koma(1)->tap(0, 0);
        else
            f.t.press(QStringLiteral("game_detail_mc/btn_vote_mc"));
        // The vote field takes over from the detail.
        QCOMPARE(f.d()->displayFlg, !votes);
    }
}

// ---- joining ----------------------------------------------------------------------------

void TestGameDetail::joinFlow_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("side");
    QTest::addColumn<QByteArray>("turn");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("frame");
    QTest::newRow("sente, sente to move")
        << "btn_sente_mc" << 1 << QByteArray("1") << ZavoniConst::EFFECT_PARTICIPANT_1 << GD::FRAME_CODE_VOTE;
    QTest::newRow("sente, gote to move") << "btn_sente_mc" << 1 << QByteArray("2") << ZavoniConst::EFFECT_PARTICIPANT_1
                                         << GD::FRAME_CODE_WAIT;
    QTest::newRow("gote, gote to move") << "btn_gote_mc" << 2 << QByteArray("2") << ZavoniConst::EFFECT_PARTICIPANT_2
                                        << GD::FRAME_CODE_VOTE;
    QTest::newRow("gote, sente to move") << "btn_gote_mc" << 2 << QByteArray("1") << ZavoniConst::EFFECT_PARTICIPANT_2
                                         << GD::FRAME_CODE_WAIT;
}

void TestGameDetail::joinFlow() {
    QFETCH(QString, control);
    QFETCH(int, side);
    QFETCH(QByteArray, turn);
    QFETCH(int, effect);
    QFETCH(int, frame);
    Detail f;
    f.open();
    f.t.vote().gameListData.rows.insert(1, Record{{QStringLiteral("id"), QStringLiteral("12")}});
    f.t.vote().underGameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));

    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/") + control));
    ParticipantConfirmMc *c = f.d()->participant_confirm_mc;
    QVERIFY(c->displayFlg);
    QCOMPARE(c->state(), side == 1 ? int(ParticipantConfirmMc::Sente) : int(ParticipantConfirmMc::Gote));
    QCOMPARE(c->text(QStringLiteral("confirmTxt")), side == 1 ? QStringLiteral("先手をもちます。よろしいですか？")
                                                              : QStringLiteral("後手をもちます。よろしいですか？"));
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc")));
    QCOMPARE(f.lastPath(), QStringLiteral("/games/participant"));
    const QUrlQuery q = form(f.t.device.http.posts.last());
    QCOMPARE(q.queryItemValue(QStringLiteral("turn_code")), QString::number(side));
    QCOMPARE(q.queryItemValue(QStringLiteral("game_type_id")), QStringLiteral("12"));

    QVERIFY(
        f.t.device.http.answer("id=12&ut=" + QByteArray::number(side) + "&tc=" + turn +
                               "&rt=30&dt=%25E5%258F%2582%25E5%258A%25A0&vt=x&vc=106&cc=8&cd1=p&cd2=q&cd3=r&cd4=s"));
    QCOMPARE(f.effect(), effect);
    QCOMPARE(f.d()->state(), frame);
    QCOMPARE(f.d()->votableFlg, frame == GD::FRAME_CODE_VOTE);
    QCOMPARE(f.d()->prompt_mc->state(), frame == GD::FRAME_CODE_VOTE ? GD::VotePrompt : GD::NoPrompt);
    QCOMPARE(f.d()->userTurnCode, side);
    QCOMPARE(f.d()->user_turn_mc->state(), side == 1 ? GD::JoinedSente : GD::JoinedGote);
    QVERIFY(!c->displayFlg);
    QCOMPARE(f.d()->text(QStringLiteral("displayTxt")), QStringLiteral("参加"));
    QCOMPARE(f.d()->remaind_time_mc->num[1]->state(), 5);
    // The record is updated in place; the lists fetch the new participation.
    const Record &r = f.t->gameDetailData.value(QStringLiteral("12"));
    QCOMPARE(r.value(QStringLiteral("voteCount")), QStringLiteral("106"));
    QCOMPARE(r.value(QStringLiteral("hc")), QString());
    QCOMPARE(r.value(QStringLiteral("handCode")), QStringLiteral("7776"));
    QVERIFY(f.t.vote().gameListData.isEmpty());
    QVERIFY(f.t.vote().underGameListData.isEmpty());
}

void TestGameDetail::secondYesWhileJoinIsOutIsIgnored() {
    Detail f;
    f.open();
    f.t.press(QStringLiteral("game_detail_mc/btn_sente_mc"));
    const int posts = f.t.device.http.posts.size();
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    QCOMPARE(f.t.device.http.posts.size(), posts + 1);
}

void TestGameDetail::joinErrorKeepsTheConfirmationAndAllowsAnotherYes() {
    Detail f;
    f.open();
    f.t.press(QStringLiteral("game_detail_mc/btn_gote_mc"));
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    QVERIFY(f.t.device.http.answer("error=3"));
    QVERIFY(f.d()->participant_confirm_mc->displayFlg);
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_SELECT);
    const int posts = f.t.device.http.posts.size();
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    QCOMPARE(f.t.device.http.posts.size(), posts + 1);
    // No closes the confirmation.
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_no_mc"));
    QVERIFY(!f.d()->participant_confirm_mc->displayFlg);
}

void TestGameDetail::joinAnswerForAnUncachedGameChangesNothing() {
    Detail f;
    f.open();
    f.t.press(QStringLiteral("game_detail_mc/btn_sente_mc"));
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    // The record goes (the ten-minute clear) while the request is out.
    f.t->gameDetailData.clear();
    f.t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    QVERIFY(f.t.device.http.answer("id=12&ut=1&tc=1&rt=3&dt=x&vt=x&vc=1&cc=1"));
    QVERIFY(!f.t->gameDetailData.contains(QStringLiteral("12")));
    QVERIFY(!f.t.vote().gameListData.isEmpty());
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_SELECT);
    QCOMPARE(f.effect(), ZavoniConst::EFFECT_NONE);
}

void TestGameDetail::lateJoinAnswerUpdatesTheRecordOnly() {
    Detail f;
    f.open();
    f.t.press(QStringLiteral("game_detail_mc/btn_sente_mc"));
    f.t.press(QStringLiteral("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    f.t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    // The user leaves for the list before the answer.
    f.t.press(QStringLiteral("game_detail_mc/btn_back_mini_mc"));
    QVERIFY(f.t.device.http.answer("id=12&ut=1&tc=1&rt=3&dt=x&vt=x&vc=1&cc=1"));
    QCOMPARE(f.t->gameDetailData.value(QStringLiteral("12")).value(QStringLiteral("userTurnCode")),
             QStringLiteral("1"));
    QVERIFY(f.t.vote().gameListData.info.isEmpty());
    QVERIFY(!f.d()->displayFlg);
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_CLOSED);
    QCOMPARE(f.effect(), ZavoniConst::EFFECT_NONE);
}

void TestGameDetail::joinControlsActOnlyInTheJoinState() {
    Detail f;
    QByteArray a = detailAnswer();
    a.replace("ut=0", "ut=2");
    f.open(a);
    QVERIFY(!f.t->game_detail_mc->btn_sente_mc->press());
    f.d()->participantConfirm(1);
    QVERIFY(!f.d()->participant_confirm_mc->displayFlg);
}

// ---- reload and back --------------------------------------------------------------------

void TestGameDetail::reloadDropsTheGameAndFetches() {
    Detail f;
    f.open();
    for (const char *id : {"12", "13"}) {
        f.t->commentListData.insert(QLatin1String(id), Rows{{{1, Record{{"c", "1"}}}}, {}});
        f.t.vote().kifuData.insert(QLatin1String(id), Record{{"csv", "x"}});
        f.t.vote().kifuPlayData.insert(QLatin1String(id), Rows{{{1, Record{{"csv", "x"}}}}, {}});
    }
    f.t->gameDetailData.insert(QStringLiteral("13"), Record{{"id", "13"}});
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_reload_mc")));
    QCOMPARE(f.lastPath(), QStringLiteral("/games/gameDetail"));
    for (const auto *cache : {&f.t->commentListData, &f.t.vote().kifuPlayData}) {
        QVERIFY(!cache->contains(QStringLiteral("12")));
        QVERIFY(cache->contains(QStringLiteral("13")));
    }
    QVERIFY(!f.t.vote().kifuData.contains(QStringLiteral("12")));
    QVERIFY(!f.t->gameDetailData.contains(QStringLiteral("12")));
    QVERIFY(f.t->gameDetailData.contains(QStringLiteral("13")));
    // The fresh answer shows the turn change.
    QByteArray a = detailAnswer();
    a.replace("tc=1&ut=0", "tc=2&ut=2");
    QVERIFY(f.t.device.http.answer(a));
    QCOMPARE(f.d()->state(), GD::FRAME_CODE_VOTE);
}

void TestGameDetail::backReturnsToTheWatchedList_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("list");
    QTest::newRow("current") << ZavoniConst::WATCH_GAME_LIST_CODE_NORMAL << "game_list_mc";
    QTest::newRow("own") << ZavoniConst::WATCH_GAME_LIST_CODE_UNDER << "under_game_list_mc";
    QTest::newRow("finished") << ZavoniConst::WATCH_GAME_LIST_CODE_OLD << "old_game_list_mc";
    QTest::newRow("any other") << 0 << "old_game_list_mc";
}

void TestGameDetail::backReturnsToTheWatchedList() {
    QFETCH(int, code);
    QFETCH(QString, list);
    Detail f;
    f.t->watchGameListCode = code;
    f.open();
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_back_mini_mc")));
    QVERIFY(!f.d()->displayFlg);
    for (const char *name : {"game_list_mc", "under_game_list_mc", "old_game_list_mc"})
        QCOMPARE(qobject_cast<Screen *>(f.t->child(QLatin1String(name)))->displayFlg, list == QLatin1String(name));
}

// ---- plans ------------------------------------------------------------------------------

void TestGameDetail::planConfirmation_data() {
    QTest::addColumn<QString>("planCount");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("coin");
    QTest::addColumn<int>("look");
    const int none = 0, use = AddPlanConfirmMc::UseCoins, poor = AddPlanConfirmMc::NotEnoughCoins;
    QTest::newRow("coins suffice") << "12"
                                   << "1"
                                   << "1"
                                   << "30" << use;
    QTest::newRow("exactly ten coins") << "10"
                                       << "3"
                                       << "1"
                                       << "10" << use;
    QTest::newRow("coins short") << "12"
                                 << "1"
                                 << "1"
                                 << "9" << poor;
    QTest::newRow("no plan today") << "12"
                                   << "0"
                                   << "1"
                                   << "0" << none;
    QTest::newRow("flag off") << "12"
                              << "1"
                              << "0"
                              << "0" << none;
    QTest::newRow("under ten plans") << "9"
                                     << "1"
                                     << "1"
                                     << "0" << none;
    QTest::newRow("counts compared as numbers") << "010"
                                                << "01"
                                                << "1"
                                                << "0" << poor;
    QTest::newRow("no plan count") << QString() << "1"
                                   << "1"
                                   << "0" << none;
    QTest::newRow("no today count") << "12" << QString() << "1"
                                    << "0" << none;
}

void TestGameDetail::planConfirmation() {
    QFETCH(QString, planCount);
    QFETCH(QString, today);
    QFETCH(QString, flag);
    QFETCH(QString, coin);
    QFETCH(int, look);
    Record u{{QStringLiteral("todayPlanFlg"), flag}, {QStringLiteral("coin"), coin}};
    if (!planCount.isNull())
        u.insert(QStringLiteral("planCount"), planCount);
    if (!today.isNull())
        u.insert(QStringLiteral("todayPlanCount"), today);
    QCOMPARE(GameDetailMc::planConfirmLook(u), look);

    Detail f;
    f.open();
    for (auto it = u.cbegin(); it != u.cend(); ++it)
        f.t->userData.insert(it.key(), it.value());
    if (planCount.isNull())
        f.t->userData.remove(QStringLiteral("planCount"));
    if (today.isNull())
        f.t->userData.remove(QStringLiteral("todayPlanCount"));
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_plan_mc")));
    AddPlanConfirmMc *c = f.d()->add_plan_confirm_mc;
    QCOMPARE(c->displayFlg, look != 0);
    QCOMPARE(c->state(), look ? look : int(AddPlanConfirmMc::Hidden));
    // The composer opens over the detail, which stays shown.
    QVERIFY(f.d()->displayFlg);
}

void TestGameDetail::planConfirmationControls() {
    Detail f;
    f.open();
    for (const auto &[k, v] :
         {std::pair{"planCount", "12"}, {"todayPlanCount", "1"}, {"todayPlanFlg", "1"}, {"coin", "3"}})
        f.t->userData.insert(QLatin1String(k), QLatin1String(v));
    AddPlanConfirmMc *c = f.d()->add_plan_confirm_mc;
    f.t.press(QStringLiteral("game_detail_mc/btn_plan_mc"));
    // The notice that the coins fall short leads to the coin panel, not to the composer.
    f.t.press(QStringLiteral("game_detail_mc/add_plan_confirm_mc/btn_yes_mc"));
    QVERIFY(c->displayFlg);
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/add_plan_confirm_mc/btn_big_coin_mc")));
    QVERIFY(qobject_cast<Screen *>(f.t->child(QStringLiteral("coin_get_mc")))->displayFlg);
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/add_plan_confirm_mc/btn_close_mini_mc")));
    QVERIFY(!c->displayFlg);
    QCOMPARE(c->state(), int(AddPlanConfirmMc::Hidden));

    f.t->userData.insert(QStringLiteral("coin"), QStringLiteral("40"));
    f.t.press(QStringLiteral("game_detail_mc/btn_plan_mc"));
    QCOMPARE(c->state(), int(AddPlanConfirmMc::UseCoins));
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/add_plan_confirm_mc/btn_yes_mc")));
    QVERIFY(!c->displayFlg);
    QVERIFY(f.d()->displayFlg);
    f.t.press(QStringLiteral("game_detail_mc/btn_plan_mc"));
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/add_plan_confirm_mc/btn_no_mc")));
    QVERIFY(!c->displayFlg);
}

void TestGameDetail::planWithoutRecordReloads() {
    Detail f;
    f.open();
    f.t->gameDetailData.clear();
    const int posts = f.t.device.http.posts.size();
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_plan_mc")));
    QCOMPARE(f.t.device.http.posts.size(), posts + 1);
    QCOMPARE(f.lastPath(), QStringLiteral("/games/gameDetail"));
}

void TestGameDetail::commentControlOpensTheList() {
    Detail f;
    f.open();
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_comment_mc")));
    QVERIFY(!f.d()->displayFlg);
    QVERIFY(f.t->comment_list_mc->displayFlg);
    QCOMPARE(f.t->comment_list_mc->gameTypeId, f.d()->gameTypeId);
    QCOMPARE(f.t->comment_list_mc->turnCode, f.d()->userTurnCode);
}

QTEST_GUILESS_MAIN(TestGameDetail)
#include "test_game_detail.moc"
