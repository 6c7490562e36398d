#pragma once
#include "core/Record.h"

#include <functional>

class Application;
class ConnectCommon;
class VoteData;

// The nine vote-game messages: each request sends through the common steps, and its handler
// (tell…) decodes the answer once into the vote room's data (or the user record and the
// shared caches) and signals there; the room passes the signal on to the screen that draws.
class VoteMessages {
public:
    VoteMessages(Application &app, ConnectCommon &net, VoteData &data) : app(app), net(net), data(data) {}

    void gameList(int page);
    void underGameList(int page);
    void oldGameList(int page);
    void gameDetail(const QString &gameTypeId);
    void participant(int turnCode, const QString &gameTypeId);
    void vote(const QString &gameTypeId, const QString &xyxyn);
    void finishGameDetail(const QString &gameTypeId);
    void giveup(const QString &gameTypeId);
    void kifu(const QString &gameTypeId);
    // The light poll of an open detail and the top page's count, quiet (no loading indicator,
    // no notices); `done` runs when the request is over.
    void gameCounts(const QString &gameTypeId, std::function<void()> done);
    void turnCount(std::function<void()> done);

    void tellGameList(const Record &answer);
    void tellUnderGameList(const Record &answer);
    void tellOldGameList(const Record &answer);
    void tellGameDetail(const Record &answer);
    void tellParticipant(const Record &answer);
    void tellVote(const Record &answer);
    void tellFinishGameDetail(const Record &answer);
    void tellGiveup(const Record &answer);
    void tellKifu(const Record &answer);
    void tellGameCounts(const Record &answer);
    void tellTurnCount(const Record &answer);

private:
    // The login bonus and the block release that the current and own lists carry.
    void listBonus(const Record &answer);

    Application &app;
    ConnectCommon &net;
    VoteData &data;
};
