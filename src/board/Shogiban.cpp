#include "Shogiban.h"

void ShogibanBaseMc::setFrame(qreal ox, qreal oy, qreal sx, qreal sy) {
    ox_ = ox;
    oy_ = oy;
    sx_ = sx;
    sy_ = sy;
    emit changed();
}

bool ShogibanBaseMc::tap(qreal x, qreal y) {
    if (!onTap)
        return false;
    onTap(x, y);
    return true;
}
