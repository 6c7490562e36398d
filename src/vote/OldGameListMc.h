#pragma once
#include "core/Screen.h"

class OldGameListMc : public Screen {
    Q_OBJECT
public:
    OldGameListMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("old_game_list_mc")) {}
};
