#include "Screen.h"

#include <QVariant>

Screen::Screen(QObject *parent, const QString &memberName) : Clip(parent, memberName) {
    setShown(false);
}

void Screen::display() {
    displayFlg = true;
    setShown(true);
    emit changed();
}

void Screen::unDisplay() {
    displayFlg = false;
    setShown(false);
    emit changed();
}

QVariantMap Screen::fields() const {
    return {{QStringLiteral("displayFlg"), displayFlg}};
}
