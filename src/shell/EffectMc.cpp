#include "EffectMc.h"
#include "Zavoni.h"
#include "core/ZavoniConst.h"

namespace {
const QString VOTE_TXT = QStringLiteral("voteTxt");
}

EffectMc::EffectMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("effect_mc")) {
    setShown(true);
    effect_vote_main_mc = new Clip(this, QStringLiteral("effect_vote_main_mc"));
    effect_vote_main_mc->setText(VOTE_TXT, QString());
    // The view reads the vote text through the overlay: a change of it is a change of the overlay.
    connect(effect_vote_main_mc, &Clip::changed, this, &Clip::changed);
}

QString EffectMc::voteTxt() const {
    return effect_vote_main_mc->text(VOTE_TXT);
}

int EffectMc::endFrames(int code) {
    switch (code) {
    case ZavoniConst::EFFECT_CHANGE_ACOUNT:
        return 31;
    case ZavoniConst::EFFECT_PARTICIPANT_2:
        return 41;
    case ZavoniConst::EFFECT_VOTE_MAIN:
        return 44;
    case ZavoniConst::EFFECT_LOGIN_BONUS2:
        return 39;
    case ZavoniConst::EFFECT_COMMENT_BLOCK:
        return 27;
    case ZavoniConst::EFFECT_ERROR_SAVE:
        return 36;
    case ZavoniConst::EFFECT_GIVEUP:
        return 32;
    case ZavoniConst::EFFECT_ALLGIVEUP:
        return 35;
    default:
        return 0;
    }
}

void EffectMc::setCode(int c) {
    // A code without a notice would leave the overlay blank and counting.
    if (c < ZavoniConst::EFFECT_NONE || c > ZavoniConst::EFFECT_SAVE_TITLE)
        return;
    // The code already shown goes on from where it is while it plays; once a notice that stays
    // has played out it is no longer seen, and the same code set again is a new notice.
    if (c == code() && !(c != ZavoniConst::EFFECT_NONE && playedOut()))
        return;
    frame_ = 0;
    if (c == ZavoniConst::EFFECT_VOTE_MAIN)
        // The text of an earlier vote must not show before this one's is read.
        effect_vote_main_mc->setText(VOTE_TXT, QString());
    // Every notice counts its frames for its animation; nothing is counted while none shows.
    const bool counts = c != ZavoniConst::EFFECT_NONE;
    if (counts && !frameConn_ && app->platform().frames)
        frameConn_ = connect(app->platform().frames, &FrameTicker::frame, this, &EffectMc::onFrame);
    else if (!counts && frameConn_) {
        disconnect(frameConn_);
        frameConn_ = {};
    }
    if (c == code())
        emit changed();
    else
        gotoState(c);
}

void EffectMc::dismiss() {
    if (code() == ZavoniConst::EFFECT_NONE)
        return;
    if (endFrames(code()) > 0) {
        setCode(ZavoniConst::EFFECT_NONE);
        return;
    }
    frame_ = STAY_ANIMATION_FRAMES;
    if (frameConn_) {
        disconnect(frameConn_);
        frameConn_ = {};
    }
    emit changed();
}

void EffectMc::exeUserTurn(int turnCode) {
    setCode(turnCode == ZavoniConst::TURN_CODE_SENTE ? ZavoniConst::EFFECT_PARTICIPANT_1
                                                     : ZavoniConst::EFFECT_PARTICIPANT_2);
}

void EffectMc::onFrame() {
    ++frame_;
    if (code() == ZavoniConst::EFFECT_VOTE_MAIN && frame_ == VOTE_TEXT_FRAME)
        effect_vote_main_mc->setText(VOTE_TXT, voteText);
    const int end = endFrames(code());
    if (end > 0 && frame_ >= end) {
        setCode(ZavoniConst::EFFECT_NONE);
        return;
    }
    if (end == 0 && frame_ >= STAY_ANIMATION_FRAMES) {
        // A notice that stays has played; nothing more to count.
        disconnect(frameConn_);
        frameConn_ = {};
    }
    emit changed();
}

QVariantMap EffectMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("voteText"), voteText);
    f.insert(QStringLiteral("frame"), frame_);
    return f;
}
