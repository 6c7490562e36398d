#include "PlayFieldMc.h"
#include "GameDetailMc.h"
#include "VoteRoom.h"
#include "board/BoardLayout.h"
#include "board/ShogiBoard.h"
#include "board/Shogiban.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {
const QString CSV = QStringLiteral("csv");
const QString ACTION_CSV = QStringLiteral("actionCsv");
const QString MAX_PROGRESS = QStringLiteral("maxProgress");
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
    bindKey(Qt::Key_Left, btn_play_back_mc);
    bindKey(Qt::Key_Right, btn_play_next_mc);
    record_out_mc = new RecordOutMc(app, this, RecordOutMc::Place::Panel, [this] { return recordOut(); });
    btn_record_out_mc = addBtn("BtnRecordOutMc", [this] { record_out_mc->display(); });
    loading_mc = new Clip(this, QStringLiteral("loading_mc"));
    loading_mc->gotoState(Hidden);
    // A move of the list is gone to as the step controls go.
    moveList_ = new MoveList(this);
    moveList_->onChoose = [this](int row) {
        if (row > maxProgress || !this->room->data->kifuPlayData.value(gameTypeId).has(row))
            return;
        progress = row;
        drawProgress();
    };
}

RecordOutMc::Source PlayFieldMc::recordOut() const {
    const Record record = room->data->kifuData.value(gameTypeId);
    // Element 0 of the move list is no move, nor is an empty element. The no-move code ends a
    // game given up; inside the line it stands for nothing.
    const QStringList elements = record.value(ACTION_CSV).split(u'_');
    QStringList moves;
    for (qsizetype k = 1; k < elements.size(); ++k)
        if (!elements[k].isEmpty())
            moves << elements[k];
    for (qsizetype k = moves.size() - 2; k >= 0; --k)
        if (moves[k] == QLatin1String(ZavoniConst::XYXYN_FINISH))
            moves.removeAt(k);
    return {record.value(CSV), moves, titleTxt(), {}, {}};
}

bool PlayFieldMc::touchInput() const {
    return app->platform().touchInput;
}

void PlayFieldMc::display(const QString &id) {
    const QString g = VoteData::recordKey(id);
    gameTypeId = g;
    progress = 0;
    maxProgress = 0;
    record_out_mc->unDisplay();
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
    drawMoves();
    if (!room->data->kifuData.contains(g))
        room->messages.kifu(g);
    else
        open(g);
    app->displayAd();
}

void PlayFieldMc::open(const QString &gid) {
    if (room->data->kifuPlayData.contains(gid))
        tell(gid);
    else
        deploy(gid);
}

void PlayFieldMc::deploy(const QString &gid) {
    if (!room->data->kifuData.contains(gid))
        return;
    loading_mc->gotoState(Building);
    room->data->buildPositions(gid);
    loading_mc->gotoState(Hidden);
    if (showing(gid)) {
        tell(gid);
        app->displayAd();
    }
}

void PlayFieldMc::tell(const QString &gid) {
    maxProgress = ZavoniUtil::toInt(room->data->kifuData.value(gid).value(MAX_PROGRESS));
    progress = 0;
    drawProgress();
}

void PlayFieldMc::drawProgress() {
    const Rows &positions = room->data->kifuPlayData.value(gameTypeId);
    const auto it = positions.rows.constFind(progress);
    if (it == positions.rows.constEnd() || it->value(CSV).isEmpty())
        return;
    board_->placeKoma(it->value(CSV), BoardLayout::WHICH_CODE_PLAY);
    if (progress >= 1)
        board_->selection_mc->place(
            room->data->kifuData.value(gameTypeId).value(ACTION_CSV).section(u'_', progress, progress));
    else
        board_->selection_mc->unPlace();
    drawMoves();
    emit changed();
    const bool atFirst = progress <= 0;
    const bool atLast = progress >= maxProgress;
    for (Btn *b : {btn_play_first_mc, btn_play_back_mc})
        atFirst ? b->disabled() : b->abled();
    for (Btn *b : {btn_play_next_mc, btn_play_finish_mc})
        atLast ? b->disabled() : b->abled();
}

void PlayFieldMc::drawMoves() {
    const Record record = room->data->kifuData.value(gameTypeId);
    const QStringList codes = record.value(ACTION_CSV).split(u'_').mid(1, maxProgress);
    moveList_->setLine(record.value(CSV), maxProgress > 0 ? codes : QStringList(), ZavoniConst::TURN_CODE_SENTE);
    moveList_->setCurrent(progress);
    moveList_->setFacts(
        {titleTxt(), QStringLiteral("対局番号 ") + gameTypeIdTxt(),
         maxProgress > 0 ? QStringLiteral("%1 / %2 手目").arg(progress).arg(maxProgress) : MoveList::startText()});
}

void PlayFieldMc::playFirst() {
    progress = 0;
    drawProgress();
}

void PlayFieldMc::playBack() {
    if (!room->data->kifuPlayData.value(gameTypeId).has(progress - 1))
        return;
    --progress;
    drawProgress();
}

void PlayFieldMc::playNext() {
    // The last entry is the position after the record's closing element: past maxProgress.
    if (progress >= maxProgress || !room->data->kifuPlayData.value(gameTypeId).has(progress + 1))
        return;
    ++progress;
    drawProgress();
}

void PlayFieldMc::playFinish() {
    if (!room->data->kifuPlayData.contains(gameTypeId))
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
