#pragma once
#include "core/Screen.h"

class ErrorStandardGameMc : public AppScreen {
    Q_OBJECT
public:
    ErrorStandardGameMc(Application *app, QObject *parent)
        : AppScreen(app, parent, QStringLiteral("error_standard_game_mc")) {}
};
