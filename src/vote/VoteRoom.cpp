#include "VoteRoom.h"
#include "GameDetailMc.h"
#include "GameListMc.h"
#include "OldGameListMc.h"
#include "PlayFieldMc.h"
#include "UnderGameListMc.h"
#include "VoteFieldMc.h"

VoteRoom::VoteRoom(Application &app, ConnectCommon &net, QObject *stage) : messages(app, net, *this) {
    game_list_mc = new GameListMc(&app, this, stage);
    under_game_list_mc = new UnderGameListMc(&app, this, stage);
    old_game_list_mc = new OldGameListMc(&app, this, stage);
    game_detail_mc = new GameDetailMc(&app, this, stage);
    vote_field_mc = new VoteFieldMc(&app, this, stage);
    play_field_mc = new PlayFieldMc(&app, this, stage);
}
