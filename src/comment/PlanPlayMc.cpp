#include "PlanPlayMc.h"
#include "board/BoardLayout.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include <algorithm>

PlanPlayMc::PlanPlayMc(Application *app, CommentRoom *room, QObject *parent)
    : CommentScreen(app, room, parent, QStringLiteral("plan_play_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ = new ShogiBoard(this, BoardLayout::WHICH_CODE_PLANPLAY, ShogiBoard::Marker::Regist,
                            ShogiBoard::Picture::ForGame);
    btn_play_back_mc = addBtn("BtnPlayBackMc", [this] { playBack(); });
    btn_play_next_mc = addBtn("BtnPlayNextMc", [this] { playNext(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    // Row 0 of the list is the plan's first position (entry 1); a row is gone to as the
    // step controls go.
    moveList_ = new MoveList(this);
    moveList_->onChoose = [this](int row) {
        if (row + 1 > maxProgress)
            return;
        progress = row + 1;
        draw();
    };
    bindKey(Qt::Key_Left, btn_play_back_mc);
    bindKey(Qt::Key_Right, btn_play_next_mc);
}

bool PlanPlayMc::touchInput() const {
    return app->platform().touchInput;
}

void PlanPlayMc::display(const QString &id) {
    planId = id;
    data_ = app->planPlay.value(id);
    Screen::display();
    progress = 1;
    // A plan holds at most fifteen moves after its first position; a larger count from
    // the server names entries that are not there.
    maxProgress = AnswerNumbers::bounded(data_, QStringLiteral("maxProgress"), 1, ZavoniConst::PLAN_MAX_PROGRESS + 1,
                                         AnswerNumbers::OutOfRange::Clamp)
                      .value_or(1);
    QStringList codes;
    for (int k = 2; k <= maxProgress; ++k)
        codes << data_.value(QStringLiteral("handCode%1").arg(k));
    moveList_->setLine(data_.value(QStringLiteral("csv1")), codes, 0);
    draw();
    app->displayAd();
}

void PlanPlayMc::draw() {
    const QString csv = data_.value(QStringLiteral("csv%1").arg(progress));
    if (!csv.isEmpty()) {
        board_->placeKoma(csv, BoardLayout::WHICH_CODE_PLANPLAY);
        board_->selection_mc->unPlace();
        if (progress > 1)
            board_->selection_mc->place(data_.value(QStringLiteral("handCode%1").arg(progress)));
    }
    progress < maxProgress ? btn_play_next_mc->abled() : btn_play_next_mc->disabled();
    progress > 1 ? btn_play_back_mc->abled() : btn_play_back_mc->disabled();
    moveList_->setCurrent(progress - 1);
    moveList_->setFacts({QStringLiteral("作戦の再生"),
                         progress <= 1 ? QStringLiteral("はじめの局面")
                                       : QStringLiteral("%1 / %2 手").arg(progress - 1).arg(maxProgress - 1)});
    emit changed();
}

void PlanPlayMc::playNext() {
    if (progress >= maxProgress)
        return;
    ++progress;
    draw();
}

void PlanPlayMc::playBack() {
    if (progress <= 1)
        return;
    --progress;
    draw();
}

QVariantMap PlanPlayMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("planId"), planId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("maxProgress"), maxProgress);
    return f;
}
