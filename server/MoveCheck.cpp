#include "MoveCheck.h"
#include "position/Position.h"
#include "position/ShogiUtil.h"

namespace zs {

MoveVerdict checkMove(std::string_view csv, std::string_view m, int turnCode) {
    if (turnCode != ShogiConst::TURN_CODE_SENTE && turnCode != ShogiConst::TURN_CODE_GOTE)
        return MoveVerdict::BadSide;
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return MoveVerdict::BadMove;
    const std::optional<Position> p = Position::parse(csv);
    if (!p)
        return MoveVerdict::BadPosition;
    // The piece the move code names, as the position after the move is computed.
    const int number = p->findPiece(m[0], m[1], turnCode);
    if (number == 0)
        return MoveVerdict::NoPiece;
    const int tx = m[2] - '0', ty = m[3] - '0';
    const Position::Piece origin = p->piece(number);
    if (!p->isProgress(number, tx, ty, turnCode)) {
        if (p->pieceAt(tx, ty, turnCode) != 0)
            return MoveVerdict::OwnPiece;
        if (origin.inHand())
            return p->pieceAt(tx, ty) != 0 ? MoveVerdict::OccupiedDrop : MoveVerdict::DeadDrop;
        return MoveVerdict::Unreachable;
    }
    const int kind = ShogiUtil::getKomaKindFromKomaNumber(number);
    const bool mayPromote = Position::isNariJudge(turnCode, origin, kind, ty);
    if (m[4] == '1' && !mayPromote)
        return MoveVerdict::PromotionNotAllowed;
    if (m[4] == '0' && mayPromote && p->isNotProgress(number, ty))
        return MoveVerdict::PromotionRequired;
    return MoveVerdict::Accepted;
}

const char *moveVerdictName(MoveVerdict v) {
    switch (v) {
    case MoveVerdict::Accepted:
        return "accepted";
    case MoveVerdict::BadPosition:
        return "bad position";
    case MoveVerdict::BadSide:
        return "bad side";
    case MoveVerdict::BadMove:
        return "bad move";
    case MoveVerdict::NoPiece:
        return "no piece";
    case MoveVerdict::OwnPiece:
        return "own piece";
    case MoveVerdict::Unreachable:
        return "unreachable";
    case MoveVerdict::OccupiedDrop:
        return "occupied drop";
    case MoveVerdict::DeadDrop:
        return "dead drop";
    case MoveVerdict::PromotionNotAllowed:
        return "promotion not allowed";
    case MoveVerdict::PromotionRequired:
        return "promotion required";
    }
    return "";
}

} // namespace zs
