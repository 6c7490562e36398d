#include "Screen.h"

#include <QVariant>

Screen::Screen(Zavoni *app, QObject *parent, const QString &memberName) : Clip(parent, memberName), app(app) {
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
