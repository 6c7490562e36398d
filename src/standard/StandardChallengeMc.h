#pragma once
#include "StandardChallengePanels.h"
#include "StandardScreen.h"

#include "core/Btn.h"
#include "core/Record.h"

#include <QUrl>

class MoveInput;
class ShogiBoard;
class ErrorStandardGameMc;

// The memory challenge: the user replays a standard's moves, sente's and gote's alike, on a
// board that takes moves. A move that differs from the standard's (promotion included) is a
// miss and is taken back; three misses end it, and entering every move clears it, perfectly
// when no miss was made. A clear is reported to the server, which keeps the user's mark.
class StandardChallengeMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int progress MEMBER progress NOTIFY changed FINAL)
    Q_PROPERTY(int moveCount READ moveCount NOTIFY changed FINAL)
    Q_PROPERTY(int missCount MEMBER missCount NOTIFY changed FINAL)
    Q_PROPERTY(int recording READ recording NOTIFY changed FINAL)
    Q_PROPERTY(Clip *turn_mc MEMBER turn_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *clear_mark_mc MEMBER clear_mark_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *miss_mc MEMBER miss_mc CONSTANT FINAL)
    Q_PROPERTY(StandardAnimeMc *start_anime_mc MEMBER start_anime_mc CONSTANT FINAL)
    Q_PROPERTY(StandardAnimeMc *miss_anime_mc MEMBER miss_anime_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(EffectClearMc *effect_clear_mc MEMBER effect_clear_mc CONSTANT FINAL)
    Q_PROPERTY(EffectPerfectMc *effect_perfect_mc MEMBER effect_perfect_mc CONSTANT FINAL)
    Q_PROPERTY(EffectGameoverMc *effect_gameover_mc MEMBER effect_gameover_mc CONSTANT FINAL)
    Q_PROPERTY(Screen *errorPanel READ errorPanel CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString standardTypeIdTxt READ standardTypeIdTxt NOTIFY changed FINAL)
public:
    // The side-to-move indicator.
    enum Turn { SenteToMove = 1, GoteToMove = 2 };
    Q_ENUM(Turn)
    // The clear mark.
    enum ClearMark { Cleared = 1, ClearedPerfectly = 2, NotCleared = 3 };
    Q_ENUM(ClearMark)
    // The miss indicator: no miss, then one, two and three misses.
    enum MissLook { NoMiss = 1, OneMiss = 3, TwoMisses = 4, ThreeMisses = 5 };
    Q_ENUM(MissLook)
    // Where the report of a clear stands, as the end panels tell it.
    enum Recording { NothingSent = 1, Sending = 2, Recorded = 3, NotRecorded = 4 };
    Q_ENUM(Recording)

    StandardChallengeMc(Application *app, StandardRoom *room, QObject *parent);
    ~StandardChallengeMc() override;

    int standardTypeId = 0;
    Record data;
    QList<Record> splashData;
    QStringList answerCsvList;
    int progress = 0;
    int missCount = 0;
    bool gameoverFlg = true;

    using Screen::display;
    // Opens the challenge on the cached detail record of the standard; without one it stays
    // closed.
    void display(int standardTypeId);
    void unDisplay() override;
    void miniBack();
    // The error panel's retry: the same clear once more, while the challenge is shown.
    void connectRetry();
    void tellProgress();
    void tellClearFlg(const QString &clearCode);
    void exeNext();
    void exeMiss();
    // The answer of standardClear: recorded, or refused (`error`).
    void tellClear(bool recorded);
    void onTweet(bool perfect);
    // The tweet page for a clear of the standard titled `title`.
    static QUrl tweetAddress(const QString &title, bool perfect);

    ShogiBoard *board() const { return board_; }
    MoveInput *input() const { return input_; }
    Screen *errorPanel() const;
    int moveCount() const { return int(answerCsvList.size()); }
    int recording() const { return recording_; }
    bool touchInput() const;
    QVariantMap fields() const override;

    Clip *turn_mc;
    Clip *clear_mark_mc;
    Clip *miss_mc;
    StandardAnimeMc *start_anime_mc;
    StandardAnimeMc *miss_anime_mc;
    Btn *btn_back_mini_mc;
    EffectClearMc *effect_clear_mc;
    EffectPerfectMc *effect_perfect_mc;
    EffectGameoverMc *effect_gameover_mc;
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString standardTypeIdTxt() const { return text(QStringLiteral("standardTypeIdTxt")); }

private:
    void progressDecide();
    void cleared();
    void sendClear();

    ShogiBoard *board_;
    MoveInput *input_;
    // The position before the move being entered: a miss puts it back.
    QString csvBeforeMove_;
    int recording_ = NothingSent;
    // The clear that went out last: its standard and the clear code its answer confirms.
    int sentStandardTypeId_ = 0;
    int sentMissCount_ = 0;
    int sentClearCode_ = 0;
};
