#pragma once
#include "core/Screen.h"

class VoteRoom;

// A screen of the vote games: it reaches the application through Application, and the other
// vote screens and the vote messages through its room.
class VoteScreen : public AppScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
public:
    VoteScreen(Application *app, VoteRoom *room, QObject *parent, const QString &memberName)
        : AppScreen(app, parent, memberName), room(room) {}

protected:
    VoteRoom *room;
};
