#pragma once
#include "core/Screen.h"

class PlanFieldMc : public Screen {
    Q_OBJECT
public:
    PlanFieldMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("plan_field_mc")) {}
};
