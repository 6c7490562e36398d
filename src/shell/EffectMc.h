#pragma once
#include "core/Screen.h"

// The overlay of short notices. Its numbered state is the code shown (1: nothing).
class EffectMc : public Screen {
    Q_OBJECT
public:
    EffectMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("effect_mc")) { setShown(true); }
    int code() const { return state(); }
    void setCode(int c) { gotoState(c); }
};
