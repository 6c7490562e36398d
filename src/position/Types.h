#pragma once
#include "ShogiConst.h"

#include <cstdint>
#include <optional>

// A side and a piece kind as the position code works with them. The wire writes a side as the
// turn code of the messages (1 sente, 2 gote) and as the side digit of a piece state ("0", "1");
// Wire below is the only place that reads or writes those forms.
enum class Side : std::uint8_t { Sente = 0, Gote = 1 };

constexpr Side opponent(Side s) {
    return s == Side::Sente ? Side::Gote : Side::Sente;
}

// The kinds by their unpromoted names, numbered as the move code's drops write them.
enum class Kind : std::uint8_t { None, Fu, Kyo, Kei, Gin, Kin, Hisha, Kaku, Gyoku };

struct Wire {
    // The side of a turn code; nothing for a code that names no side (0, the onlooker's).
    static constexpr std::optional<Side> side(int turnCode) {
        if (turnCode == ShogiConst::TURN_CODE_SENTE)
            return Side::Sente;
        if (turnCode == ShogiConst::TURN_CODE_GOTE)
            return Side::Gote;
        return std::nullopt;
    }
    static constexpr int turnCode(Side s) {
        return s == Side::Sente ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
    }
    // The side digit of a piece state: '0' sente, '1' gote.
    static constexpr std::optional<Side> sideOfDigit(char digit) {
        if (digit == '0')
            return Side::Sente;
        if (digit == '1')
            return Side::Gote;
        return std::nullopt;
    }
    static constexpr char digit(Side s) { return s == Side::Sente ? '0' : '1'; }
    // A kind digit 1 to 8 (a drop's, a hand state's); None for any other.
    static constexpr Kind kind(int code) { return code >= 1 && code <= 8 ? Kind(code) : Kind::None; }
    static constexpr int code(Kind k) { return int(k); }
};
