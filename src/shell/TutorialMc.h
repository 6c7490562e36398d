#pragma once
#include "core/Screen.h"

class TutorialMc : public Screen {
    Q_OBJECT
public:
    TutorialMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("tutorial_mc")) {}
    // Advances to the next page (the focus marker's control).
    void next() {}
};
