#pragma once
#include "VoteScreen.h"

class PlayFieldMc : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    PlayFieldMc(Application *app, VoteRoom *room, QObject *parent)
        : VoteScreen(app, room, parent, QStringLiteral("play_field_mc")) {}

    using Screen::display;
    // Opens the replay of game `gameTypeId`.
    void display(const QString &gameTypeId);

    // Builds every position of game `gid` from its cached record and shows its start.
    void deploy(const QString &gid);
};
