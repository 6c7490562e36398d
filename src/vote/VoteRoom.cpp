#include "VoteRoom.h"
#include "GameDetailMc.h"
#include "GameListMc.h"
#include "OldGameListMc.h"
#include "PlayFieldMc.h"
#include "UnderGameListMc.h"
#include "VoteFieldMc.h"
#include "core/Application.h"

namespace {
// The top-page rule, in one place: an answer that comes in after the top page has been shown
// has filled the data, and draws nothing.
template <typename Signal, typename Draw> void whenDrawn(Application &app, VoteData *data, Signal signal, Draw draw) {
    QObject::connect(data, signal, data, [&app, draw](auto... args) {
        if (!app.topDisplayFlg)
            draw(args...);
    });
}
} // namespace

VoteRoom::VoteRoom(Application &app, ConnectCommon &net, QObject *stage)
    : data(new VoteData(app, stage)), messages(app, net, *data) {
    game_list_mc = new GameListMc(&app, this, stage);
    under_game_list_mc = new UnderGameListMc(&app, this, stage);
    old_game_list_mc = new OldGameListMc(&app, this, stage);
    game_detail_mc = new GameDetailMc(&app, this, stage);
    vote_field_mc = new VoteFieldMc(&app, this, stage);
    play_field_mc = new PlayFieldMc(&app, this, stage);
    listen(app);
}

void VoteRoom::listen(Application &app) {
    // A list answer sets the number of pages even while it draws nothing.
    const auto list = [&](auto signal, GameListScreen *screen) {
        QObject::connect(data, signal, screen, [screen](int, int pages) { screen->paging->setPagemax(pages); });
        whenDrawn(app, data, signal, [screen](int page, int) { screen->tell(page); });
    };
    list(&VoteData::gameListStored, game_list_mc);
    list(&VoteData::underGameListStored, under_game_list_mc);
    list(&VoteData::oldGameListStored, old_game_list_mc);

    GameDetailMc *detail = game_detail_mc;
    whenDrawn(app, data, &VoteData::gameDetailStored,
              [detail](const QString &id, int progress) { detail->tell(id, progress); });
    QObject::connect(data, &VoteData::participantAnswered, detail, &GameDetailMc::participantAnswered);
    whenDrawn(app, data, &VoteData::participantStored,
              [detail](const QString &id, int side) { detail->participant(id, side); });
    whenDrawn(app, data, &VoteData::finishGameDetailStored,
              [detail](const QString &gid) { detail->tellFinishGameDetail(gid); });
    QObject::connect(data, &VoteData::giveupAnswered, detail, &GameDetailMc::giveupAnswered);
    // The counts are the open detail's own poll, which stops when it closes: they draw on it
    // whenever it still shows their game, the top page's hold notwithstanding.
    QObject::connect(data, &VoteData::gameCountsStored, detail, &GameDetailMc::tellCounts);
    // The give-up is the exception to the rule: its success closes the detail in any case.
    QObject::connect(data, &VoteData::giveupAccepted, detail, &GameDetailMc::gaveUp);

    VoteFieldMc *field = vote_field_mc;
    whenDrawn(app, data, &VoteData::voteAccepted, [field](const QString &voteText) { field->tell(voteText); });
    PlayFieldMc *play = play_field_mc;
    whenDrawn(app, data, &VoteData::kifuStored, [play](const QString &gid) { play->deploy(gid); });
}
