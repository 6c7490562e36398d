#pragma once
#include "core/Screen.h"

class StandardChallengeMc : public AppScreen {
    Q_OBJECT
public:
    StandardChallengeMc(Application *app, QObject *parent)
        : AppScreen(app, parent, QStringLiteral("standard_challenge_mc")) {}
};
