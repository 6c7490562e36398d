#pragma once
#include "VoteScreen.h"

class GameListMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    GameListMc(Application *app, VoteRoom *room, QObject *parent)
        : VoteScreen(app, room, parent, QStringLiteral("game_list_mc")) {}

    int page = 1;
    int pagemax = 1;
    // Draws page `page` from the cache.
    void tell(int page);
};
