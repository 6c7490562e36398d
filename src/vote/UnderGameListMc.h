#pragma once
#include "core/Screen.h"

class UnderGameListMc : public AppScreen {
    Q_OBJECT
public:
    UnderGameListMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("under_game_list_mc")) {}
};
