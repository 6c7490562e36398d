#pragma once
#include "core/Screen.h"

class StandardDescriptionMc : public Screen {
    Q_OBJECT
public:
    StandardDescriptionMc(Zavoni *app, QObject *parent)
        : Screen(app, parent, QStringLiteral("standard_description_mc")) {}
};
