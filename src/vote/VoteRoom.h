#pragma once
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

// The vote games: their screens and their messages. The application object makes it once and
// keeps it for the whole run; the screens stand on `stage` in drawing order, and reach one
// another and the messages through it.
class VoteRoom {
public:
    VoteRoom(Application &app, ConnectCommon &net, QObject *stage);

    VoteMessages messages;

    GameListMc *game_list_mc;
    UnderGameListMc *under_game_list_mc;
    OldGameListMc *old_game_list_mc;
    GameDetailMc *game_detail_mc;
    VoteFieldMc *vote_field_mc;
    PlayFieldMc *play_field_mc;
};
