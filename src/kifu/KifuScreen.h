#pragma once
#include "core/Screen.h"

class KifuRoom;

// A screen of the personal records: it reaches the application through Application, and the
// other record screens and the record messages through its room.
class KifuScreen : public AppScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record room")
public:
    KifuScreen(Application *app, KifuRoom *room, QObject *parent, const QString &memberName)
        : AppScreen(app, parent, memberName), room(room) {}

protected:
    KifuRoom *room;
};
