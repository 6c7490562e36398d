#include "MoveCheck.h"
#include "position/KifuFormats.h"
#include "position/Position.h"
#include "position/ShogiUtil.h"

namespace zs {

MoveRefusal checkMove(std::string_view csv, std::string_view m, int turnCode) {
    const std::optional<Side> side = Wire::side(turnCode);
    if (!side)
        return MoveRefusal::NoSide;
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return MoveRefusal::Unreadable;
    const std::optional<Position> p = Position::parse(csv);
    if (!p)
        return MoveRefusal::UnreadablePosition;
    return KifuFormats::refusal(*p, m, *side);
}

const char *moveRefusalName(MoveRefusal r) {
    switch (r) {
    case MoveRefusal::None:
        return "accepted";
    case MoveRefusal::UnreadablePosition:
        return "bad position";
    case MoveRefusal::NoSide:
        return "bad side";
    case MoveRefusal::Unreadable:
        return "bad move";
    case MoveRefusal::NotInHand:
    case MoveRefusal::NoOwnPiece:
        return "no piece";
    case MoveRefusal::OwnPieceOnTarget:
        return "own piece";
    case MoveRefusal::Unreachable:
        return "unreachable";
    case MoveRefusal::OccupiedDrop:
        return "occupied drop";
    case MoveRefusal::DeadDrop:
        return "dead drop";
    case MoveRefusal::CannotPromote:
        return "promotion not allowed";
    case MoveRefusal::MustPromote:
        return "promotion required";
    }
    return "";
}

} // namespace zs
