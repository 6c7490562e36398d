#pragma once
#include "StandardScreen.h"
#include "board/MoveList.h"
#include "core/Btn.h"
#include "core/Record.h"
#include "core/RecordOut.h"
#include "platform/Time.h"

#include <array>
#include <memory>

class LivePoll;
class ShogiBoard;

// A count in four digit pictures (num1 the ones … num4 the thousands), without leading zeros.
class StandardCountMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a standard screen")
    // The four digit pictures, ones first.
    Q_PROPERTY(QQmlListProperty<Clip> nums READ nums CONSTANT FINAL)
public:
    StandardCountMc(QObject *parent, const QString &memberName);
    void show(int n);
    std::array<Clip *, 4> num{};
    QQmlListProperty<Clip> nums() {
        return QQmlListProperty<Clip>(
            this, &num, [](QQmlListProperty<Clip> *) -> qsizetype { return 4; },
            [](QQmlListProperty<Clip> *p, qsizetype i) {
                return (*static_cast<std::array<Clip *, 4> *>(p->data))[size_t(i)];
            });
    }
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
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_splash_mc MEMBER btn_splash_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_speed_up_mc MEMBER btn_speed_up_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_speed_down_mc MEMBER btn_speed_down_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_standard_challenge_mc MEMBER btn_standard_challenge_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_description_mc MEMBER btn_description_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_comment_mc MEMBER btn_comment_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_reload_mc MEMBER btn_reload_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_record_out_mc MEMBER btn_record_out_mc CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString idTxt READ idTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString descriptionTxt READ descriptionTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString progressTxt READ progressTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString handTxt READ handTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString speedTxt READ speedTxt NOTIFY changed FINAL)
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
    ~StandardDetailMc() override;

    using Screen::display;
    void display(int standardTypeId);
    void unDisplay() override;
    // Draws the cached record of the standard shown.
    void tell();
    // The comment count is asked for every 30 s while the detail is open: comments on a
    // standard come at the pace of people typing them, and half a minute keeps the count
    // fresh at 2 requests a minute per open detail.
    static constexpr int POLL_MS = 30000;
    // The count of the standard shown came: it is drawn from the cached record.
    void tellCommentCount();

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
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString idTxt() const { return text(QStringLiteral("idTxt")); }
    QString descriptionTxt() const { return text(QStringLiteral("descriptionTxt")); }
    QString progressTxt() const { return text(QStringLiteral("progressTxt")); }
    QString handTxt() const { return text(QStringLiteral("handTxt")); }
    QString speedTxt() const { return text(QStringLiteral("speedTxt")); }
    // Copy and save of the standard's moves.
    RecordOutMc *recordOutPanel() const { return record_out_mc; }
    RecordOutMc::Source recordOut() const;
    bool touchInput() const;
    MoveList *moveList() const { return moveList_; }
    QVariantMap fields() const override;

private:
    Btn *btn_back_mini_mc;
    Btn *btn_splash_mc;
    Btn *btn_speed_up_mc;
    Btn *btn_speed_down_mc;
    Btn *btn_standard_challenge_mc;
    Btn *btn_description_mc;
    Btn *btn_comment_mc;
    Btn *btn_reload_mc;
    Btn *btn_record_out_mc;
    // Shows move k of the standard's list (k ≥ 1): its number, its text, its position and
    // its destination.
    void showMove(int k);
    // A move chosen in the list: the automatic play stops there.
    void goToMove(int k);
    void splashNext();
    void stopSplash();
    void showSpeed();
    std::unique_ptr<LivePoll> poll_;
    void storeSpeed(int ms);
    QString hintFlag() const;

    Timers::Id splashTimer_ = 0;
    MoveList *moveList_;
    RecordOutMc *record_out_mc;
};
