#pragma once
// Whether a move entered for a position may be made: the same movement rules that the client
// applies while the user enters it, no more (no check, no two pawns on a file, no mate by a
// pawn drop). Votes, plans and saved records are refused when any of their moves is.
#include <string_view>

namespace zs {

enum class MoveVerdict {
    Accepted,
    BadPosition,         // the position code is malformed
    BadSide,             // the turn code names neither side
    BadMove,             // not five digits, a destination off the board, or a drop that promotes
    NoPiece,             // no piece of the side to move on the origin, or none of that kind in hand
    OwnPiece,            // one of its own pieces stands on the destination
    Unreachable,         // the piece's movement does not reach the destination, or something is between
    OccupiedDrop,        // a drop onto a square that holds a piece
    DeadDrop,            // a drop onto a square the piece could never leave
    PromotionNotAllowed, // the promotion flag on a move that may not promote
    PromotionRequired,   // no promotion flag where the piece could never move again unpromoted
};

// The move code `xyxyn` of the side `turnCode` (1 sente, 2 gote) on the position code `csv`.
MoveVerdict checkMove(std::string_view csv, std::string_view xyxyn, int turnCode);
const char *moveVerdictName(MoveVerdict verdict);

} // namespace zs
