#pragma once
#include "ShellScreen.h"
#include "core/ZavoniConst.h"

#include <QMetaObject>

// The overlay of short notices. Its numbered state is the code shown (1: nothing), so a
// dump reads the notice directly. A notice plays from the moment its code is set; those
// that end by themselves go back to code 1 on their last display frame.
class EffectMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(int frame READ frame NOTIFY changed FINAL)
    Q_PROPERTY(int playFrames READ playFrames NOTIFY changed FINAL)
    // The move of the vote notice, once read (the text of effect_vote_main_mc).
    Q_PROPERTY(QString voteTxt READ voteTxt NOTIFY changed FINAL)
public:
    // The notices by what they say, for the view.
    enum Notice {
        NoNotice = ZavoniConst::EFFECT_NONE,
        LoggedIn = ZavoniConst::EFFECT_LOGIN,
        LoginBonus = ZavoniConst::EFFECT_LOGIN_BONUS,
        TimedOut = ZavoniConst::EFFECT_TIMEOUT,
        SessionError = ZavoniConst::EFFECT_ERROR_SESSION,
        ServerError = ZavoniConst::EFFECT_ERROR_SERVER,
        AccountChanged = ZavoniConst::EFFECT_CHANGE_ACOUNT,
        JoinedSente = ZavoniConst::EFFECT_PARTICIPANT_1,
        JoinedGote = ZavoniConst::EFFECT_PARTICIPANT_2,
        Voted = ZavoniConst::EFFECT_VOTE_MAIN,
        ClassUp = ZavoniConst::EFFECT_CLASS_UP,
        SpecialLoginBonus = ZavoniConst::EFFECT_LOGIN_BONUS2,
        CommentWritten = ZavoniConst::EFFECT_COMMENT_WRITE,
        CommentBlocked = ZavoniConst::EFFECT_COMMENT_BLOCK,
        CommentDeleted = ZavoniConst::EFFECT_COMMENT_DELETE,
        RecordSaved = ZavoniConst::EFFECT_SAVE,
        RecordNotSaved = ZavoniConst::EFFECT_ERROR_SAVE,
        GaveUp = ZavoniConst::EFFECT_GIVEUP,
        AllGaveUp = ZavoniConst::EFFECT_ALLGIVEUP,
        Unreachable = ZavoniConst::EFFECT_UNREACHABLE,
        TitleSaved = ZavoniConst::EFFECT_SAVE_TITLE,
    };
    Q_ENUM(Notice)

    EffectMc(Zavoni *app, QObject *parent);

    // The vote notice fills its text at this frame.
    static constexpr int VOTE_TEXT_FRAME = 15;
    // A notice that stays keeps its code until another is set; its view plays it for this
    // many frames (3 s) and then shows it no more.
    static constexpr int STAY_ANIMATION_FRAMES = 90;
    // Display frames until the notice ends by itself; 0 for a notice that stays.
    static int endFrames(int code);

    int code() const { return state(); }
    // Another code replaces the notice at once; the code already shown changes nothing.
    void setCode(int c);
    // The join notice of the side the user took.
    void exeUserTurn(int turnCode);
    // A tap on the notice: it has been read. One that ends by itself ends now; one that stays
    // keeps its code but is no longer shown, as when it has played.
    Q_INVOKABLE void dismiss();

    // Read by the vote notice at its 15th frame; callers set the code first.
    QString voteText;

    // Display frames the current notice has played, and the frames it plays in all.
    int frame() const { return frame_; }
    int playFrames() const {
        const int end = endFrames(code());
        return end > 0 ? end : STAY_ANIMATION_FRAMES;
    }
    // Whether the notice shown has played all its frames (only a notice that stays gets there).
    bool playedOut() const { return frame_ >= playFrames(); }
    Clip *effect_vote_main_mc;
    QString voteTxt() const;

    QVariantMap fields() const override;

private:
    void onFrame();

    int frame_ = 0;
    QMetaObject::Connection frameConn_;
};
