#pragma once
#include "core/Screen.h"

class GameDetailMc : public AppScreen {
    Q_OBJECT
public:
    GameDetailMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("game_detail_mc")) {}
    QString gameTypeId;
    using Screen::display;
    void display(const QString &id) {
        gameTypeId = id;
        Screen::display();
    }
};
