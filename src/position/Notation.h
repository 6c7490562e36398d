#pragma once
#include "Position.h"

#include <string>
#include <string_view>

// The move as shogi books write it, from the position before it: "▲７六歩", "△同銀右",
// "▲５八金寄", "▲５五角打", "△２二銀不成". Every move text of the client and the server is
// this one (ShogiUtil::getHandStr is it over a position code).
struct Notation {
    // The names a piece has on the board (unpromoted and promoted), by kind 1 to 8.
    static const char *pieceName(int kind, bool promoted);
    static const char *fileName(int file); // "１" to "９"
    static const char *rankName(int rank); // "一" to "九"

    // The marks that tell the mover from the other pieces of its name that reach the same
    // square ("右", "左", "直", "上", "引", "寄" or two of them, or "打" for a drop), then
    // "成" or "不成" when the move could promote. "" when nothing needs telling.
    static std::string marks(const Position &before, std::string_view xyxyn, Side side);

    // The whole move with its side mark. `previous` is the move before it ("" for none): its
    // destination turns into "同". "" for a move the position does not allow.
    static std::string move(const Position &before, std::string_view xyxyn, Side side, std::string_view previous = {});

    // The same with the wire's turn code; "" for a code that names no side.
    static std::string marks(const Position &before, std::string_view xyxyn, int turnCode) {
        const auto side = Wire::side(turnCode);
        return side ? marks(before, xyxyn, *side) : std::string();
    }
    static std::string move(const Position &before, std::string_view xyxyn, int turnCode,
                            std::string_view previous = {}) {
        const auto side = Wire::side(turnCode);
        return side ? move(before, xyxyn, *side, previous) : std::string();
    }
};
