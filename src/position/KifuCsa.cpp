// CSA: "+7776FU" statements, several to a line when split by commas, and "%TORYO".
#include "KifuShared.h"
#include "Notation.h"
#include "ShogiUtil.h"

namespace kifu {
namespace {

constexpr const char *CSA_INITIAL[] = {
    "P1-KY-KE-GI-KI-OU-KI-GI-KE-KY", "P2 * -HI *  *  *  *  * -KA * ", "P3-FU-FU-FU-FU-FU-FU-FU-FU-FU",
    "P4 *  *  *  *  *  *  *  *  * ", "P5 *  *  *  *  *  *  *  *  * ", "P6 *  *  *  *  *  *  *  *  * ",
    "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU", "P8 * +KA *  *  *  *  * +HI * ", "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY"};

bool readCsaMove(Reader &r, int line, std::string_view s) {
    const std::string shown(s);
    if (s.size() < 7)
        return r.fail(r.atMove(line, ReadRefusal::UnreadableMove, shown));
    if ((s[0] == '+') != (r.turn() == SENTE))
        return r.fail(r.atMove(line, ReadRefusal::WrongMark, shown));
    const auto digit = [&](size_t i) { return s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1; };
    const int fx = digit(1), fy = digit(2), tx = digit(3), ty = digit(4);
    if (fx < 0 || fy < 0 || tx < 1 || ty < 1 || (fx == 0) != (fy == 0) || s.size() != 7)
        return r.fail(r.atMove(line, ReadRefusal::UnreadableMove, shown));
    const std::string_view name = s.substr(5, 2);
    int kind = 0;
    bool promotedName = false;
    for (int k = 1; k <= 8; ++k) {
        if (name == CSA_NAMES[k])
            kind = k;
        else if (*CSA_PROMOTED[k] && name == CSA_PROMOTED[k])
            kind = k, promotedName = true;
    }
    if (kind == 0)
        return r.fail(r.atMove(line, ReadRefusal::NoPieceName, shown));
    if (fx == 0) {
        if (promotedName)
            return r.fail(r.atMove(line, ReadRefusal::PromotedDrop, shown));
        return r.play(line, code(0, kind, tx, ty, false), shown);
    }
    const int mover = r.position.pieceAt(fx, fy, r.turn());
    bool promote = false;
    if (mover) {
        const int moverKind = ShogiUtil::getKomaKindFromKomaNumber(mover);
        const bool was = r.position.piece(mover).promoted();
        promote = promotedName && !was;
        if (moverKind != kind || (was && !promotedName))
            return r.fail(r.wrongPiece(line, shown, fx, fy));
    }
    return r.play(line, code(fx, fy, tx, ty, promote), shown);
}
} // namespace

KifuRead readCsa(std::string_view text) {
    Reader r;
    const std::vector<std::string_view> ls = lines(text);
    bool sideSeen = false;
    for (size_t i = 0; i < ls.size(); ++i) {
        const int line = int(i) + 1;
        const std::string_view l = trimAscii(ls[i]);
        // Comments, names and other information take the whole line, commas and all.
        if (l.substr(0, 2) == "N+" || l.substr(0, 2) == "N-") {
            (l[1] == '+' ? r.result.record.sente : r.result.record.gote) = std::string(trimAscii(l.substr(2)));
            continue;
        }
        if (l.substr(0, 7) == "$EVENT:") {
            r.result.record.title = std::string(trimAscii(l.substr(7)));
            continue;
        }
        if (l.substr(0, 12) == "$START_TIME:") {
            r.result.record.date = std::string(trimAscii(l.substr(12)));
            continue;
        }
        if (l.empty() || l[0] == '\'' || l[0] == 'N' || l[0] == '$' || l[0] == 'V')
            continue;
        if (l.size() >= 2 && l[0] == 'P' && l[1] >= '1' && l[1] <= '9') {
            const int k = l[1] - '1';
            std::string_view want = CSA_INITIAL[k];
            if (trimAscii(l) != trimAscii(want))
                return r.failed(line, ReadRefusal::NotInitialDiagram);
            continue;
        }
        // A line may hold several statements split by commas.
        size_t start = 0;
        while (start <= l.size()) {
            size_t end = l.find(',', start);
            if (end == std::string_view::npos)
                end = l.size();
            const std::string_view st = trimAscii(l.substr(start, end - start));
            start = end + 1;
            if (st.empty() || st[0] == 'V' || st[0] == 'N' || st[0] == '$' || st[0] == 'T')
                continue;
            if (st[0] == '%') {
                if (st == "%TORYO")
                    r.resign();
                r.result.record.timeUp = st == "%TIME_UP";
                return r.result;
            }
            if (st.substr(0, 2) == "PI") {
                if (st.size() > 2)
                    return r.failed(line, ReadRefusal::HandicapPosition);
                continue;
            }
            if (st[0] == 'P')
                return r.failed(line, ReadRefusal::NotInitialDiagram);
            if ((st == "+" || st == "-") && !sideSeen && r.result.record.moves.empty()) {
                sideSeen = true;
                if (st == "-")
                    return r.failed(line, ReadRefusal::GoteToMove);
                continue;
            }
            if (st[0] == '+' || st[0] == '-') {
                if (!readCsaMove(r, line, st))
                    return r.result;
                continue;
            }
            {
                ReadFault f = Reader::at(line, ReadRefusal::UnreadableStatement);
                f.written = std::string(st);
                return r.failed(f);
            }
        }
    }
    return r.result;
}

} // namespace kifu

using namespace kifu;

std::string KifuFormats::writeCsa(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = "V2.2\nN+" + r.sente + "\nN-" + r.gote + "\n";
    if (!r.title.empty())
        out += "$EVENT:" + r.title + "\n";
    if (!r.date.empty())
        out += "$START_TIME:" + r.date + "\n";
    out += "PI\n+\n";
    for (size_t i = 0; i < played.moves.size(); ++i) {
        const Position &p = played.before[i];
        const std::string &m = played.moves[i];
        const int mover = p.movePieces(m, turnOf(i)).mover;
        const int kind = ShogiUtil::getKomaKindFromKomaNumber(mover);
        const bool promoted = m[4] == '1' || (p.piece(mover).onBoard() && p.piece(mover).promoted());
        out += turnOf(i) == SENTE ? "+" : "-";
        out += m.substr(0, 4);
        if (m[0] == '0')
            out[out.size() - 3] = '0'; // a drop's origin is "00"
        out += promoted ? CSA_PROMOTED[kind] : CSA_NAMES[kind];
        out += "\n";
    }
    return out + (played.resigned ? "%TORYO\n" : r.timeUp ? "%TIME_UP\n" : "%CHUDAN\n");
}
