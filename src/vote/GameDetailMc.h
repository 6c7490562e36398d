#pragma once
#include "core/Screen.h"

class GameDetailMc : public Screen {
    Q_OBJECT
public:
    GameDetailMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("game_detail_mc")) {}
    QString gameTypeId;
    using Screen::display;
    void display(const QString &id) {
        gameTypeId = id;
        Screen::display();
    }
};
