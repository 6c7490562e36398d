#pragma once
#include "core/Screen.h"

class StandardListMc : public Screen {
    Q_OBJECT
public:
    StandardListMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("standard_list_mc")) {}
};
