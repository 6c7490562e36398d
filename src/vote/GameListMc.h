#pragma once
#include "core/Screen.h"

class GameListMc : public Screen {
    Q_OBJECT
public:
    GameListMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("game_list_mc")) {}
};
