#pragma once
#include "core/Screen.h"

class MarqueeMc : public Screen {
    Q_OBJECT
public:
    MarqueeMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("marquee_mc")) {}
};
