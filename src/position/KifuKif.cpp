// KIF: the numbered move lines with their origins, "   1 ７六歩(77)   ( 0:00/00:00:00)".
#include "KifuShared.h"
#include "Notation.h"
#include "ShogiUtil.h"

#include <cstdio>

namespace kifu {

// Each move line is read from left to right by shortening s: number, optional mark, square, piece
// name, promotion or drop, origin. The code made from these parts is then checked and played by
// Reader::play, so the next line is read against the new position.
KifuRead readKif(std::string_view text) {
    Reader r;
    const std::vector<std::string_view> ls = lines(text);
    for (size_t i = 0; i < ls.size(); ++i) {
        const int line = int(i) + 1;
        const std::u32string l = trim(decode(ls[i]));
        readClosing(r, l); // reached only when no line of moves said how the game ended
        if (startsWith(l, U"変化") || startsWith(l, U"まで"))
            break; // the main line only
        // The column heading has no colon and no number, so without this it would be refused as a
        // line that is not a move.
        if (startsWith(l, U"手数"))
            continue;
        bool handled = false;
        if (!readHeader(r, line, l, handled))
            return r.result;
        if (handled)
            continue;
        // "  12 同　歩(23)   ( 0:01/00:00:05)"
        std::u32string_view s = l;
        int n = 0;
        // The bound keeps n from overflowing: digits are taken only while n is below 100000, so it
        // ends at 999999 at most.
        while (!s.empty() && s[0] >= U'0' && s[0] <= U'9' && n < 100000) {
            n = n * 10 + int(s[0] - U'0');
            s.remove_prefix(1);
        }
        // A line without a leading number leaves n at 0 and is refused here too.
        if (n == 0 || s.empty() || !isSpace(s[0]))
            return r.failed(line, ReadRefusal::NotMoveLine);
        if (!diagramComplete(r, line))
            return r.result;
        while (!s.empty() && isSpace(s[0]))
            s.remove_prefix(1);
        // The numbers have to run on without a gap, so a lost or repeated line is noticed before
        // its move is tried on the wrong position.
        if (n != r.nextMove()) {
            ReadFault f = Reader::at(line, ReadRefusal::WrongNumber);
            f.expected = r.nextMove();
            f.got = n;
            return r.failed(f);
        }
        if (isEnding(s)) {
            if (startsWith(s, U"投了"))
                r.resign();
            r.result.record.timeUp = startsWith(s, U"切れ負け") || startsWith(s, U"time up");
            break;
        }
        // Some programs write the side's mark before the move: "   1 ▲７六歩(77)".
        if (!s.empty() && (s[0] == U'▲' || s[0] == U'△' || s[0] == U'☗' || s[0] == U'☖')) {
            if ((s[0] == U'▲' || s[0] == U'☗') != (r.turn() == SENTE))
                return r.failed(r.atMove(line, ReadRefusal::WrongMark, {}));
            s.remove_prefix(1);
        }
        const std::u32string_view start = s;
        int file = 0, rank = 0;
        const bool hadSame = !s.empty() && (s[0] == U'同' || s[0] == U'仝');
        if (!readDestination(s, r.previous, file, rank))
            return r.failed(line, hadSame ? ReadRefusal::SameWithoutMove : ReadRefusal::NoDestination);
        const PieceName *name = readPieceName(s);
        if (!name)
            return r.failed(line, ReadRefusal::NoPieceName);
        // 不成, 生 and no mark at all come to the same: promote stays false.
        bool promote = false, drop = false;
        if (startsWith(s, U"不成") || startsWith(s, U"生"))
            s.remove_prefix(s[0] == U'生' ? 1 : 2);
        else if (startsWith(s, U"成"))
            promote = true, s.remove_prefix(1);
        else if (startsWith(s, U"打"))
            drop = true, s.remove_prefix(1);
        int fromFile = 0, fromRank = 0;
        if (!drop) {
            // The origin is exactly four characters, such as "(77)". Its digits must be 1 to 9,
            // because a 0 as the file would turn the code into a drop.
            if (s.size() < 4 || s[0] != U'(' || s[3] != U')' || s[1] < U'1' || s[1] > U'9' || s[2] < U'1' ||
                s[2] > U'9')
                return r.failed(line, ReadRefusal::NoOrigin);
            fromFile = int(s[1] - U'0');
            fromRank = int(s[2] - U'0');
            s.remove_prefix(4);
        }
        // What has been consumed since start, such as "７六歩(77)", without the clock times that
        // follow.
        const std::u32string_view written = start.substr(0, start.size() - s.size());
        if (drop && name->promoted)
            return r.failed(line, ReadRefusal::PromotedDrop);
        const std::string m =
            drop ? code(0, name->kind, file, rank, false) : code(fromFile, fromRank, file, rank, promote);
        // Reader::play sees only the code, which does not hold the piece name, so "７六銀(77)" with a
        // pawn on 77 would pass there. An origin without an own piece is left to play, which
        // refuses it.
        if (!drop) {
            const int mover = r.position.pieceAt(fromFile, fromRank, r.turn());
            if (mover && (ShogiUtil::getKomaKindFromKomaNumber(mover) != name->kind ||
                          r.position.piece(mover).promoted() != name->promoted))
                return r.failed(r.wrongPiece(line, utf8(written), fromFile, fromRank));
        }
        if (!r.play(line, m, utf8(written)))
            return r.result;
    }
    diagramComplete(r, int(ls.size()));
    return r.result;
}

} // namespace kifu

using namespace kifu;

std::string KifuFormats::writeKif(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = header(r) + "手数----指手---------消費時間--\n";
    char buf[32];
    for (size_t i = 0; i < played.moves.size(); ++i) {
        const Position &p = played.before[i];
        const std::string &m = played.moves[i];
        const Side turn = turnOf(i);
        // The mover is looked up in the position before the move, where it still stands on its
        // origin or in hand.
        const int mover = p.movePieces(m, turn).mover;
        const int kind = ShogiUtil::getKomaKindFromKomaNumber(mover);
        const Position::Piece &piece = p.piece(mover);
        std::string move;
        // Digits 2 and 3 of a code are its target: "88221" followed by "31220" both go to 22, so
        // the second is written with 同.
        if (i > 0 && played.moves[i - 1].substr(2, 2) == m.substr(2, 2))
            move = "同　";
        else
            move = std::string(Notation::fileName(m[2] - '0')) + Notation::rankName(m[3] - '0');
        move += Notation::pieceName(kind, piece.onBoard() && piece.promoted());
        // KIF marks a promotion and leaves a declined one unmarked (books and KI2 write 不成).
        if (piece.inHand())
            move += "打";
        else if (m[4] == '1')
            move += "成";
        if (!piece.inHand())
            move += "(" + m.substr(0, 2) + ")";
        std::snprintf(buf, sizeof buf, "%4d ", int(i) + 1);
        out += buf + move + "   ( 0:00/00:00:00)\n";
    }
    // The ending takes the number after the last move, "   4 投了" after three moves, as readKif
    // expects. readKif stops at this line, so the closing line after it does not add a second
    // resignation.
    std::snprintf(buf, sizeof buf, "%4d ", int(played.moves.size()) + 1);
    // A resignation outranks the clock, as it does in closing.
    const bool timeUp = r.timeUp && !played.resigned;
    out += buf + std::string(played.resigned ? "投了" : timeUp ? "切れ負け" : "中断") + "   ( 0:00/00:00:00)\n";
    return out + closing(played, r.timeUp);
}
