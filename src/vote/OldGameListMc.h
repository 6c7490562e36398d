#pragma once
#include "GameListScreen.h"

// The finished games; each row carries the number of pages itself.
class OldGameListMc : public GameListScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    OldGameListMc(Application *app, VoteRoom *room, QObject *parent)
        : GameListScreen(app, room, parent, QStringLiteral("old_game_list_mc")) {}

protected:
    Rows &cache() override;
    bool mustFetch(int slot) override;
    void fetch(int page) override;
    int pagesOf(int slot) override;
};
