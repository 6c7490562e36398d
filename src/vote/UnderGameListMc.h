#pragma once
#include "core/Screen.h"

class UnderGameListMc : public Screen {
    Q_OBJECT
public:
    UnderGameListMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("under_game_list_mc")) {}
};
