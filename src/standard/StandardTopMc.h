#pragma once
#include "core/Screen.h"

class StandardTopMc : public Screen {
    Q_OBJECT
public:
    StandardTopMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("standard_top_mc")) {}
};
