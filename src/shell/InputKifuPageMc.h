#pragma once
#include "core/Screen.h"

// A former entry page of the records area; behaves as JosekiPageMc.
class InputKifuPageMc : public Screen {
    Q_OBJECT
public:
    InputKifuPageMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("input_kifu_page_mc")) {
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
