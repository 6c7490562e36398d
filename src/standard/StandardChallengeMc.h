#pragma once
#include "core/Screen.h"

class StandardChallengeMc : public Screen {
    Q_OBJECT
public:
    StandardChallengeMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("standard_challenge_mc")) {}
};
