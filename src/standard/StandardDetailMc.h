#pragma once
#include "core/Screen.h"

class StandardDetailMc : public Screen {
    Q_OBJECT
public:
    StandardDetailMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("standard_detail_mc")) {}
};
