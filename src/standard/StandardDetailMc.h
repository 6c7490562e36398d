#pragma once
#include "StandardScreen.h"
#include "board/MoveList.h"
#include "core/Record.h"
#include "core/RecordOut.h"
#include "platform/Time.h"

#include <array>

class ShogiBoard;

// A count in four digit pictures (num1 the ones … num4 the thousands), without leading zeros.
class StandardCountMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a standard screen")
public:
    StandardCountMc(QObject *parent, const QString &memberName);
    void show(int n);
    std::array<Clip *, 4> num{};
};

// One standard: its title, number, clear mark, explanation, comment count and start
// position, and the automatic play of its moves at the speed the device keeps. From here
// the user takes the challenge, reads the description or the comments.
class StandardDetailMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(Clip *clear_mark_mc MEMBER clear_mark_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *hint_mc MEMBER hint_mc CONSTANT FINAL)
    Q_PROPERTY(StandardCountMc *comment_count_mc MEMBER comment_count_mc CONSTANT FINAL)
    Q_PROPERTY(MoveList *moveList READ moveList CONSTANT FINAL)
    Q_PROPERTY(RecordOutMc *record_out_mc READ recordOutPanel CONSTANT FINAL)
public:
    // The screen's pictures: waiting for the record (the challenge control in its waiting
    // look), ready, and playing automatically.
    enum Look { Closed = 1, Waiting = 2, Ready = 3, Playing = 4 };
    Q_ENUM(Look)
    enum Mark { NoMark = 1, ClearMark = 2, PerfectMark = 3 };
    Q_ENUM(Mark)
    // The hint overlay: before the first automatic play, and after it.
    enum Hint { NoHint = 1, FirstHint = 2, SecondHint = 3 };
    Q_ENUM(Hint)

    // The option topic of the hint flag: "0" never played, "1" started, "2" played to the end.
    static constexpr const char *HINT_TOPIC = "standard0";

    StandardDetailMc(Application *app, StandardRoom *room, QObject *parent);

    using Screen::display;
    void display(int standardTypeId);
    void unDisplay() override;
    // Draws the cached record of the standard shown.
    void tell();

    // ---- operations of the controls ----
    void onSplash();
    void onSpeedUp();
    void onSpeedDown();
    void onChallenge();
    void onDescription();
    void comment();
    void detailReload();
    void miniBack();

    // The speed level shown for a step delay: 700 ms is 20, 200 ms 25, 2600 ms 1.
    static int speedLevel(int splashSpeed);
    // A delay the controls can reach (200 … 2600 in steps of 100), else the default.
    static int validSpeed(int splashSpeed);

    int standardTypeId = 0;
    bool readyFlg = false;
    bool splashFlg = false;
    int splashProgress = 0;
    QList<Record> splashData;

    ShogiBoard *board;
    Clip *clear_mark_mc;
    Clip *hint_mc;
    StandardCountMc *comment_count_mc;
    // Copy and save of the standard's moves.
    RecordOutMc *recordOutPanel() const { return record_out_mc; }
    RecordOutMc::Source recordOut() const;
    bool touchInput() const;
    MoveList *moveList() const { return moveList_; }
    QVariantMap fields() const override;

private:
    // Shows move k of the standard's list (k ≥ 1): its number, its text, its position and
    // its destination.
    void showMove(int k);
    // A move chosen in the list: the automatic play stops there.
    void goToMove(int k);
    void splashNext();
    void stopSplash();
    void showSpeed();
    void storeSpeed(int ms);
    QString hintFlag() const;

    Timers::Id splashTimer_ = 0;
    MoveList *moveList_;
    RecordOutMc *record_out_mc;
};
