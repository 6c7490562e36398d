#pragma once
#include "core/Screen.h"

class StandardListMc : public AppScreen {
    Q_OBJECT
public:
    StandardListMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("standard_list_mc")) {}
};
