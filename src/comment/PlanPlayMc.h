#pragma once
#include "CommentScreen.h"
#include "board/MoveList.h"

#include "core/Btn.h"

class ShogiBoard;

// The playback of a plan inside the comment detail: the plan's positions from the cache,
// stepped through from the first.
class PlanPlayMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment detail")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int progress MEMBER progress NOTIFY changed FINAL)
    Q_PROPERTY(int maxProgress MEMBER maxProgress NOTIFY changed FINAL)
    Q_PROPERTY(MoveList *moveList READ moveList CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_back_mc MEMBER btn_play_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_next_mc MEMBER btn_play_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
public:
    PlanPlayMc(Application *app, CommentRoom *room, QObject *parent);

    QString planId;
    int progress = 1;
    int maxProgress = 1;

    using Screen::display;
    // Opens at entry 1 of the cached plan.
    void display(const QString &planId);
    void playNext();
    void playBack();
    void miniBack() { unDisplay(); }

    ShogiBoard *board() const { return board_; }
    MoveList *moveList() const { return moveList_; }
    Btn *btn_play_back_mc;
    Btn *btn_play_next_mc;
    Btn *btn_back_mini_mc;

    bool touchInput() const;
    QVariantMap fields() const override;

private:
    void draw();

    ShogiBoard *board_;
    MoveList *moveList_;
    Record data_;
};
