// KI2: the moves as books write them, "▲７六歩    △３四歩", several to a line.
#include "KifuShared.h"
#include "Notation.h"
#include "ShogiUtil.h"

#include <algorithm>

namespace kifu {
namespace {

// Folds the spellings of one move into a single form so that readKi2Move can compare texts for
// equality: "☗６八 竜 生" becomes "▲６八龍不成". The text that Notation writes is not folded there, so the
// forms chosen here have to be the ones Notation uses.
std::u32string canonicalKi2(std::u32string_view s) {
    std::u32string out;
    for (char32_t c : s) {
        if (isSpace(c))
            continue;
        switch (c) {
        case U'☗':
            c = U'▲';
            break;
        case U'☖':
            c = U'△';
            break;
        case U'竜':
            c = U'龍';
            break;
        case U'王':
            c = U'玉';
            break;
        case U'仝':
            c = U'同';
            break;
        case U'行':
        case U'入':
            c = U'上';
            break;
        default:
            break;
        }
        // One character becomes two, so this cannot be done by assigning c in the switch: "圭"
        // gives "成桂".
        if (c == U'全' || c == U'圭' || c == U'杏') {
            out += U'成';
            out += c == U'全' ? U'銀' : c == U'圭' ? U'桂' : U'香';
            continue;
        }
        if (c == U'生') {
            out += U"不成";
            continue;
        }
        out += c;
    }
    return out;
}

// Reads one KI2 move ("▲同銀右", "△５五角打") by writing every move the position allows to
// that square and keeping the one written the same way.
bool readKi2Move(Reader &r, int line, std::u32string_view token) {
    const std::u32string written = canonicalKi2(token);
    const std::string shown = utf8(trim(token));
    // Only ▲ is compared; any other first character counts as gote's mark. The token therefore has
    // to start with a mark, which readKi2 ensures by cutting at marks and readMove by inserting
    // one.
    if (written.empty() || (written[0] == U'▲') != (r.turn() == SENTE))
        return r.fail(r.atMove(line, ReadRefusal::WrongMark, shown));
    std::u32string_view s = std::u32string_view(written).substr(1);
    int file = 0, rank = 0;
    // Noted before readDestination removes the 同 from s, so that the refusal can say which kind of
    // destination failed.
    const bool hadSame = !s.empty() && s[0] == U'同';
    if (!readDestination(s, r.previous, file, rank))
        return r.fail(r.atMove(line, hadSame ? ReadRefusal::SameWithoutMove : ReadRefusal::NoDestination, shown));
    const PieceName *name = readPieceName(s);
    if (!name)
        return r.fail(r.atMove(line, ReadRefusal::NoPieceName, shown));
    // The move is rebuilt with its square in full, since tryMove has Notation write candidates
    // without a previous move: "▲同銀右" after a move to 5五 is looked for as "▲５五銀右". What is left in
    // s, such as 右 or 不成, is kept as typed.
    std::u32string want = written.substr(0, 1);
    want += decode(Notation::fileName(file));
    want += decode(Notation::rankName(rank));
    want += decode(Notation::pieceName(name->kind, name->promoted));
    want += s;

    std::vector<std::string> found;
    auto tryMove = [&](const std::string &m, bool dropMark) {
        if (KifuFormats::refusal(r.position, m, r.turn()) != MoveRefusal::None)
            return;
        std::u32string mine = decode(Notation::move(r.position, m, r.turn()));
        // A drop matches with or without 打, because the mark may be typed even where Notation
        // finds it needless.
        if (mine == want || (dropMark && mine + U"打" == want))
            found.push_back(m);
    };
    for (int n = 1; n <= ShogiConst::KOMA_COUNT; ++n) {
        const Position::Piece &p = r.position.piece(n);
        if (!p.onBoard() || p.side != r.turn() || ShogiUtil::getKomaKindFromKomaNumber(n) != name->kind ||
            p.promoted() != name->promoted)
            continue;
        // Each piece is tried unpromoted and promoted. The refusal check removes what the rules
        // forbid, and the written ending tells the two apart.
        tryMove(code(p.x, p.y, file, rank, false), false);
        tryMove(code(p.x, p.y, file, rank, true), false);
    }
    if (!name->promoted && r.position.handCount(r.turn(), name->kind) > 0)
        tryMove(code(0, name->kind, file, rank, false), true);
    // Equal codes count as one move, so a size above 1 means that different moves share the
    // written form.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() != 1) {
        // Only chooses the reason for the refusal. A piece of the right kind that could get to the
        // square gives Ambiguous, even if no candidate was written the same way; otherwise nothing
        // reaches it.
        bool reachable = false;
        for (int n = 1; n <= ShogiConst::KOMA_COUNT && !reachable; ++n) {
            const Position::Piece &p = r.position.piece(n);
            reachable = p.onBoard() && p.side == r.turn() && ShogiUtil::getKomaKindFromKomaNumber(n) == name->kind &&
                        p.promoted() == name->promoted && r.position.isProgress(n, file, rank, r.turn());
        }
        return r.fail(r.atMove(line, reachable ? ReadRefusal::Ambiguous : ReadRefusal::NothingReaches, shown));
    }
    return r.play(line, found[0], shown);
}
} // namespace

// Takes each line as a closing line, a line of moves, a header or an ending word, in that order.
// Any other line is refused. The moves go through readKi2Move, and a refusal leaves its reason in
// r.result, which is returned as it is.
KifuRead readKi2(std::string_view text) {
    Reader r;
    const std::vector<std::string_view> ls = lines(text);
    for (size_t i = 0; i < ls.size(); ++i) {
        const int line = int(i) + 1;
        const std::u32string l = trim(decode(ls[i]));
        // Has to come before the break below, since the まで line that stops the loop is the one
        // that tells the result.
        readClosing(r, l);
        if (startsWith(l, U"変化") || startsWith(l, U"まで"))
            break;
        const bool moves = !l.empty() && (l[0] == U'▲' || l[0] == U'△' || l[0] == U'☗' || l[0] == U'☖');
        if (moves && !diagramComplete(r, line))
            return r.result;
        if (!moves) {
            bool handled = false;
            if (!readHeader(r, line, l, handled))
                return r.result;
            if (handled)
                continue;
            if (isEnding(l)) {
                if (startsWith(l, U"投了"))
                    r.resign();
                r.result.record.timeUp = startsWith(l, U"切れ負け") || startsWith(l, U"time up");
                break;
            }
            return r.failed(line, ReadRefusal::NotMoveLine);
        }
        // The moves of a line, each from its side mark to the next.
        size_t start = 0;
        // The search starts one past the current mark, or it would find that mark again and never
        // advance. "▲７六歩    △３四歩" splits into two tokens; canonicalKi2 drops the spaces at the end
        // of the first.
        while (start < l.size()) {
            size_t end = l.find_first_of(U"▲△☗☖", start + 1);
            if (end == std::u32string::npos)
                end = l.size();
            if (!readKi2Move(r, line, std::u32string_view(l).substr(start, end - start)))
                return r.result;
            start = end;
        }
    }
    // Catches a short diagram with no move after it. The returned bool can be ignored because a
    // refusal is already written into r.result.
    diagramComplete(r, int(ls.size()));
    return r.result;
}

} // namespace kifu

using namespace kifu;

std::string KifuFormats::writeKi2(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = header(r);
    for (size_t i = 0; i < played.moves.size(); ++i) {
        // The previous move lets Notation write 同 for a move to the same square; the first move
        // has none.
        out += Notation::move(played.before[i], played.moves[i], turnOf(i), i ? played.moves[i - 1] : std::string());
        // Six moves to a line: indexes 5, 11 and so on end one, and so does the last move, so that
        // the closing text starts on its own line.
        out += (i % 6 == 5 || i + 1 == played.moves.size()) ? "\n" : "    ";
    }
    return out + closing(played, r.timeUp);
}

// Tries the text as USI first, then as a book move through readKi2Move. If that fails and no
// promotion was stated, both endings are tried in its place.
KifuFormats::TypedMove KifuFormats::readMove(const Position &before, Side side, std::string_view previous,
                                             std::string_view text) {
    TypedMove out;
    const std::string_view ascii = trimAscii(text);
    if (const auto usi = fromUsi(ascii)) {
        const MoveRefusal why = refusal(before, *usi, side);
        if (why == MoveRefusal::None)
            out.code = *usi;
        else
            out.error = "「" + std::string(ascii) + "」は指せません（" + Refusals::sentence(why) + "）";
        return out;
    }
    std::u32string written = canonicalKi2(decode(text));
    if (written.empty()) {
        out.error = "指し手がありません";
        return out;
    }
    const char32_t mark = side == SENTE ? U'▲' : U'△';
    if (written[0] != U'▲' && written[0] != U'△')
        written.insert(written.begin(), mark);
    // The reader of a record's moves, on this position with this side to move.
    const auto read = [&](std::u32string_view token, std::string &error) -> std::string {
        // A fresh Reader for each attempt, so that a failed one leaves nothing behind. Its count
        // of earlier moves is set to 0 or 1 so that turn() gives this side.
        Reader r;
        r.position = before;
        r.previous = std::string(previous);
        r.before = side == SENTE ? 0 : 1;
        if (readKi2Move(r, 1, token))
            return r.result.record.moves.back();
        // "1行目: 1手目「…」…": the line and the move number mean nothing for one move.
        error = r.result.error;
        if (const size_t at = error.find("手目"); at != std::string::npos)
            error.erase(0, at + std::string_view("手目").size());
        return {};
    };
    out.code = read(written, out.error);
    // One test covers both endings, since 不成 also ends in 成 and canonicalKi2 has already turned 生
    // into 不成.
    const bool says = written.size() >= 1 && written.back() == U'成';
    if (out.code.empty() && !says) {
        // Neither 成 nor 不成 typed: a move that may do either is asked, as a tap asks it.
        std::string ignored;
        const std::string promoted = read(written + U"成", ignored), unpromoted = read(written + U"不成", ignored);
        // Both readings must be the same piece going to the same square, so the first four digits
        // are compared: "88221" and "88220" agree on "8822". If they differ, the code stays empty
        // and the first error stands.
        if (!promoted.empty() && !unpromoted.empty() && promoted.substr(0, 4) == unpromoted.substr(0, 4)) {
            out.code = unpromoted;
            out.askPromotion = true;
        } else if (!promoted.empty() != !unpromoted.empty()) {
            // Only one ending is possible, so there is nothing to ask. A sente pawn typed as "１一歩"
            // from 1二 has to promote and reads as "12111".
            out.code = promoted.empty() ? unpromoted : promoted;
        }
        if (!out.code.empty())
            out.error.clear();
    }
    return out;
}
