#pragma once
#include "core/Screen.h"

// A former entry page of the standards area. It starts shown, `display` shows state 1 and
// `unDisplay` state 2; the window manager hides it and nothing shows it again.
class JosekiPageMc : public Screen {
    Q_OBJECT
public:
    JosekiPageMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("joseki_page_mc")) {
        // Shown from the start until the window manager hides it.
        displayFlg = true;
        setShown(true);
    }
    void display() override {
        Screen::display();
        gotoState(1);
    }
    void unDisplay() override {
        Screen::unDisplay();
        gotoState(2);
    }
};
