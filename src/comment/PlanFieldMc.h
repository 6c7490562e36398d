#pragma once
#include "core/Screen.h"

class PlanFieldMc : public AppScreen {
    Q_OBJECT
public:
    PlanFieldMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("plan_field_mc")) {}
};
