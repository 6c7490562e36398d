// The record formats: which one a text is written in, and the check of each move a reader reads.
// Each format's reader and writer are in its own file (KifuKif, KifuKi2, KifuCsa, KifuUsi).
#include "KifuShared.h"
#include "ShogiUtil.h"

using namespace kifu;

// ---- the move checks --------------------------------------------------------------------------

MoveRefusal KifuFormats::refusal(const Position &p, std::string_view m, Side side) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return MoveRefusal::Unreadable;
    const bool drop = m[0] == '0';
    const int tx = m[2] - '0', ty = m[3] - '0';
    const int mover = p.findPiece(m[0], m[1], side);
    if (mover == 0)
        return drop ? MoveRefusal::NotInHand : MoveRefusal::NoOwnPiece;
    if (p.pieceAt(tx, ty, side) != 0)
        return MoveRefusal::OwnPieceOnTarget;
    if (drop && p.pieceAt(tx, ty) != 0)
        return MoveRefusal::OccupiedDrop;
    if (!p.isProgress(mover, tx, ty, side))
        return drop ? MoveRefusal::DeadDrop : MoveRefusal::Unreachable;
    const int kind = ShogiUtil::getKomaKindFromKomaNumber(mover);
    const Position::Piece &piece = p.piece(mover);
    if (m[4] == '1' && !Position::isNariJudge(side, piece, kind, ty))
        return MoveRefusal::CannotPromote;
    if (!drop && m[4] == '0' && !piece.promoted() && Position::isStopPlace(side, ty, kind))
        return MoveRefusal::MustPromote;
    return MoveRefusal::None;
}

// ---- reading ---------------------------------------------------------------------------------

KifuRead KifuFormats::read(std::string_view text, Format format) {
    switch (format) {
    case Format::Kif:
        return readKif(text);
    case Format::Ki2:
        return readKi2(text);
    case Format::Csa:
        return readCsa(text);
    case Format::Usi:
        return readUsi(text);
    }
    return {};
}

KifuRead KifuFormats::read(std::string_view text) {
    bool kif = false, ki2 = false, csa = false, headers = false;
    for (std::string_view raw : lines(text)) {
        const std::string_view l = trimAscii(raw);
        if (l.empty())
            continue;
        if (l.substr(0, 8) == "position" || l.substr(0, 8) == "startpos" || l.substr(0, 4) == "sfen" ||
            (fromUsi(l.substr(0, std::min(l.find(' '), l.size()))) && !csa && !kif && !ki2))
            return readUsi(text);
        if (l.substr(0, 2) == "V2" || l.substr(0, 2) == "PI" || l.substr(0, 2) == "N+" ||
            ((l[0] == '+' || l[0] == '-') && l.size() >= 5 && l[1] >= '0' && l[1] <= '9') ||
            (l.size() >= 2 && l[0] == 'P' && l[1] >= '1' && l[1] <= '9'))
            csa = true;
        const std::u32string u = decode(l);
        headers =
            headers || u.find(U'：') != std::u32string::npos ||
            (l.find(':') != std::string_view::npos && !(l[0] >= '0' && l[0] <= '9') && l[0] != '$' && l[0] != '\'');
        if (startsWith(u, U"手数----") || (l[0] >= '1' && l[0] <= '9' && l.find(' ') != std::string_view::npos))
            kif = true;
        if (u[0] == U'▲' || u[0] == U'△' || u[0] == U'☗' || u[0] == U'☖')
            ki2 = true;
    }
    // Headers alone read as KIF, whose reader says what they hold.
    if (kif || (headers && !ki2 && !csa))
        return readKif(text);
    if (ki2)
        return readKi2(text);
    if (csa)
        return readCsa(text);
    Reader r;
    return r.failed(1, ReadRefusal::UnknownFormat);
}
