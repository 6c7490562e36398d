#include "NariAlertMc.h"

NariAlertMc::NariAlertMc(QObject *parent, const MakeBtn &makeBtn) : Clip(parent, QStringLiteral("nari_alert_mc")) {
    btn_funari_mc = makeBtn(this, QStringLiteral("btn_funari_mc"), QStringLiteral("BtnFuNariMc"));
    btn_nari_mc = makeBtn(this, QStringLiteral("btn_nari_mc"), QStringLiteral("BtnNariMc"));
    setShown(false);
}

void NariAlertMc::display(int targetRank, double x0, double y0, double dx, double dy) {
    // Keep the target square in sight: the prompt covers the other half of the board.
    const bool lowTarget = targetRank >= 5;
    gotoState(lowTarget ? 1 : 2);
    width_ = 6 * dx;
    height_ = 2.4 * dy;
    const double cx = x0 - 4 * dx; // file 5
    const double cy = y0 + (lowTarget ? 2 : 6) * dy;
    setPos({cx, cy});
    btn_funari_mc->setPos({1.5 * dx, 0.35 * dy});
    btn_nari_mc->setPos({-1.5 * dx, 0.35 * dy});
    setShown(true);
    emit changed();
}

void NariAlertMc::unDisplay() {
    setShown(false);
}
