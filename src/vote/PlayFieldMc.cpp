#include "PlayFieldMc.h"
#include "GameDetailMc.h"
#include "VoteRoom.h"
#include "board/BoardLayout.h"
#include "board/ShogiBoard.h"
#include "board/Shogiban.h"
#include "core/Btn.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {
const QString CSV = QStringLiteral("csv");
const QString ACTION_CSV = QStringLiteral("actionCsv");
const QString MAX_PROGRESS = QStringLiteral("maxProgress");

// The record caches key a game by its number, so that "07" and "7" name one game.
QString recordKey(const QString &id) {
    return QString::number(ZavoniUtil::toInt(id));
}
} // namespace

PlayFieldMc::PlayFieldMc(Application *app, VoteRoom *room, QObject *parent)
    : VoteScreen(app, room, parent, QStringLiteral("play_field_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ =
        new ShogiBoard(this, BoardLayout::WHICH_CODE_PLAY, ShogiBoard::Marker::Regist, ShogiBoard::Picture::Display);
    // A tap on the board picture jumps to the last move.
    board_->shogiban_mc->onTap = [this](qreal, qreal) { playFinish(); };
    btn_play_first_mc = addBtn("BtnPlayFirstMc", [this] { playFirst(); });
    btn_play_back_mc = addBtn("BtnPlayBackMc", [this] { playBack(); });
    btn_play_next_mc = addBtn("BtnPlayNextMc", [this] { playNext(); });
    btn_play_finish_mc = addBtn("BtnPlayFinishMc", [this] { playFinish(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    loading_mc = new Clip(this, QStringLiteral("loading_mc"));
    loading_mc->gotoState(Hidden);
}

bool PlayFieldMc::touchInput() const {
    return app->platform().touchInput;
}

void PlayFieldMc::display(const QString &id) {
    const QString g = recordKey(id);
    gameTypeId = g;
    progress = 0;
    maxProgress = 0;
    Screen::display();
    setText(QStringLiteral("titleTxt"), app->gameDetailData.value(id).value(QStringLiteral("title")));
    setText(QStringLiteral("gameTypeIdTxt"), id);
    // Nothing of another game stays on the board while this one's record is out.
    for (KomaMc *k : board_->komas())
        k->setShown(false);
    board_->selection_mc->unPlace();
    board_->mochigomaFormat();
    board_->tellMochigoma();
    for (Btn *b : {btn_play_first_mc, btn_play_back_mc, btn_play_next_mc, btn_play_finish_mc})
        b->disabled();
    if (!app->kifuData.contains(g))
        room->messages.kifu(g);
    else
        open(g);
    app->displayAd();
}

void PlayFieldMc::open(const QString &gid) {
    if (app->kifuPlayData.contains(gid))
        tell(gid);
    else
        deploy(gid);
}

void PlayFieldMc::deploy(const QString &gid) {
    const auto it = app->kifuData.find(gid);
    if (it == app->kifuData.end())
        return;
    loading_mc->gotoState(Building);
    QString p = it->value(CSV);
    const QStringList moves = it->value(ACTION_CSV).split(u'_');
    Rows positions;
    positions.rows.insert(0, Record{{CSV, p}});
    for (int k = 1; k < moves.size(); ++k) {
        const int mover = k % 2 == 1 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
        // An empty element and "99999" leave the position as it is (getCsv sees to both).
        p = ZavoniUtil::getCsv(p, moves[k], mover);
        positions.rows.insert(k, Record{{CSV, p}});
    }
    app->kifuPlayData.insert(gid, positions);
    // An empty record has one element and no move: it still shows its first position only.
    it->insert(MAX_PROGRESS, QString::number(std::max<qsizetype>(0, moves.size() - 2)));
    loading_mc->gotoState(Hidden);
    if (showing(gid)) {
        tell(gid);
        app->displayAd();
    }
}

void PlayFieldMc::tell(const QString &gid) {
    maxProgress = ZavoniUtil::toInt(app->kifuData.value(gid).value(MAX_PROGRESS));
    progress = 0;
    drawProgress();
}

void PlayFieldMc::drawProgress() {
    const Rows &positions = app->kifuPlayData.value(gameTypeId);
    const auto it = positions.rows.constFind(progress);
    if (it == positions.rows.constEnd() || it->value(CSV).isEmpty())
        return;
    board_->placeKoma(it->value(CSV), BoardLayout::WHICH_CODE_PLAY);
    if (progress >= 1)
        board_->selection_mc->place(
            app->kifuData.value(gameTypeId).value(ACTION_CSV).section(u'_', progress, progress));
    else
        board_->selection_mc->unPlace();
    emit changed();
    const bool atFirst = progress <= 0;
    const bool atLast = progress >= maxProgress;
    for (Btn *b : {btn_play_first_mc, btn_play_back_mc})
        atFirst ? b->disabled() : b->abled();
    for (Btn *b : {btn_play_next_mc, btn_play_finish_mc})
        atLast ? b->disabled() : b->abled();
}

void PlayFieldMc::playFirst() {
    progress = 0;
    drawProgress();
}

void PlayFieldMc::playBack() {
    if (!app->kifuPlayData.value(gameTypeId).has(progress - 1))
        return;
    --progress;
    drawProgress();
}

void PlayFieldMc::playNext() {
    // The last entry is the position after the record's closing element: past maxProgress.
    if (progress >= maxProgress || !app->kifuPlayData.value(gameTypeId).has(progress + 1))
        return;
    ++progress;
    drawProgress();
}

void PlayFieldMc::playFinish() {
    if (!app->kifuPlayData.contains(gameTypeId))
        return;
    progress = maxProgress;
    drawProgress();
}

void PlayFieldMc::miniBack() {
    const QString id = text(QStringLiteral("gameTypeIdTxt"));
    unDisplay();
    room->game_detail_mc->display(id);
}

QVariantMap PlayFieldMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("maxProgress"), maxProgress);
    return f;
}
