#pragma once
#include "VoteScreen.h"
#include "core/RecordOut.h"

#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"

// The replay of a vote game's record: every position is built once from the record and
// kept for the whole run; stepping only draws a stored position.
class PlayFieldMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(ShogiBoard *board READ board CONSTANT FINAL)
    Q_PROPERTY(Clip *loading READ loading CONSTANT FINAL)
    Q_PROPERTY(int progress MEMBER progress NOTIFY changed FINAL)
    Q_PROPERTY(int maxProgress MEMBER maxProgress NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString gameTypeIdTxt READ gameTypeIdTxt NOTIFY changed FINAL)
    Q_PROPERTY(MoveList *moveList READ moveList CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_first_mc MEMBER btn_play_first_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_back_mc MEMBER btn_play_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_next_mc MEMBER btn_play_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_play_finish_mc MEMBER btn_play_finish_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(RecordOutMc *record_out_mc READ recordOutPanel CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_record_out_mc READ recordOutControl CONSTANT FINAL)
public:
    // The loading picture's looks.
    enum LoadingLook { Hidden = 1, Building = 2 };
    Q_ENUM(LoadingLook)

    PlayFieldMc(Application *app, VoteRoom *room, QObject *parent);

    // The game replayed, as the record caches key it (its number).
    QString gameTypeId;
    int progress = 0;
    int maxProgress = 0;

    using Screen::display;
    // Opens the replay of game `id` at its first position; asks for the record unless cached.
    void display(const QString &id);
    void open(const QString &gid);
    // Builds every position of game `gid` from its cached record and shows its start.
    void deploy(const QString &gid);
    void tell(const QString &gid);

    void playFirst();
    void playBack();
    void playNext();
    void playFinish();
    void miniBack();

    ShogiBoard *board() const { return board_; }
    MoveList *moveList() const { return moveList_; }
    Clip *loading() const { return loading_mc; }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString gameTypeIdTxt() const { return text(QStringLiteral("gameTypeIdTxt")); }
    Btn *btn_play_first_mc;
    Btn *btn_play_back_mc;
    Btn *btn_play_next_mc;
    Btn *btn_play_finish_mc;
    Btn *btn_back_mini_mc;
    Clip *loading_mc;
    // Copy and save of the game's whole record: the panel and the control that opens it.
    RecordOutMc *recordOutPanel() const { return record_out_mc; }
    Btn *recordOutControl() const { return btn_record_out_mc; }
    RecordOutMc::Source recordOut() const;

    bool touchInput() const;
    QVariantMap fields() const override;

private:
    void drawProgress();
    bool showing(const QString &gid) const { return displayFlg && gameTypeId == gid; }

    void drawMoves();

    ShogiBoard *board_;
    MoveList *moveList_;
    RecordOutMc *record_out_mc;
    Btn *btn_record_out_mc;
};
