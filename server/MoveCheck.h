#pragma once
// Whether a move entered for a position may be made: the same movement rules that the client
// applies while the user enters it, no more (no check, no two pawns on a file, no mate by a
// pawn drop). Votes, plans and saved records are refused when any of their moves is.
#include "position/Refusal.h"

#include <string_view>

namespace zs {

// Why the move code `xyxyn` of the side `turnCode` (1 sente, 2 gote) may not be made on the
// position code `csv`; MoveRefusal::None when it may. The turn code is checked first, then the
// move code (Unreadable: not five digits, a destination off the board, a drop that promotes),
// then the position code, then the move on the position as the client's reader checks it.
MoveRefusal checkMove(std::string_view csv, std::string_view xyxyn, int turnCode);
// The refusal as the server's answers and log lines name it ("accepted", "no piece", …).
const char *moveRefusalName(MoveRefusal refusal);

} // namespace zs
