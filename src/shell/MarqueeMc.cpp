#include "MarqueeMc.h"
#include "Zavoni.h"
#include "platform/Time.h"

MarqueeMc::MarqueeMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("marquee_mc")) {
    displayFlg = true;
    setShown(true);
    setText(QStringLiteral("marqueeTxt"), QString());
    setX(START_X);
    if (FrameTicker *ticker = app->platform().frames)
        connect(ticker, &FrameTicker::frame, this, &MarqueeMc::step);
}

void MarqueeMc::step() {
    const qreal next = x() - DX;
    const qsizetype chars = marqueeTxt().toUcs4().size();
    setX(next < -qreal(chars * STRLEN) ? START_X : next);
}
