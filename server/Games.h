#pragma once
// Vote games: many users on each side choose every move by vote. A running game has a
// deadline; once it has passed, the move with the most votes (ties: the one voted first) is
// played, the side to move flips and the next deadline is one turn later. A turn without a
// vote is not played: its deadline moves on by whole turns. Taking the king ends the game.
//
// Due turns are applied at the start of each games/* request, in one transaction, rather
// than by a timer: every answer then shows the game exactly as of the request's clock, the
// tests drive time by moving the clock alone, and a game nobody looks at costs nothing.
#include "Db.h"
#include "Protocol.h"

#include "position/ShogiConst.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zs {

// A game's status, its sides (the turn codes) and its list's page size are the protocol's:
// proto::gameStatus, ShogiConst::TURN_CODE_SENTE and _GOTE, proto::gameList::PER_PAGE.

struct NewGame {
    std::string title;
    int classNum = 6; // 1 (S) the highest to 6 (E)
    bool beginner = false, yami = false, senteMark = false;
    std::string csv;                        // the start position; the initial position when empty
    int turn = ShogiConst::TURN_CODE_SENTE; // the side to move first
    std::int64_t turnSeconds = 3600;
};

// A running game with no moves, inside the caller's transaction; returns its id.
long long createGame(Db &db, const NewGame &game, std::int64_t now);

// Joins a side inside the caller's transaction (no class or duplicate check: the message
// does those).
void joinGame(Db &db, long long gameId, long long userId, int side, std::int64_t now);

// Records a user's vote on the current move, replacing an earlier one, inside the caller's
// transaction. The move must already be checked.
void recordVote(Db &db, long long gameId, long long userId, std::string_view xyxyn, std::int64_t now);

// Plays the current move of a running game at time `at`, inside the caller's transaction:
// the position, the record and the side to move change, the deadline moves one turn on, and
// a captured king ends the game. Returns false when the move cannot be made.
bool playMove(Db &db, long long gameId, std::string_view xyxyn, long long votes, std::int64_t at);

// Plays every turn whose deadline is at or before `now` (its own transaction, and none at all
// when nothing is due). Returns the number of moves played.
int applyDueTurns(Db &db, std::int64_t now);

// Records that the user gives the game up for their side; when every participant of that
// side has, the other side wins. Inside the caller's transaction; true when the game ended.
bool giveUp(Db &db, long long gameId, long long userId, std::int64_t now);

} // namespace zs
