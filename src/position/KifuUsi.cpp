// USI: "position startpos moves 7g7f 3c3d", and the final position as SFEN.
#include "KifuShared.h"
#include "ShogiUtil.h"

#include <algorithm>

namespace kifu {
namespace {
// The start position in the first three SFEN fields, without the move number. readUsi compares the
// fields as text, so the side to move and the empty hands must match too.
constexpr std::string_view INITIAL_SFEN = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b -";
} // namespace

// Each square is a file digit and a rank letter, and the two helpers give 0 for a character out of
// range, which makes the whole token no move.
std::optional<std::string> fromUsi(std::string_view t) {
    const auto file = [](char c) { return c >= '1' && c <= '9' ? c - '0' : 0; };
    const auto rank = [](char c) { return c >= 'a' && c <= 'i' ? c - 'a' + 1 : 0; };
    if (t.size() == 4 && t[1] == '*') {
        // The search starts past the blank that stands for kind 0, so the index of the letter is
        // the kind itself: "P*5e" finds P at 1 and becomes "01550".
        const char *k = std::char_traits<char>::find(USI_LETTERS + 1, 8, t[0]);
        if (!k || !file(t[2]) || !rank(t[3]))
            return std::nullopt;
        return code(0, int(k - USI_LETTERS), file(t[2]), rank(t[3]), false);
    }
    // Length alone tells a promotion once the fifth character is known to be "+": "8h2b+" becomes
    // "88221".
    if ((t.size() == 4 || (t.size() == 5 && t[4] == '+')) && file(t[0]) && rank(t[1]) && file(t[2]) && rank(t[3]))
        return code(file(t[0]), rank(t[1]), file(t[2]), rank(t[3]), t.size() == 5);
    return std::nullopt;
}

KifuRead readUsi(std::string_view text) {
    Reader r;
    const std::vector<std::string_view> ls = lines(text);
    bool started = false;
    for (size_t i = 0; i < ls.size(); ++i) {
        const int line = int(i) + 1;
        std::vector<std::string_view> tokens;
        std::string_view l = ls[i];
        while (!(l = trimAscii(l)).empty()) {
            // npos is the largest value, so the smaller result is the nearer separator, and npos
            // remains only when the rest of the line is one token.
            const size_t sp = std::min(l.find(' '), l.find('\t'));
            tokens.push_back(l.substr(0, sp));
            l = sp == std::string_view::npos ? std::string_view() : l.substr(sp);
        }
        for (size_t k = 0; k < tokens.size(); ++k) {
            const std::string_view t = tokens[k];
            // These words may stand anywhere and only mark the text as begun, so "position
            // startpos" alone reads as a record without moves, and a bare list of moves reads too.
            if (t == "position" || t == "moves" || t == "startpos") {
                started = true;
                continue;
            }
            if (t == "sfen") {
                std::string s;
                // Joining the fields with single spaces makes the spacing of the input irrelevant;
                // with fewer than three fields the comparison below fails.
                for (size_t j = k + 1; j < tokens.size() && j <= k + 3; ++j)
                    s += (j > k + 1 ? " " : "") + std::string(tokens[j]);
                // Even the initial position is refused once moves have been read.
                if (s != INITIAL_SFEN || !r.result.record.moves.empty())
                    return r.failed(line, ReadRefusal::NotInitialSfen);
                // This lands on the hands field, and the loop's own step goes past it. In "sfen
                // ... b - 1 moves 7g7f" the next token is "1", so one more is skipped.
                k += 3;
                if (k + 1 < tokens.size() && tokens[k + 1] != "moves")
                    ++k; // the move number
                started = true;
                continue;
            }
            if (t == "resign") {
                r.resign();
                return r.result;
            }
            const std::optional<std::string> m = fromUsi(t);
            if (!m)
                return r.failed(r.atMove(line, ReadRefusal::UnreadableUsiMove, std::string(t)));
            started = true;
            // play has already put its fault into the result, so that is returned as it stands.
            if (!r.play(line, *m, std::string(t)))
                return r.result;
        }
    }
    // Each token either sets the flag or returns, so this is reached only when the text has no
    // tokens at all.
    if (!started)
        return r.failed(1, ReadRefusal::NoMoves);
    return r.result;
}

} // namespace kifu

using namespace kifu;

std::string KifuFormats::usiMove(const Position &p, std::string_view m) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return {};
    const auto square = [](char f, char r) { return std::string{f, char('a' + (r - '1'))}; };
    if (m[0] == '0') {
        // The kind digit indexes USI_LETTERS, which has letters for 1 to 8.
        if (m[1] < '1' || m[1] > '8')
            return {};
        return std::string{USI_LETTERS[m[1] - '0'], '*'} + square(m[2], m[3]);
    }
    (void)p;
    return square(m[0], m[1]) + square(m[2], m[3]) + (m[4] == '1' ? "+" : "");
}

std::string KifuFormats::writeUsi(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = "position startpos";
    if (!played.moves.empty())
        out += " moves";
    // replay stops at the first move that is not allowed, so the text holds the playable beginning
    // of the record.
    for (size_t i = 0; i < played.moves.size(); ++i)
        out += " " + usiMove(played.before[i], played.moves[i]);
    return out + "\n";
}

std::string KifuFormats::writeSfen(const KifuRecord &r) {
    const Played played = replay(r);
    const Position &p = played.last;
    std::string out;
    for (int rank = 1; rank <= 9; ++rank) {
        int empty = 0;
        // SFEN writes a rank from file 9 down to file 1, with each run of empty squares as one
        // digit.
        for (int file = 9; file >= 1; --file) {
            const int n = p.pieceAt(file, rank);
            if (n == 0) {
                ++empty;
                continue;
            }
            if (empty)
                out += char('0' + empty);
            empty = 0;
            const Position::Piece &piece = p.piece(n);
            if (piece.promoted())
                out += '+';
            const char c = USI_LETTERS[ShogiUtil::getKomaKindFromKomaNumber(n)];
            out += piece.sente() ? c : char(c - 'A' + 'a');
        }
        // A run that reaches file 1 has no piece after it to write it out; an empty rank becomes
        // "9" here.
        if (empty)
            out += char('0' + empty);
        if (rank < 9)
            out += '/';
    }
    // After one move the side is "w" and the move number at the end is 2.
    out += turnOf(played.moves.size()) == SENTE ? " b " : " w ";
    std::string hands;
    for (const Side turn : {SENTE, GOTE})
        for (const int kind : {6, 7, 5, 4, 3, 2, 1}) { // rook, bishop, gold, silver, knight, lance, pawn
            const int n = p.handCount(turn, kind);
            // A single piece is written without a count: "P" for one pawn, "2P" for two.
            if (n > 1)
                hands += number(n);
            if (n > 0)
                hands += turn == SENTE ? USI_LETTERS[kind] : char(USI_LETTERS[kind] - 'A' + 'a');
        }
    out += hands.empty() ? "-" : hands;
    return out + " " + number(int(played.moves.size()) + 1);
}
