/*
 * Turns refusal values into the Japanese sentences a user reads. For a fault in a record, the
 * public function puts the line number in front, the body picks the wording by reason, and a
 * helper supplies the move's name where the wording uses one. When the position itself forbids the
 * move, the body puts the move-level sentence in brackets, so both levels share one wording. No
 * state is kept between calls; the text depends on the values passed in.
 */
#include "Refusal.h"
#include "Notation.h"

namespace {
const char *const NOT_INITIAL = "初期局面から始まる平手の棋譜だけを読み込めます";

// The move a sentence names: "12手目「７六歩」", "12手目" or "「+7776FU」".
std::string named(const ReadFault &f) {
    std::string out;
    if (f.move > 0)
        out += std::to_string(f.move) + "手目";
    if (!f.written.empty())
        out += "「" + f.written + "」";
    return out;
}

std::string body(const ReadFault &f) {
    const std::string name = named(f);
    // The name is empty when the move number is not positive and nothing was written. Cases that
    // test this have wording that stands alone; the others that start with the name need at least
    // one of the two set, or the sentence opens with a bare particle.
    const bool hasName = !name.empty();
    switch (f.refusal) {
    case ReadRefusal::None:
        return {};
    case ReadRefusal::NotMoveLine:
        return "指し手の行として読めません";
    case ReadRefusal::WrongNumber:
        return "手数が" + std::to_string(f.expected) + "ではなく" + std::to_string(f.got) + "です";
    case ReadRefusal::WrongMark:
        return name + "の手番の印が違います";
    case ReadRefusal::SameWithoutMove:
        return (hasName ? name : "「同」") + "の前に指し手がありません";
    case ReadRefusal::NoDestination:
        return hasName ? name + "の行き先の升が読めません" : "行き先の升が読めません";
    case ReadRefusal::NoPieceName:
        return hasName ? name + "の駒の名前が読めません" : "駒の名前が読めません";
    case ReadRefusal::NoOrigin:
        return "動かす駒の升（括弧の中の二桁）が読めません";
    case ReadRefusal::PromotedDrop:
        return hasName ? name + ": 成った駒は打てません" : "成った駒は打てません";
    case ReadRefusal::WrongPiece:
        return name + ": " + Notation::fileName(f.file) + Notation::rankName(f.rank) + "の駒は" +
               Notation::pieceName(f.kind, f.promoted) + "です";
    case ReadRefusal::Refused:
        // The reason must be set too: None would leave the brackets empty.
        return name + "は指せません（" + Refusals::sentence(f.why) + "）";
    case ReadRefusal::Ambiguous:
        return name + "は指せません（どの駒を動かすのか、印が合いません）";
    case ReadRefusal::NothingReaches:
        return name + "は指せません（その升へ行ける駒がありません）";
    case ReadRefusal::UnreadableMove:
        return name + "は指し手として読めません";
    case ReadRefusal::UnreadableStatement:
        return name + "は読めません";
    case ReadRefusal::UnreadableUsiMove:
        return name + "はUSIの指し手として読めません";
    case ReadRefusal::NoMoves:
        return "指し手がありません";
    case ReadRefusal::NotInitialDiagram:
        // The std::string wrapper is needed because + cannot join two character pointers.
        return std::string("局面図が初期局面ではありません。") + NOT_INITIAL;
    case ReadRefusal::GoteToMove:
        return std::string("後手から指す局面です。") + NOT_INITIAL;
    case ReadRefusal::Handicap:
        return std::string("手合割が平手ではありません。") + NOT_INITIAL;
    case ReadRefusal::HandicapPosition:
        return std::string("駒落ちの局面です。") + NOT_INITIAL;
    case ReadRefusal::NotInitialSfen:
        return std::string("SFENの局面が初期局面ではありません。") + NOT_INITIAL;
    case ReadRefusal::UnknownFormat:
        return "KIF、KI2、CSA、USIのどの棋譜としても読めません";
    }
    return {};
}
} // namespace

// Returns string literals, so the caller frees nothing, and never null, so the result can be
// appended to a std::string directly.
const char *Refusals::sentence(MoveRefusal refusal) {
    switch (refusal) {
    case MoveRefusal::None:
        return "";
    case MoveRefusal::Unreadable:
        return "升の番号が読めません";
    case MoveRefusal::NotInHand:
        return "その駒を持っていません";
    case MoveRefusal::NoOwnPiece:
        return "動かす升に自分の駒がありません";
    case MoveRefusal::OwnPieceOnTarget:
        return "行き先に自分の駒があります";
    case MoveRefusal::OccupiedDrop:
        return "駒のある升には打てません";
    case MoveRefusal::DeadDrop:
        return "その升には打てません";
    case MoveRefusal::Unreachable:
        return "その駒はその升へ動けません";
    case MoveRefusal::CannotPromote:
        return "成れない手です";
    case MoveRefusal::MustPromote:
        return "成らなければ動けなくなる升です";
    case MoveRefusal::NoSide:
        return "手番の側がありません";
    case MoveRefusal::UnreadablePosition:
        return "局面が読めません";
    }
    return "";
}

std::string Refusals::sentence(const ReadFault &fault) {
    // Tested before the prefix is built, otherwise no fault would still give "0行目: ".
    if (fault.refusal == ReadRefusal::None)
        return {};
    return std::to_string(fault.line) + "行目: " + body(fault);
}
