#include "StandardDescriptionMc.h"
#include "StandardDetailMc.h"
#include "StandardRoom.h"
#include "board/BoardLayout.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/AnswerNumbers.h"
#include "core/Btn.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include <algorithm>

StandardDescriptionMc::StandardDescriptionMc(Application *app, StandardRoom *room, QObject *parent)
    : StandardScreen(app, room, parent, QStringLiteral("standard_description_mc")) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    board = new ShogiBoard(this, BoardLayout::WHICH_CODE_DESCRIPTION, ShogiBoard::Marker::Description,
                           ShogiBoard::Picture::Shogiban);
    for (const char *t : {"titleTxt", "descriptionTxt", "handTxt", "progressTxt"})
        setText(QLatin1String(t), QString());
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    btn_play_back_mc = addBtn("BtnPlayBackMc", [this] { playBack(); });
    btn_play_next_mc = addBtn("BtnPlayNextMc", [this] { playNext(); });
    bindKey(Qt::Key_Left, btn_play_back_mc);
    bindKey(Qt::Key_Right, btn_play_next_mc);
    btn_description_write_mc = addBtn("BtnDescriptionWriteMc", [this] { onWrite(); });
    // A move of the list is gone to as the step controls go.
    auto *moves = new MoveList(this);
    moves->onChoose = [this](int row) {
        if (row > maxProgress - 1)
            return;
        progress = row;
        displayProgress();
    };
}

bool StandardDescriptionMc::touchInput() const {
    return app->platform().touchInput;
}

void StandardDescriptionMc::display(int id) {
    Screen::display();
    progress = 0;
    maxProgress = 1;
    standardTypeId = id;
    listData.clear();
    for (const char *t : {"titleTxt", "descriptionTxt", "handTxt", "progressTxt"})
        setText(QLatin1String(t), QString());
    exeButton();
    moveList()->setLineOf(listData, 0);
    moveList()->setCurrent(0);
    moveList()->setFacts({});
    if (app->standardDescription.contains(id))
        tell();
    else
        room->messages.standardDescription(id);
    emit changed();
}

void StandardDescriptionMc::tell() {
    const auto it = app->standardDescription.constFind(standardTypeId);
    if (!displayFlg || it == app->standardDescription.constEnd())
        return;
    progress = 0;
    listData = it->list;
    // Never beyond the entries the record holds, nor below the first.
    maxProgress = AnswerNumbers::bounded(it->fields, QStringLiteral("maxProgress"), 0, int(listData.size()) - 1,
                                         AnswerNumbers::OutOfRange::Clamp)
                      .value_or(0);
    setText(QStringLiteral("titleTxt"), it->fields.value(QStringLiteral("title")));
    displayProgress();
}

void StandardDescriptionMc::displayProgress() {
    exeCsv();
    exeDescription();
    exeButton();
    moveList()->setLineOf(listData, maxProgress);
    moveList()->setCurrent(progress);
    moveList()->setFacts({text(QStringLiteral("titleTxt")), text(QStringLiteral("progressTxt"))});
    emit changed();
}

void StandardDescriptionMc::exeCsv() {
    const Record e = entry();
    const QString csv = e.value(QStringLiteral("csv"));
    if (csv.isEmpty())
        return;
    board->placeKoma(csv, BoardLayout::WHICH_CODE_DESCRIPTION);
    if (progress > 0)
        board->selection_mc->place(e.value(QStringLiteral("handCode")));
    else
        board->selection_mc->unPlace();
}

void StandardDescriptionMc::exeDescription() {
    const Record e = entry();
    // An entry with neither position nor explanation leaves the screen as it was, board and
    // texts together. A move drawn without an explanation still shows its own number and move,
    // never the previous move's beside the new position.
    if (!e.contains(QStringLiteral("description")) && e.value(QStringLiteral("csv")).isEmpty())
        return;
    setText(QStringLiteral("descriptionTxt"), e.value(QStringLiteral("description")));
    setText(QStringLiteral("handTxt"), e.value(QStringLiteral("handStr")));
    setText(QStringLiteral("progressTxt"), QStringLiteral("第 %1 手目").arg(progress));
}

void StandardDescriptionMc::exeButton() {
    if (progress < maxProgress - 1)
        btn_play_next_mc->abled();
    else
        btn_play_next_mc->disabled();
    if (progress >= 1)
        btn_play_back_mc->abled();
    else
        btn_play_back_mc->disabled();
}

void StandardDescriptionMc::playNext() {
    if (progress >= maxProgress - 1)
        return;
    ++progress;
    displayProgress();
}

void StandardDescriptionMc::playBack() {
    if (progress < 1)
        return;
    --progress;
    displayProgress();
}

void StandardDescriptionMc::onWrite() {
    app->comments().openStandardCommentPop(standardTypeId, progress, QString());
}

void StandardDescriptionMc::miniBack() {
    const int id = standardTypeId;
    unDisplay();
    room->standard_detail_mc->display(id);
}

QVariantMap StandardDescriptionMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("standardTypeId"), standardTypeId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("maxProgress"), maxProgress);
    return f;
}
