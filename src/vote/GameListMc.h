#pragma once
#include "core/Screen.h"

class GameListMc : public AppScreen {
    Q_OBJECT
public:
    GameListMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("game_list_mc")) {}
};
