#pragma once
#include "VoteScreen.h"

class GameDetailMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    GameDetailMc(Application *app, VoteRoom *room, QObject *parent)
        : VoteScreen(app, room, parent, QStringLiteral("game_detail_mc")) {}
    QString gameTypeId;
    using Screen::display;
    void display(const QString &id) {
        gameTypeId = id;
        Screen::display();
    }

    // Draws game `id` at move `progress` from its cached record.
    void tell(const QString &id, int progress);
    // The user has joined side `userTurnCode`.
    void participant(int userTurnCode);
    // Draws the cached result of game `gid` on the result panel.
    void tellFinishGameDetail(const QString &gid);
};
