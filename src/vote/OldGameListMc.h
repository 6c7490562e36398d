#pragma once
#include "core/Screen.h"

class OldGameListMc : public AppScreen {
    Q_OBJECT
public:
    OldGameListMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("old_game_list_mc")) {}
};
