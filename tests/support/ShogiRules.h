#pragma once
// The rules of shogi that the position room leaves to the players (it checks how pieces move,
// nothing more): whether a side's king stands in check, two unpromoted pawns of a side on one
// file, and from them the legal moves of a position. Tests hold fixed lines of moves (the
// built-in standards, recorded games) to them; neither the client nor the server decides
// anything by these.
#include "position/KifuFormats.h"
#include "position/Position.h"
#include "position/ShogiUtil.h"

#include <algorithm>
#include <string>
#include <vector>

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

// Why the move is not a legal move of `turnCode` by the full rules ("" when it is): the movement
// rules of the position functions, then no king taken, no king left in check, no second pawn
// on a file and no mate by a pawn drop. `mateByDrop` false leaves the last one out (a reply
// that answers a check need not be looked at further).
inline std::string illegality(const Position &p, const std::string &m, int turnCode, bool mateByDrop = true);

// Every legal move of `turnCode`, as sorted move codes.
inline std::vector<std::string> legalMoves(const Position &p, int turnCode, bool mateByDrop = true) {
    std::vector<std::string> moves;
    const auto code = [](int fx, int fy, int tx, int ty, bool promote) {
        return std::string{char('0' + fx), char('0' + fy), char('0' + tx), char('0' + ty), promote ? '1' : '0'};
    };
    for (int n = 1; n <= ShogiConst::KOMA_COUNT; ++n) {
        const Position::Piece &piece = p.piece(n);
        if (piece.turnCode() != turnCode || !piece.placed())
            continue;
        for (int tx = 1; tx <= 9; ++tx)
            for (int ty = 1; ty <= 9; ++ty)
                for (const bool promote : {false, true}) {
                    const std::string m = piece.inHand()
                                              ? code(0, ShogiUtil::getKomaKindFromKomaNumber(n), tx, ty, promote)
                                              : code(piece.x, piece.y, tx, ty, promote);
                    if (illegality(p, m, turnCode, mateByDrop).empty())
                        moves.push_back(m);
                }
    }
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    return moves;
}

inline std::string illegality(const Position &p, const std::string &m, int turnCode, bool mateByDrop) {
    if (std::string why = KifuFormats::refusal(p, m, turnCode); !why.empty())
        return why;
    if (const int captured = p.pieceAt(m[2] - '0', m[3] - '0'); captured && isKing(captured))
        return "takes a king";
    Position after = p;
    after.play(m, turnCode, p.movePieces(m, turnCode));
    if (inCheck(after, turnCode))
        return "leaves the king in check";
    if (m[0] == '0' && m[1] - '0' == ShogiConst::KOMA_KIND_FU) {
        if (twoPawnsFile(after, turnCode))
            return "a second pawn on the file";
        const int other = 3 - turnCode;
        if (mateByDrop && inCheck(after, other) && legalMoves(after, other, false).empty())
            return "mate by a pawn drop";
    }
    return {};
}

} // namespace ShogiRules
