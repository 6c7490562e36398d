#pragma once
#include "core/Screen.h"

class ErrorStandardGameMc : public Screen {
    Q_OBJECT
public:
    ErrorStandardGameMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("error_standard_game_mc")) {}
};
