#pragma once
// Personal game records: each user's records are numbered 1…n without gaps (there is no
// deletion), and each holds a title and a move list played from the initial position, sente
// first and the sides alternating. A record is read and written only by its owner: every
// query names the session's user.
#include "Db.h"
#include "MoveCheck.h"
#include "protocol/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

// The first records are free; each one after them costs proto::kifu::COIN_ADD coins.
inline constexpr long long FREE_KIFU_COUNT = 10;
// The output page carries the whole move list in its address, six characters a move: 1000
// moves (about 6 KB) stay under the HTTP library's 8 KiB request line and the address limits
// of common browsers, and are far beyond the longest games played.
inline constexpr std::size_t MAX_KIFU_MOVES = 1000;
// Code points; longer titles are cut. A title is one line of a list row, and 50 is well past
// what a row shows, so the cap bounds what a record stores without cutting what a user reads.
inline constexpr std::size_t MAX_KIFU_TITLE = 50;

// The move codes of a record's move list, every code five digits followed by "_"
// ("77760_33340_"; "" for none); nothing when the text has another form.
std::optional<std::vector<std::string>> parseKifuMoves(std::string_view answerCsv);

struct KifuReplay {
    std::size_t played = 0;                  // moves accepted, from the first
    std::string csv;                         // the position after them
    MoveRefusal verdict = MoveRefusal::None; // of the move that stopped the replay
    bool tooLong = false;                    // stopped at MAX_KIFU_MOVES
    bool complete() const { return verdict == MoveRefusal::None && !tooLong; }
};

// Called for each accepted move with its number (from 1), the position before it and its code.
using KifuMoveVisitor = std::function<void(std::size_t ply, const std::string &before, const std::string &code)>;

// Plays the moves from the initial position while `checkMove` accepts each for its side:
// exactly the moves that the client's board lets a user enter (a king may be taken and a taken
// king dropped again; play goes on after it).
KifuReplay replayKifu(const std::vector<std::string> &codes, const KifuMoveVisitor &visit = {});

// A title as it is stored: control characters removed, cut to MAX_KIFU_TITLE code points.
// The text must be well-formed UTF-8.
std::string cleanKifuTitle(std::string_view title);

struct AddedKifu {
    long long userKifuId = 0;
    std::string title;
    long long count = 0; // the user's records, the new one included
    long long coin = 0;  // the balance after the charge
};

// Adds the user's next record inside the caller's transaction, charging proto::kifu::COIN_ADD coins
// (with a line in the coin history) once FREE_KIFU_COUNT records exist. Throws a refusal when
// the coins do not suffice.
AddedKifu addKifu(Db &db, long long userId, std::int64_t now);

// Number of the user's records.
long long kifuCount(Db &db, long long userId);

} // namespace zs
