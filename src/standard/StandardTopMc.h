#pragma once
#include "core/Screen.h"

class StandardTopMc : public AppScreen {
    Q_OBJECT
public:
    StandardTopMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("standard_top_mc")) {}
};
