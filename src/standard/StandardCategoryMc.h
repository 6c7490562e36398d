#pragma once
#include "core/Screen.h"

class StandardCategoryMc : public Screen {
    Q_OBJECT
public:
    StandardCategoryMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("standard_category_mc")) {}
};
