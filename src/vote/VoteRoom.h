#pragma once
#include "VoteData.h"
#include "VoteMessages.h"

class Application;
class ConnectCommon;
class QObject;
class GameListMc;
class UnderGameListMc;
class OldGameListMc;
class GameDetailMc;
class VoteFieldMc;
class PlayFieldMc;

// The vote games: their data, their messages and their screens. The application object makes
// it once and keeps it for the whole run; the screens stand on `stage` in drawing order, and
// reach one another, the data and the messages through it. Answers flow one way: the messages
// write the data and signal, and the room passes each signal to the screen that draws it.
class VoteRoom {
public:
    VoteRoom(Application &app, ConnectCommon &net, QObject *stage);

    VoteData *data;
    VoteMessages messages;

    GameListMc *game_list_mc;
    UnderGameListMc *under_game_list_mc;
    OldGameListMc *old_game_list_mc;
    GameDetailMc *game_detail_mc;
    VoteFieldMc *vote_field_mc;
    PlayFieldMc *play_field_mc;

private:
    void listen(Application &app);
};
