#pragma once
#include "CommentScreen.h"
#include "board/MoveList.h"

#include "core/Btn.h"

class CommentPopForPlanMc;
class MoveInput;
class ShogiBoard;

// The plan composer: up to fifteen moves from a vote game's position, both sides in turn,
// posted with a comment. The moves entered live in the application object's planPlayRegist,
// entry k holding move k and the position after it.
class PlanFieldMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int progress MEMBER progress NOTIFY changed FINAL)
    Q_PROPERTY(Clip *teban_mc MEMBER teban_mc CONSTANT FINAL)
    Q_PROPERTY(MoveList *moveList READ moveList CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_back_mc MEMBER btn_play_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_write_mc MEMBER btn_write_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *comment_pop_mc READ commentPop CONSTANT FINAL)
public:
    // The side-to-move indicator's looks.
    enum Teban { Sente = 1, Gote = 2 };
    Q_ENUM(Teban)

    PlanFieldMc(Application *app, CommentRoom *room, QObject *parent);
    ~PlanFieldMc() override;

    CommentPopForPlanMc *comment_pop_mc;

    QString gameTypeId;
    QString firstCsv;
    QString firstHandCode;
    int planTurnCode = 1;
    QString csv;
    int progress = 0;
    int userTurnCode = 1;

    // Opens over the game detail, which stays open beneath; `handCode` is the game's last move.
    using Screen::display;
    void display(const QString &gameTypeId, const QString &handCode);
    void unDisplay() override;
    // Takes the last move back; while the promotion prompt shows, drops the pending move.
    void playBack();
    // Sends the moves entered to be turned into the plan's text.
    void onWrite();
    // The server's text and move list of the composed plan: opens the pop-up for plans.
    void tellPlanDecide(const QString &str, const QString &answerCsv);
    void miniBack();

    ShogiBoard *board() const { return board_; }
    MoveList *moveList() const { return moveList_; }
    MoveInput *input() const { return input_; }
    Clip *commentPop() const;
    Clip *teban_mc;
    Btn *btn_play_back_mc;
    Btn *btn_write_mc;
    Btn *btn_back_mini_mc;

    bool touchInput() const;
    QVariantMap fields() const override;

private:
    void progressDecide();
    // The promotion prompt is up: a move is on the board that the plan does not hold yet.
    bool pending() const;
    // Draws `csv` with the marker on the last move entered (or the game's, before any).
    void drawCurrent();
    void setTurn(int turnCode);

    ShogiBoard *board_;
    MoveList *moveList_;
    void drawMoves();
    MoveInput *input_;
};
