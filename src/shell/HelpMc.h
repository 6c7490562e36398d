#pragma once
#include "core/Screen.h"

class HelpMc : public Screen {
    Q_OBJECT
public:
    HelpMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("help_mc")) {}
};
