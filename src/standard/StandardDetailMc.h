#pragma once
#include "core/Screen.h"

class StandardDetailMc : public AppScreen {
    Q_OBJECT
public:
    StandardDetailMc(Application *app, QObject *parent)
        : AppScreen(app, parent, QStringLiteral("standard_detail_mc")) {}
};
