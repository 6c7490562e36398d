#pragma once
#include "GameListScreen.h"

// The games the user has joined.
class UnderGameListMc : public GameListScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    UnderGameListMc(Application *app, VoteRoom *room, QObject *parent)
        : GameListScreen(app, room, parent, QStringLiteral("under_game_list_mc")) {}

protected:
    Rows &cache() override;
    bool mustFetch(int slot) override;
    void fetch(int page) override;
    int pagesOf(int slot) override;
};
