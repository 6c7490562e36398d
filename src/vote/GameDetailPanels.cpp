#include "GameDetailPanels.h"
#include "GameDetailMc.h"
#include "VoteRoom.h"
#include "board/BoardLayout.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"

#include <QVariant>

namespace {
const QString SENTE_TEXT = QStringLiteral("先手をもちます。よろしいですか？");
const QString GOTE_TEXT = QStringLiteral("後手をもちます。よろしいですか？");
} // namespace

DesignNumberMc::DesignNumberMc(QObject *parent, const QString &memberName) : Clip(parent, memberName) {
    for (int i = 0; i < 4; ++i) {
        num[i] = new Clip(this, QStringLiteral("num%1").arg(i + 1));
        nums_.append(num[i]);
    }
    show(0);
}

void DesignNumberMc::show(int n) {
    const auto pictures = BoardLayout::getDesignNumberList(n);
    for (int i = 0; i < 4; ++i)
        num[i]->gotoState(pictures[i + 1]);
}

RemaindTimeMc::RemaindTimeMc(QObject *parent) : DesignNumberMc(parent, QStringLiteral("remaind_time_mc")) {}

void RemaindTimeMc::showMinutes(int minutes) {
    if (minutes > 0) {
        show(minutes);
        gotoState(Minutes);
    } else {
        gotoState(Overdue);
    }
}

DetailPanel::DetailPanel(Application *app, VoteRoom *room, GameDetailMc *detail, QObject *parent,
                         const QString &memberName)
    : VoteScreen(app, room, parent, memberName), detail(detail) {}

// ---- join confirmation ----------------------------------------------------------------

ParticipantConfirmMc::ParticipantConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail)
    : DetailPanel(app, room, detail, detail, QStringLiteral("participant_confirm_mc")) {
    setDisplayStates(0, Hidden);
    btn_yes_mc = addBtn("BtnYesMc", [this] { yes(); });
    btn_no_mc = addBtn("BtnNoMc", [this] { no(); });
    bindKey(Qt::Key_Escape, btn_no_mc);
}

void ParticipantConfirmMc::display(int side) {
    turnCode = side;
    setText(QStringLiteral("confirmTxt"), side == ZavoniConst::TURN_CODE_GOTE ? GOTE_TEXT : SENTE_TEXT);
    Screen::display();
    gotoState(side == ZavoniConst::TURN_CODE_GOTE ? Gote : Sente);
}

void ParticipantConfirmMc::yes() {
    if (requestFlg)
        return;
    requestFlg = true;
    room->messages.participant(turnCode, detail->gameTypeId);
}

QVariantMap ParticipantConfirmMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("turnCode"), turnCode);
    f.insert(QStringLiteral("requestFlg"), requestFlg);
    return f;
}

// ---- plan confirmation ----------------------------------------------------------------

AddPlanConfirmMc::AddPlanConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail)
    : DetailPanel(app, room, detail, detail, QStringLiteral("add_plan_confirm_mc")) {
    setDisplayStates(0, Hidden);
    btn_yes_mc = addBtn("BtnYesMc", [this] { yes(); });
    btn_no_mc = addBtn("BtnNoMc", [this] { unDisplay(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { unDisplay(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
    btn_coin_mc = addBtn("BtnCoinMc", [this] { this->app->onCoin(); });
    btn_big_coin_mc = addBtn("BtnBigCoinMc", [this] { this->app->onCoin(); });
}

void AddPlanConfirmMc::display(int look) {
    Screen::display();
    gotoState(look);
}

void AddPlanConfirmMc::yes() {
    // The notice that the coins do not suffice offers no way on to the composer.
    if (state() != UseCoins)
        return;
    detail->onYes();
}

// ---- give-up confirmation -------------------------------------------------------------

GiveupConfirmMc::GiveupConfirmMc(Application *app, VoteRoom *room, GameDetailMc *detail, QObject *parent)
    : DetailPanel(app, room, detail, parent, QStringLiteral("giveup_confirm_mc")) {
    setDisplayStates(Open, Closed);
    btn_yes_mc = addBtn("BtnYesMc", [this] { yes(); });
    btn_no_mc = addBtn("BtnNoMc", [this] { no(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { onClose(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
}

void GiveupConfirmMc::yes() {
    if (requestFlg)
        return;
    requestFlg = true;
    detail->game_setting_mc->onGiveupYes();
}

QVariantMap GiveupConfirmMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("requestFlg"), requestFlg);
    return f;
}

// ---- settings -------------------------------------------------------------------------

GameSettingMc::GameSettingMc(Application *app, VoteRoom *room, GameDetailMc *detail)
    : DetailPanel(app, room, detail, detail, QStringLiteral("game_setting_mc")) {
    setDisplayStates(Open, Closed);
    btn_game_play_mc = addBtn("BtnGamePlayMc", [this] { gamePlay(); });
    btn_reload_mc = addBtn("BtnReloadMc", [this] { detailReload(); });
    btn_twitter_middle_mc = addBtn("BtnTwitterMiddleMc", [this] { onTweet(); });
    btn_giveup_mc = addBtn("BtnGiveupMc", [this] { onGiveup(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
    giveup_confirm_mc = new GiveupConfirmMc(app, room, detail, this);
}

void GameSettingMc::unDisplay() {
    giveup_confirm_mc->unDisplay();
    Screen::unDisplay();
}

void GameSettingMc::detailReload() {
    detail->detailReload();
    unDisplay();
}

void GameSettingMc::gamePlay() {
    detail->gamePlay();
    unDisplay();
}

void GameSettingMc::onTweet() {
    detail->onTweet();
    unDisplay();
}

void GameSettingMc::onGiveup() {
    giveup_confirm_mc->display();
}

void GameSettingMc::onGiveupYes() {
    detail->onGiveupYes();
}

// ---- result ---------------------------------------------------------------------------

FinishGameDetailMc::FinishGameDetailMc(Application *app, VoteRoom *room, GameDetailMc *detail)
    : DetailPanel(app, room, detail, detail, QStringLiteral("finish_game_detail_mc")) {
    setDisplayStates(Open, Closed);
    result_mc = new Clip(this, QStringLiteral("result_mc"));
    result_mc->gotoState(Blank);
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
}

void FinishGameDetailMc::display(const QString &id) {
    gameTypeId = id;
    Screen::display();
    result_mc->gotoState(Blank);
    const auto it = room->data->finishGameDetailData.constFind(id);
    if (it == room->data->finishGameDetailData.constEnd())
        room->messages.finishGameDetail(id);
    else
        tell(*it);
}

void FinishGameDetailMc::tell(const Record &r) {
    result_mc->gotoState(resultPicture(r.value(QStringLiteral("resultCode"))));
    setText(QStringLiteral("voteCountTxt"), r.value(QStringLiteral("voteCount")));
    setText(QStringLiteral("tellCountTxt"), r.value(QStringLiteral("tellCount")));
    setText(QStringLiteral("getRateTxt"), r.value(QStringLiteral("getRate")));
    setText(QStringLiteral("commentTxt"), r.value(QStringLiteral("comment")));
    setText(QStringLiteral("mvpTxt"), r.value(QStringLiteral("mvpUserName")));
    setText(QStringLiteral("firstTxt"), r.value(QStringLiteral("firstUserName")));
}

int FinishGameDetailMc::resultPicture(const QString &resultCode) {
    bool ok = false;
    const int code = resultCode.toInt(&ok);
    if (!ok || code < 0 || code > Result3 - 1)
        return Blank;
    return code + 1;
}

QVariantMap FinishGameDetailMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    return f;
}
