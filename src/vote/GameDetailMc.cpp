#include "GameDetailMc.h"
#include "BuildSettings.h"
#include "GameListMc.h"
#include "OldGameListMc.h"
#include "PlayFieldMc.h"
#include "UnderGameListMc.h"
#include "VoteFieldMc.h"
#include "VoteRoom.h"
#include "board/BoardLayout.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

#include "platform/Platform.h"

#include <QVariant>
#include <algorithm>

namespace {
const QString TWEET_TEXT = QStringLiteral("「ざぼに」でこの局面を考慮中 ");

QString field(const Record &r, const char *name) {
    return r.value(QLatin1String(name));
}
int number(const Record &r, const char *name) {
    return ZavoniUtil::toInt(r.value(QLatin1String(name)));
}
bool flagOn(const Record &r, const char *name) {
    return r.value(QLatin1String(name)) == QLatin1String(ZavoniConst::FLG_ON);
}
// A control that the state does not offer stands off the stage, where no touch reaches it.
void offer(Btn *b, bool on) {
    b->setPos(on ? QPointF() : QPointF(ZavoniConst::OFF_STAGE_X, 0));
}
} // namespace

GameDetailMc::GameDetailMc(Application *app, VoteRoom *room, QObject *parent)
    : VoteScreen(app, room, parent, QStringLiteral("game_detail_mc")) {
    setDisplayStates(0, FRAME_CODE_CLOSED);
    board =
        new ShogiBoard(this, BoardLayout::WHICH_CODE_DETAIL, ShogiBoard::Marker::Detail, ShogiBoard::Picture::Shogiban);
    // A piece does what the vote control does; it acts only in the vote state.
    board->komaClick = [this](const QString &, int, int, KomaMc *) { toVote(); };
    vote_count_mc = new DesignNumberMc(this, QStringLiteral("vote_count_mc"));
    comment_count_mc = new DesignNumberMc(this, QStringLiteral("comment_count_mc"));
    remaind_time_mc = new RemaindTimeMc(this);
    turn_mc = new Clip(this, QStringLiteral("turn_mc"));
    user_turn_mc = new Clip(this, QStringLiteral("user_turn_mc"));
    mark_mc = new Clip(this, QStringLiteral("mark_mc"));
    prompt_mc = new Clip(this, QStringLiteral("prompt_mc"));

    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    btn_sente_mc = addBtn("BtnSenteMc", [this] { participantConfirm(ZavoniConst::TURN_CODE_SENTE); });
    btn_gote_mc = addBtn("BtnGoteMc", [this] { participantConfirm(ZavoniConst::TURN_CODE_GOTE); });
    btn_vote_mc = addBtn("BtnVoteMc", [this] { toVote(); });
    btn_vote_mc->setOwnerGuard([this] { return votableFlg; });
    btn_comment_mc = addBtn("BtnCommentMc", [this] { comment(); });
    btn_plan_mc = addBtn("BtnPlanMc", [this] { onPlan(); });
    btn_reload_mc = addBtn("BtnReloadMc", [this] { detailReload(); });
    btn_game_setting_mc = addBtn("BtnGameSettingMc", [this] { onGameSetting(); });
    btn_finish_game_detail_mc = addBtn("BtnFinishGameDetailMc", [this] { finishDetail(); });
    btn_game_play_mc = addBtn("BtnGamePlayMc", [this] { gamePlay(); });
    btn_twitter_mc = addBtn("BtnTwitterMc", [this] { onTweet(); });

    participant_confirm_mc = new ParticipantConfirmMc(app, room, this);
    add_plan_confirm_mc = new AddPlanConfirmMc(app, room, this);
    game_setting_mc = new GameSettingMc(app, room, this);
    finish_game_detail_mc = new FinishGameDetailMc(app, room, this);
    showFrame(FRAME_CODE_CLOSED);
    poll_ = std::make_unique<LivePoll>(*app->platform().timers, POLL_MS, [this](std::function<void()> done) {
        this->room->messages.gameCounts(gameTypeId, std::move(done));
    });
}

// ---- opening and closing --------------------------------------------------------------

void GameDetailMc::display(const QString &id) {
    gameTypeId = id;
    votableFlg = false;
    // A new opening starts without a request of the last one in the way.
    participant_confirm_mc->requestFlg = false;
    game_setting_mc->giveup_confirm_mc->requestFlg = false;
    Screen::display();
    const auto it = app->gameDetailData.constFind(id);
    if (it != app->gameDetailData.constEnd())
        tell(id, number(*it, "progress"));
    else
        room->messages.gameDetail(id);
    app->displayAd();
    poll_->start();
}

void GameDetailMc::unDisplay() {
    participant_confirm_mc->unDisplay();
    add_plan_confirm_mc->unDisplay();
    game_setting_mc->unDisplay();
    finish_game_detail_mc->unDisplay();
    votableFlg = false;
    frameCode = FRAME_CODE_CLOSED;
    poll_->stop();
    stopTimeLeft();
    Screen::unDisplay();
}

// ---- the live counts and the time left ------------------------------------------------------

namespace {
// The milliseconds left at `nowMs`: the answer's seconds left less what has passed since it came.
qint64 msLeft(const Record &d, qint64 nowMs) {
    const qint64 passed = nowMs - field(d, "answeredMs").toLongLong();
    return field(d, "remaindSeconds").toLongLong() * 1000 - std::max<qint64>(0, passed);
}
} // namespace

int GameDetailMc::minutesLeft(const Record &d, qint64 nowMs) {
    if (!d.contains(QStringLiteral("remaindSeconds")))
        return number(d, "remaindTime");
    const qint64 left = msLeft(d, nowMs);
    return left <= 0 ? 0 : static_cast<int>((left + 59999) / 60000);
}

void GameDetailMc::showTimeLeft(const Record &d) {
    stopTimeLeft();
    Timers &timers = *app->platform().timers;
    const qint64 now = timers.elapsedMs();
    const int minutes = minutesLeft(d, now);
    remaind_time_mc->showMinutes(minutes);
    if (minutes <= 0 || !d.contains(QStringLiteral("remaindSeconds")) || !displayFlg)
        return;
    // The moment the rounded-up minutes drop by one.
    const qint64 untilNext = msLeft(d, now) - qint64(minutes - 1) * 60000;
    const QString id = gameTypeId;
    tick_ = timers.singleShot(static_cast<int>(std::clamp<qint64>(untilNext, 1, 60000)), [this, id] {
        tick_ = 0;
        const auto it = app->gameDetailData.constFind(id);
        if (shows(id) && it != app->gameDetailData.constEnd())
            showTimeLeft(*it);
    });
}

void GameDetailMc::stopTimeLeft() {
    if (tick_)
        app->platform().timers->cancel(tick_);
    tick_ = 0;
}

void GameDetailMc::tellCounts(const QString &id, bool moved) {
    if (!shows(id))
        return;
    if (moved) {
        detailReload();
        return;
    }
    const auto it = app->gameDetailData.constFind(id);
    if (it == app->gameDetailData.constEnd())
        return;
    vote_count_mc->show(number(*it, "voteCount"));
    comment_count_mc->show(number(*it, "commentCount"));
    showTimeLeft(*it);
    emit changed();
}

// ---- drawing --------------------------------------------------------------------------

int GameDetailMc::frameFor(const Record &d) {
    if (field(d, "status") != QLatin1String(ZavoniConst::GAME_STATUS_PROGRESS))
        return FRAME_CODE_FINISH;
    const int user = number(d, "userTurnCode");
    if (user == ZavoniConst::TURN_CODE_MISANKA)
        return FRAME_CODE_SELECT;
    if (user == number(d, "turnCode"))
        return FRAME_CODE_VOTE;
    return FRAME_CODE_WAIT;
}

void GameDetailMc::tell(const QString &id, int move) {
    // An answer for a game that is no longer shown fills only the cache.
    if (!shows(id))
        return;
    const auto it = app->gameDetailData.constFind(id);
    if (it == app->gameDetailData.constEnd())
        return;
    progress = move;
    userTurnCode = number(*it, "userTurnCode");
    const int frame = frameFor(*it);
    votableFlg = frame == FRAME_CODE_VOTE;
    showFrame(frame);
    draw(*it);
    prompt_mc->gotoState(frame == FRAME_CODE_SELECT ? JoinPrompt : frame == FRAME_CODE_VOTE ? VotePrompt : NoPrompt);
    btn_plan_mc->able();
    emit changed();
}

void GameDetailMc::showFrame(int frame) {
    frameCode = frame;
    gotoState(frame);
    offer(btn_sente_mc, frame == FRAME_CODE_SELECT);
    offer(btn_gote_mc, frame == FRAME_CODE_SELECT);
    offer(btn_vote_mc, frame == FRAME_CODE_VOTE || frame == FRAME_CODE_WAIT);
    offer(btn_finish_game_detail_mc, frame == FRAME_CODE_FINISH);
}

void GameDetailMc::draw(const Record &d) {
    setText(QStringLiteral("gameTypeIdTxt"), gameTypeId);
    setText(QStringLiteral("titleTxt"), field(d, "title"));
    setText(QStringLiteral("displayTxt"), field(d, "displayText"));
    setText(QStringLiteral("userHandTxt"), field(d, "userHand"));
    board->placeKoma(field(d, "csv"), BoardLayout::WHICH_CODE_DETAIL);
    board->selection_mc->place(field(d, "handCode"));
    vote_count_mc->show(number(d, "voteCount"));
    comment_count_mc->show(number(d, "commentCount"));
    showTimeLeft(d);
    turn_mc->gotoState(number(d, "turnCode") == ZavoniConst::TURN_CODE_GOTE ? TurnGote : TurnSente);
    const int user = number(d, "userTurnCode");
    user_turn_mc->gotoState(user == ZavoniConst::TURN_CODE_GOTE    ? JoinedGote
                            : user == ZavoniConst::TURN_CODE_SENTE ? JoinedSente
                                                                   : NotJoined);
    mark_mc->gotoState(flagOn(d, "beginner") ? BeginnerMark
                       : flagOn(d, "yami")   ? YamiMark
                       : flagOn(d, "sente")  ? SenteMark
                                             : NoMark);
}

// ---- joining ----------------------------------------------------------------------------

void GameDetailMc::participantConfirm(int turnCode) {
    if (frameCode != FRAME_CODE_SELECT)
        return;
    confirmTurnCode = turnCode;
    participant_confirm_mc->display(turnCode);
}

void GameDetailMc::participantAnswered() {
    participant_confirm_mc->requestFlg = false;
}

void GameDetailMc::participant(const QString &id, int side) {
    if (!shows(id))
        return;
    const auto it = app->gameDetailData.constFind(id);
    if (it == app->gameDetailData.constEnd())
        return;
    userTurnCode = side;
    app->showEffect(number(*it, "userTurnCode") == ZavoniConst::TURN_CODE_SENTE ? ZavoniConst::EFFECT_PARTICIPANT_1
                                                                                : ZavoniConst::EFFECT_PARTICIPANT_2,
                    {});
    const bool toMove = number(*it, "turnCode") == number(*it, "userTurnCode");
    votableFlg = toMove;
    showFrame(toMove ? FRAME_CODE_VOTE : FRAME_CODE_WAIT);
    prompt_mc->gotoState(toMove ? VotePrompt : NoPrompt);
    participant_confirm_mc->unDisplay();
    draw(*it);
    emit changed();
}

// ---- controls ---------------------------------------------------------------------------

void GameDetailMc::miniBack() {
    unDisplay();
    switch (app->watchGameListCode) {
    case ZavoniConst::WATCH_GAME_LIST_CODE_NORMAL:
        room->game_list_mc->display();
        break;
    case ZavoniConst::WATCH_GAME_LIST_CODE_UNDER:
        room->under_game_list_mc->display();
        break;
    default:
        room->old_game_list_mc->display();
        break;
    }
}

void GameDetailMc::toVote() {
    if (!votableFlg || frameCode != FRAME_CODE_VOTE)
        return;
    const QString id = gameTypeId;
    unDisplay();
    room->vote_field_mc->display(id);
}

void GameDetailMc::comment() {
    app->openCommentList(gameTypeId, userTurnCode);
}

int GameDetailMc::planConfirmLook(const Record &u) {
    if (!u.contains(QStringLiteral("planCount")) || !u.contains(QStringLiteral("todayPlanCount")))
        return 0;
    if (number(u, "todayPlanCount") < TODAY_PLAN_BORDER_COUNT)
        return 0;
    if (!flagOn(u, "todayPlanFlg"))
        return 0;
    if (number(u, "planCount") < PLAN_BORDER_COUNT)
        return 0;
    return number(u, "coin") >= ZavoniConst::COIN_ADD_PLAN ? AddPlanConfirmMc::UseCoins
                                                           : AddPlanConfirmMc::NotEnoughCoins;
}

void GameDetailMc::onPlan() {
    const int look = planConfirmLook(app->userData);
    if (!app->gameDetailData.contains(gameTypeId)) {
        detailReload();
        return;
    }
    if (look)
        add_plan_confirm_mc->display(look);
    else
        openPlanComposer();
}

void GameDetailMc::onYes() {
    add_plan_confirm_mc->unDisplay();
    if (!app->gameDetailData.contains(gameTypeId)) {
        detailReload();
        return;
    }
    openPlanComposer();
}

void GameDetailMc::openPlanComposer() {
    app->openPlanComposer(gameTypeId, field(app->gameDetailData.value(gameTypeId), "handCode"));
}

void GameDetailMc::detailReload() {
    room->data->dropGame(gameTypeId);
    display(gameTypeId);
}

void GameDetailMc::onGameSetting() {
    if (game_setting_mc->displayFlg)
        game_setting_mc->unDisplay();
    else
        game_setting_mc->display();
}

void GameDetailMc::finishDetail() {
    if (frameCode != FRAME_CODE_FINISH)
        return;
    finish_game_detail_mc->display(gameTypeId);
}

void GameDetailMc::tellFinishGameDetail(const QString &gid) {
    if (!shows(gid) || !finish_game_detail_mc->displayFlg || finish_game_detail_mc->gameTypeId != gid)
        return;
    const auto it = room->data->finishGameDetailData.constFind(gid);
    if (it != room->data->finishGameDetailData.constEnd())
        finish_game_detail_mc->tell(*it);
}

void GameDetailMc::gamePlay() {
    const QString id = gameTypeId;
    unDisplay();
    room->play_field_mc->display(id);
}

QUrl GameDetailMc::tweetAddress(const QString &gameTypeId, int progress) {
    QByteArray a = QByteArray(BuildSettings::TWEET_URL) + "?related=vellworks&source=tweetbutton&text=";
    a += QUrl::toPercentEncoding(TWEET_TEXT);
    // The space before the hashtag is encoded too: a raw space is no part of an address.
    a += "%20";
    a += "+%23shogi+";
    a += QUrl::toPercentEncoding(QString::fromUtf8(BuildSettings::GAME_PAGE_URL));
    a += gameTypeId.toUtf8() + '/' + QByteArray::number(progress);
    return QUrl::fromEncoded(a, QUrl::StrictMode);
}

void GameDetailMc::onTweet() {
    app->openBrowser(tweetAddress(gameTypeId, progress));
}

void GameDetailMc::onGiveupYes() {
    room->messages.giveup(gameTypeId);
}

void GameDetailMc::giveupAnswered() {
    game_setting_mc->giveup_confirm_mc->requestFlg = false;
}

void GameDetailMc::gaveUp() {
    unDisplay();
    room->game_list_mc->display();
}

QVariantMap GameDetailMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("frameCode"), frameCode);
    f.insert(QStringLiteral("votableFlg"), votableFlg);
    f.insert(QStringLiteral("userTurnCode"), userTurnCode);
    f.insert(QStringLiteral("confirmTurnCode"), confirmTurnCode);
    return f;
}
