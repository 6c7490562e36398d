#include "PlanFieldMc.h"
#include "CommentMessages.h"
#include "CommentPopMc.h"
#include "CommentRoom.h"
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

namespace {
const QString HAND_CODE = QStringLiteral("handCode");
const QString CSV = QStringLiteral("csv");

int otherSide(int turnCode) {
    return turnCode == ZavoniConst::TURN_CODE_SENTE ? ZavoniConst::TURN_CODE_GOTE : ZavoniConst::TURN_CODE_SENTE;
}
} // namespace

PlanFieldMc::PlanFieldMc(Application *app, CommentRoom *room, QObject *parent)
    : CommentScreen(app, room, parent, QStringLiteral("plan_field_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ = new ShogiBoard(this, BoardLayout::WHICH_CODE_PLANIN, ShogiBoard::Marker::Regist,
                            ShogiBoard::Picture::Shogiban, QStringLiteral("gmxTxt"));
    input_ = new MoveInput(
        *board_, MoveInput::TapMapping::Play,
        [app](QObject *owner, const QString &name, const QString &cls) { return app->makeBtn(owner, name, cls); });
    input_->onProgressDecide = [this] { progressDecide(); };
    // A row before the last goes back there as the take-back control does, one move at a time
    // (the later moves are taken back); not while a promotion is asked or the pop-up is up.
    moveList_ = new MoveList(this);
    moveList_->onChoose = [this](int row) {
        if (pending() || comment_pop_mc->displayFlg)
            return;
        while (progress > row) {
            const int before = progress;
            playBack();
            if (progress == before)
                break;
        }
    };
    // No piece answers while the pop-up lies over the board or the plan is full.
    input_->komaClickGuard = [this] {
        return !comment_pop_mc->displayFlg && progress < ZavoniConst::PLAN_MAX_PROGRESS;
    };
    teban_mc = new Clip(this, QStringLiteral("teban_mc"));
    btn_play_back_mc = addBtn("BtnPlayBackMc", [this] { playBack(); });
    btn_write_mc = addBtn("BtnWriteMc", [this] { onWrite(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    // The composer steps back only: a move forward is a move entered on the board.
    bindKey(Qt::Key_Left, btn_play_back_mc);
    comment_pop_mc = new CommentPopForPlanMc(app, room, this);
}

PlanFieldMc::~PlanFieldMc() {
    // The controller points into the board; it goes first.
    delete input_;
}

Clip *PlanFieldMc::commentPop() const {
    return comment_pop_mc;
}

bool PlanFieldMc::touchInput() const {
    return app->platform().touchInput;
}

bool PlanFieldMc::pending() const {
    return input_->nari_alert_mc->isDisplayed();
}

void PlanFieldMc::setTurn(int turnCode) {
    userTurnCode = turnCode;
    input_->userTurnCode = turnCode;
    teban_mc->gotoState(turnCode == ZavoniConst::TURN_CODE_GOTE ? Gote : Sente);
}

void PlanFieldMc::display(const QString &id, const QString &handCode) {
    const auto it = app->gameDetailData.constFind(id);
    if (it == app->gameDetailData.constEnd())
        return;
    comment_pop_mc->unDisplay();
    Screen::display();
    gameTypeId = id;
    firstCsv = csv = it->value(CSV);
    firstHandCode = handCode;
    planTurnCode = ZavoniUtil::toInt(it->value(QStringLiteral("turnCode"))) == ZavoniConst::TURN_CODE_GOTE
                       ? ZavoniConst::TURN_CODE_GOTE
                       : ZavoniConst::TURN_CODE_SENTE;
    progress = 0;
    app->planPlayRegist.clear();
    input_->formatKomaAction(ZavoniUtil::toInt(id), planTurnCode);
    setTurn(planTurnCode);
    board_->placeKoma(csv, BoardLayout::WHICH_CODE_PLANIN);
    // The ad strip stays as the game detail left it: nothing of the composer lies under it.
    drawCurrent();
}

void PlanFieldMc::unDisplay() {
    comment_pop_mc->unDisplay();
    input_->nari_alert_mc->unDisplay();
    input_->displayFlg = false;
    Screen::unDisplay();
}

void PlanFieldMc::drawCurrent() {
    board_->selection_mc->lockFlg = false;
    board_->selection_mc->unPlace();
    board_->selection_mc->place(progress == 0 ? firstHandCode
                                              : app->planPlayRegist.rows.value(progress).value(HAND_CODE));
    drawMoves();
    emit changed();
}

void PlanFieldMc::drawMoves() {
    QStringList codes;
    for (int k = 1; k <= progress; ++k)
        codes << app->planPlayRegist.rows.value(k).value(HAND_CODE);
    moveList_->setLine(firstCsv, codes, planTurnCode);
    moveList_->setCurrent(progress);
    moveList_->setFacts(
        {QStringLiteral("作戦 %1 / %2 手").arg(progress).arg(ZavoniConst::PLAN_MAX_PROGRESS),
         userTurnCode == ZavoniConst::TURN_CODE_GOTE ? QStringLiteral("△ 後手番") : QStringLiteral("▲ 先手番")});
}

void PlanFieldMc::progressDecide() {
    if (progress >= ZavoniConst::PLAN_MAX_PROGRESS)
        return;
    const QString code = input_->progressXyxyn;
    const QString next = ZavoniUtil::getCsv(csv, code, userTurnCode);
    ++progress;
    app->planPlayRegist.rows.insert(progress, {{HAND_CODE, code}, {CSV, next}});
    // The board shows the move already.
    csv = next;
    input_->restartInput();
    setTurn(otherSide(userTurnCode));
    drawMoves();
    emit changed();
    if (progress >= ZavoniConst::PLAN_MAX_PROGRESS)
        onWrite();
}

void PlanFieldMc::playBack() {
    if (comment_pop_mc->displayFlg)
        return;
    if (pending()) {
        // The move on the board was never recorded: the position before it comes back.
        board_->placeKoma(csv);
        input_->restartInput();
        drawCurrent();
        return;
    }
    if (progress <= 0)
        return;
    app->planPlayRegist.rows.remove(progress);
    --progress;
    csv = progress == 0 ? firstCsv : app->planPlayRegist.rows.value(progress).value(CSV);
    setTurn(otherSide(userTurnCode));
    board_->placeKoma(csv);
    input_->restartInput();
    drawCurrent();
}

void PlanFieldMc::onWrite() {
    // A move waiting for its promotion answer is not part of the plan yet.
    if (pending() || comment_pop_mc->displayFlg)
        return;
    QStringList codes;
    for (int k = 1; k <= progress; ++k)
        codes << app->planPlayRegist.rows.value(k).value(HAND_CODE);
    room->messages.planDecide(firstCsv, planTurnCode, ZavoniUtil::getAnswerCsvByData(codes, progress));
}

void PlanFieldMc::tellPlanDecide(const QString &str, const QString &answerCsv) {
    if (!displayFlg)
        return;
    // A piece picked up before the pop-up opened is put down: the board is covered.
    if (input_->selectionFlg) {
        input_->selectionBack();
        drawCurrent();
    }
    comment_pop_mc->displayForPlan(gameTypeId, QStringLiteral("  ") + str, firstCsv, answerCsv);
}

void PlanFieldMc::miniBack() {
    unDisplay();
}

QVariantMap PlanFieldMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("userTurnCode"), userTurnCode);
    f.insert(QStringLiteral("planTurnCode"), planTurnCode);
    return f;
}
