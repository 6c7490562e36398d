#pragma once
#include "core/Screen.h"

class CoinGetMc : public Screen {
    Q_OBJECT
public:
    CoinGetMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("coin_get_mc")) {}
};
