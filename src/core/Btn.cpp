#include "Btn.h"
#include "ZavoniConst.h"
#include "platform/Time.h"

Btn::Btn(QObject *parent, const QString &memberName, const ControlRow &row, FrameTicker *ticker)
    : Clip(parent, memberName), row_(row), ticker_(ticker) {
    switch (row_.guard) {
    case Guard::Able:
        flag_ = row_.initiallyAble;
        break;
    case Guard::Flg:
    case Guard::DisplayFlg:
    case Guard::Inverse:
    case Guard::Enabled:
        flag_ = false;
        break;
    default:
        flag_ = true;
    }
    if (row_.press == Press::Inner)
        anima_ = new Clip(this, QStringLiteral("anima_mc"));
    if (row_.guard == Guard::Able && !flag_)
        gotoState(2);
}

bool Btn::allowed() const {
    switch (row_.guard) {
    case Guard::None:
        return true;
    case Guard::Inverse:
        return !flag_;
    case Guard::Owner:
        return !ownerGuard_ || ownerGuard_();
    default:
        return flag_;
    }
}

bool Btn::press() {
    if (!reachable() || !allowed())
        return false;
    animate();
    emit acted();
    if (op_)
        op_();
    return true;
}

void Btn::animate() {
    switch (row_.press) {
    case Press::None:
        return;
    case Press::State2:
        gotoState(2);
        break;
    case Press::State3:
        gotoState(3);
        break;
    case Press::Inner:
        anima_->gotoState(2);
        break;
    }
    framesLeft_ = PRESS_FRAMES;
    if (ticker_ && !frameConn_)
        frameConn_ = connect(ticker_, &FrameTicker::frame, this, &Btn::onFrame);
}

void Btn::onFrame() {
    if (--framesLeft_ > 0)
        return;
    disconnect(frameConn_);
    frameConn_ = {};
    if (row_.press == Press::Inner)
        anima_->gotoState(1);
    else if (state() == 2 || state() == 3)
        // A control disabled while its press played shows its disabled picture.
        gotoState(allowed() || row_.guard == Guard::None ? 1 : 2);
}

void Btn::abled() {
    flag_ = true;
    gotoState(1);
}

void Btn::disabled() {
    flag_ = false;
    gotoState(2);
}

void Btn::complete() {
    flag_ = true;
    gotoState(2);
}

void Btn::hideOffStage() {
    if (x() > ZavoniConst::OFF_STAGE_X / 2)
        homePos_ = pos();
    setPos({ZavoniConst::OFF_STAGE_X, pos().y()});
}

void Btn::showAt(QPointF p) {
    homePos_ = p;
    setPos(p);
}

QVariantMap Btn::fields() const {
    switch (row_.guard) {
    case Guard::Able:
        return {{QStringLiteral("ableFlg"), flag_}};
    case Guard::Flg:
    case Guard::Inverse:
    case Guard::Enabled:
        return {{QStringLiteral("flg"), flag_}};
    case Guard::DisplayFlg:
        return {{QStringLiteral("displayFlg"), flag_}};
    default:
        return {};
    }
}

void BtnCommentDeleteMc::display(const QString &mineFlg, const QString &commentId) {
    if (mineFlg == QLatin1String(ZavoniConst::FLG_ON) && commentId != QLatin1String(ZavoniConst::TMP_COMMENT_ID))
        abled();
    else
        disabled();
}

void Btn::pageEnds(Btn *back, Btn *next, int page, int pagemax) {
    back->abled();
    next->abled();
    if (page <= 1)
        back->disabled();
    if (page >= pagemax)
        next->disabled();
}
