#pragma once
#include "core/Screen.h"

class StandardDescriptionMc : public AppScreen {
    Q_OBJECT
public:
    StandardDescriptionMc(Application *app, QObject *parent)
        : AppScreen(app, parent, QStringLiteral("standard_description_mc")) {}
};
