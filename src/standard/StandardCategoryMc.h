#pragma once
#include "core/Screen.h"

class StandardCategoryMc : public AppScreen {
    Q_OBJECT
public:
    StandardCategoryMc(Application *app, QObject *parent)
        : AppScreen(app, parent, QStringLiteral("standard_category_mc")) {}
};
