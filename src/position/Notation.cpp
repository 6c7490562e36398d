#include "Notation.h"
#include "ShogiUtil.h"

#include <vector>

namespace {
constexpr int N = ShogiConst::KOMA_COUNT;

// Rank steps toward the opponent.
int ahead(Side side) {
    return side == Side::Sente ? -1 : 1;
}

// How a piece goes to the target, as the mover sees it: 上 forward, 引 back, 寄 sideways.
const char *vertical(const Position::Piece &p, int ty, Side side) {
    const int d = (ty - p.y) * ahead(side);
    return d > 0 ? "上" : d < 0 ? "引" : "寄";
}

// How far to the mover's right a file lies: sente's right is file 1, gote's file 9.
int rightness(int file, Side side) {
    return side == Side::Sente ? -file : file;
}

// "右" or "左" when the mover stands alone at that end of the group, "" otherwise.
std::string end(const Position &p, int mover, const std::vector<int> &group, Side side) {
    const int mine = rightness(p.piece(mover).x, side);
    bool right = true, left = true;
    for (int n : group) {
        if (n == mover)
            continue;
        const int r = rightness(p.piece(n).x, side);
        right = right && r < mine;
        left = left && r > mine;
    }
    return right ? "右" : left ? "左" : "";
}
} // namespace

const char *Notation::pieceName(int kind, bool promoted) {
    static constexpr const char *NAMES[] = {"", "歩", "香", "桂", "銀", "金", "飛", "角", "玉"};
    static constexpr const char *PROMOTED[] = {"", "と", "成香", "成桂", "成銀", "金", "龍", "馬", "玉"};
    if (kind < 1 || kind > 8)
        return "";
    return promoted ? PROMOTED[kind] : NAMES[kind];
}

const char *Notation::fileName(int file) {
    static constexpr const char *FILES[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    return file >= 1 && file <= 9 ? FILES[file] : "";
}

const char *Notation::rankName(int rank) {
    static constexpr const char *RANKS[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    return rank >= 1 && rank <= 9 ? RANKS[rank] : "";
}

std::string Notation::marks(const Position &p, std::string_view m, Side side) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return {};
    const int mover = p.movePieces(m, side).mover;
    if (mover == 0)
        return {};
    const Kind kind = Position::kindOf(mover);
    const Position::Piece &piece = p.piece(mover);
    const int tx = m[2] - '0', ty = m[3] - '0';

    // Every piece of the mover's name on the board that reaches the target, the mover too.
    std::vector<int> group;
    for (int n = 1; n <= N; ++n) {
        const Position::Piece &o = p.piece(n);
        if (o.onBoard() && o.side == side && Position::kindOf(n) == kind &&
            o.promoted() == (piece.onBoard() && piece.promoted()) && (n == mover || p.isMovable(n, tx, ty)))
            group.push_back(n);
    }

    if (piece.inHand()) // a drop says so only when a piece on the board could go there too
        return group.empty() ? "" : "打";

    std::string out;
    if (group.size() > 1) {
        const char *v = vertical(piece, ty, side);
        std::vector<int> same; // the pieces that go the mover's way
        for (int n : group)
            if (std::string_view(vertical(p.piece(n), ty, side)) == v)
                same.push_back(n);
        // Only golds, gold-likes and silvers step straight ahead with a twin beside them.
        const bool stepper = kind == Kind::Kin || kind == Kind::Gin || (piece.promoted() && kind < Kind::Gin);
        if (same.size() == 1)
            out = v;
        else if (stepper && piece.x == tx && (ty - piece.y) * ahead(side) == 1)
            out = "直";
        else if (const std::string s = end(p, mover, group, side); !s.empty())
            out = s;
        else if (const std::string t = end(p, mover, same, side); !t.empty())
            out = t + v;
    }
    if (m[4] == '1')
        out += "成";
    else if (Position::isNariJudge(side, piece, int(kind), ty))
        out += "不成";
    return out;
}

std::string Notation::move(const Position &p, std::string_view m, Side side, std::string_view previous) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return {};
    const int mover = p.movePieces(m, side).mover;
    if (mover == 0)
        return {};
    const Position::Piece &piece = p.piece(mover);
    std::string out = side == Side::Sente ? "▲" : "△";
    if (previous.size() == 5 && previous.substr(2, 2) == m.substr(2, 2) && previous != ShogiConst::XYXYN_FINISH)
        out += "同";
    else
        out += std::string(fileName(m[2] - '0')) + rankName(m[3] - '0');
    out += pieceName(int(Position::kindOf(mover)), piece.onBoard() && piece.promoted());
    return out + marks(p, m, side);
}
