#pragma once
#include "core/Screen.h"

class WaitMc : public Screen {
    Q_OBJECT
public:
    WaitMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("wait_mc")) {}
};
