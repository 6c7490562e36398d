#include "VoteFieldMc.h"
#include "GameDetailMc.h"
#include "VoteRoom.h"
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

VoteFieldMc::VoteFieldMc(Application *app, VoteRoom *room, QObject *parent)
    : VoteScreen(app, room, parent, QStringLiteral("vote_field_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ =
        new ShogiBoard(this, BoardLayout::WHICH_CODE_VOTE, ShogiBoard::Marker::Vote, ShogiBoard::Picture::Shogiban);
    input_ = new MoveInput(
        *board_, MoveInput::TapMapping::Vote,
        [app](QObject *owner, const QString &name, const QString &cls) { return app->makeBtn(owner, name, cls); });
    input_->onProgressDecide = [this] { progressDecide(); };
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
}

VoteFieldMc::~VoteFieldMc() {
    // The controller points into the board; it goes first.
    delete input_;
}

bool VoteFieldMc::touchInput() const {
    return app->platform().touchInput;
}

void VoteFieldMc::display(const QString &id) {
    const auto it = app->gameDetailData.constFind(id);
    if (it == app->gameDetailData.constEnd())
        return;
    const Record &r = *it;
    ++opening_;
    gameTypeId = id;
    progressXyxyn.clear();
    decided_ = false;
    Screen::display();
    setText(QStringLiteral("titleTxt"), r.value(QStringLiteral("title")));
    setText(QStringLiteral("gameTypeIdTxt"), id);
    board_->placeKoma(r.value(QStringLiteral("csv")));
    board_->selection_mc->unPlace();
    board_->selection_mc->place(r.value(QStringLiteral("handCode")));
    board_->selection_mc->lockFlg = false;
    input_->formatKomaAction(ZavoniUtil::toInt(id), ZavoniUtil::toInt(r.value(QStringLiteral("turnCode"))));
    for (int i = 1; i <= 4; ++i)
        setText(QStringLiteral("candidateTxt%1").arg(i), r.value(QStringLiteral("candidate%1").arg(i)));
    app->unDisplayAd();
}

void VoteFieldMc::unDisplay() {
    input_->displayFlg = false;
    Screen::unDisplay();
}

void VoteFieldMc::progressDecide() {
    progressXyxyn = input_->progressXyxyn;
    decided_ = true;
    emit changed();
    board_->selection_mc->effect();
    const int opening = opening_;
    app->wait(400, [this, opening] { voteFieldProgressDecideWaitBack(opening); });
}

void VoteFieldMc::voteFieldProgressDecideWaitBack(int opening) {
    // Left (or opened again) during the pause: the move was never sent, so nothing goes out.
    if (opening != opening_ || !displayFlg)
        return;
    votedGameTypeId = gameTypeId;
    room->messages.vote(gameTypeId, progressXyxyn);
}

void VoteFieldMc::tell(const QString &voteText) {
    const QString id = votedGameTypeId.isEmpty() ? gameTypeId : votedGameTypeId;
    room->data->recordVote(id, voteText);
    // Draw only while the user is still on this game: the field, or its detail.
    const bool onField = displayFlg && gameTypeId == id;
    GameDetailMc *detail = room->game_detail_mc;
    const bool onDetail = detail->displayFlg && detail->gameTypeId == id;
    if (!onField && !onDetail)
        return;
    app->showEffect(ZavoniConst::EFFECT_VOTE_MAIN, voteText);
    if (displayFlg)
        unDisplay();
    detail->display(id);
}

void VoteFieldMc::miniBack() {
    const QString id = gameTypeId;
    unDisplay();
    room->game_detail_mc->display(id);
}

QStringList VoteFieldMc::candidateTxts() const {
    QStringList moves;
    for (int i = 1; i <= 4; ++i)
        moves.append(text(QStringLiteral("candidateTxt%1").arg(i)));
    return moves;
}

QVariantMap VoteFieldMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("progressXyxyn"), progressXyxyn);
    return f;
}
