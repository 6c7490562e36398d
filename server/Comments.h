#pragma once
// The comments of the vote games and the plans some of them carry. Comments are numbered per
// game (the number users see and quote in replies) and listed newest first; a deleted comment
// stays as a mark in its place. A viewer never sees the comments of a writer they blocked.
// A plan is a line of up to PLAN_MAX_PROGRESS moves from a position the game has been in,
// both sides moving in turn, checked with the client's movement rules.
#include "Db.h"
#include "MoveCheck.h"
#include "Users.h"
#include "protocol/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

// Counted in UTF-16 units, as the client's text field counts them.
inline constexpr std::size_t MIN_COMMENT_LENGTH = 2;
inline constexpr std::size_t MAX_COMMENT_LENGTH = 140;
// The client never offers the delete control on proto::commentList::TMP_COMMENT_ID; the
// server refuses it as well.
inline constexpr std::size_t PLAN_MAX_PROGRESS = proto::plan::MOST_MOVES;
// The first PLAN_BORDER_COUNT plans are free; after them TODAY_PLAN_BORDER_COUNT a day are,
// and each further plan of the day costs proto::plan::COIN_ADD coins.
inline constexpr long long PLAN_BORDER_COUNT = 10;
inline constexpr long long TODAY_PLAN_BORDER_COUNT = 1;
inline constexpr long long COIN_ADD_PLAN = 10;
// The transport sends a POST again once when its connection drops; a write repeated within
// this many seconds is that re-send and is answered without being made again.
inline constexpr std::int64_t REPEAT_SECONDS = 10;

// Number of UTF-16 code units of well-formed UTF-8.
std::size_t utf16Length(std::string_view utf8);

// A comment as it is stored: control characters (C0, DEL, C1) removed. Well-formed UTF-8 in.
std::string cleanComment(std::string_view text);
bool acceptableCommentLength(std::string_view cleaned);

// Whether the user's next plan is charged COIN_ADD_PLAN coins.
bool planIsCharged(const User &user, std::int64_t today);

struct PlanReplay {
    std::vector<std::string> csvs; // the position after each accepted move
    std::string text;              // the accepted moves in notation, "▲７六歩△３四歩"
    MoveRefusal verdict = MoveRefusal::None;
    bool complete() const { return verdict == MoveRefusal::None; }
};

// Plays the moves from `firstCsv`, `turnCode` moving first and the sides alternating, while
// `checkMove` accepts each.
PlanReplay replayPlan(const std::string &firstCsv, int turnCode, const std::vector<std::string> &codes);

// A position of a game's record, where a plan may start: the side to move there, the move that
// led to it ("99999" before the first) and the number of moves played before it.
struct GamePosition {
    int turn = 1;
    std::string handCode;
    long long progress = 0;
};

// The latest position of the game's record that equals `csv`: the current one, or an earlier one
// when the game has moved on since the plan was composed. None when the game never stood there.
std::optional<GamePosition> findGamePosition(Db &db, long long gameId, const std::string &csv);

// A new comment on the game, inside the caller's transaction: numbered next in the game, on the
// writer's side there (0 when not joined), written on `csv` with the last move and move number
// of `at`; `planId` 0 for none. Returns its id.
long long insertComment(Db &db, long long gameId, long long userId, const std::string &body, const std::string &csv,
                        const GamePosition &at, long long planId, std::int64_t now);
// A plan from `csv` (the position `start`), its moves already checked. Returns its id.
long long insertPlan(Db &db, long long userId, long long gameId, const std::string &csv, const GamePosition &start,
                     const std::string &answerCsv, bool charged, std::int64_t now);

// The date a comment row shows, in Japan time: "12/24 09:34".
std::string commentDate(std::int64_t at);

} // namespace zs
