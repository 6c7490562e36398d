#pragma once
// The rules of shogi that the position room leaves to the players (it checks how pieces move,
// nothing more): whether a side's king stands in check, and two unpromoted pawns of a side on
// one file. Tests hold fixed lines of moves (the built-in standards, recorded games) to them;
// neither the client nor the server decides anything by these.
#include "position/Position.h"
#include "position/ShogiUtil.h"

namespace ShogiRules {

inline bool isKing(int komaNumber) {
    const int kind = ShogiUtil::getKomaKindFromKomaNumber(komaNumber);
    return kind == ShogiConst::KOMA_KIND_GYOKU || kind == ShogiConst::KOMA_KIND_OU;
}

// A piece of the other side on the board reaches the king of `turnCode`.
inline bool inCheck(const Position &p, int turnCode) {
    for (int king = 1; king <= ShogiConst::KOMA_COUNT; ++king) {
        const Position::Piece &k = p.piece(king);
        if (!isKing(king) || !k.onBoard() || k.turnCode() != turnCode)
            continue;
        for (int n = 1; n <= ShogiConst::KOMA_COUNT; ++n) {
            const Position::Piece &o = p.piece(n);
            if (o.onBoard() && o.turnCode() != turnCode && p.isMovable(n, k.x, k.y))
                return true;
        }
    }
    return false;
}

// The first file (1 to 9) with two unpromoted pawns of `turnCode`, 0 for none.
inline int twoPawnsFile(const Position &p, int turnCode) {
    int seen[10] = {};
    for (int n = 1; n <= ShogiConst::KOMA_COUNT; ++n) {
        const Position::Piece &o = p.piece(n);
        if (o.onBoard() && o.turnCode() == turnCode && !o.promoted() &&
            ShogiUtil::getKomaKindFromKomaNumber(n) == ShogiConst::KOMA_KIND_FU && ++seen[o.x] == 2)
            return o.x;
    }
    return 0;
}

} // namespace ShogiRules
