#include "KifuFormats.h"
#include "Notation.h"
#include "ShogiUtil.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
constexpr int SENTE = ShogiConst::TURN_CODE_SENTE;
constexpr int GOTE = ShogiConst::TURN_CODE_GOTE;

int turnOf(size_t index) {
    return index % 2 ? GOTE : SENTE;
}

Position initial() {
    return *Position::parse(ShogiConst::DEFAULT_CSV);
}

bool isFinish(std::string_view m) {
    return m == ShogiConst::XYXYN_FINISH;
}

// Plays the move when the position allows it.
bool playIfAllowed(Position &p, std::string_view m, int turnCode) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return false;
    const Position::MovePieces pieces = p.movePieces(m, turnCode);
    if (pieces.mover == 0 || !p.isProgress(pieces.mover, m[2] - '0', m[3] - '0', turnCode))
        return false;
    p.play(m, turnCode, pieces);
    return true;
}

// The moves a writer writes, each with the position before it; and whether a resignation ends them.
struct Played {
    std::vector<std::string> moves;
    std::vector<Position> before;
    Position last;
    bool resigned = false;
};

Played replay(const KifuRecord &r) {
    Played out;
    out.last = initial();
    for (const std::string &m : r.moves) {
        if (isFinish(m)) {
            out.resigned = true;
            break;
        }
        Position next = out.last;
        if (!playIfAllowed(next, m, turnOf(out.moves.size())))
            break;
        out.before.push_back(out.last);
        out.moves.push_back(m);
        out.last = next;
    }
    return out;
}

std::string number(int n) {
    return std::to_string(n);
}

// ---- texts ---------------------------------------------------------------------------------

void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string utf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s)
        appendUtf8(out, c);
    return out;
}

// Malformed bytes read as U+FFFD, so that no text from outside can stop the reading.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t v = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra >= 0 && i + extra < s.size() + (extra == 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char d = s[i + k];
            ok = (d & 0xC0) == 0x80;
            v = (v << 6) | (d & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += v;
        i += extra + 1;
    }
    return out;
}

std::vector<std::string_view> lines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        out.push_back(l);
        start = end + 1;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\r';
}

std::u32string trim(std::u32string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return std::u32string(s);
}

std::string_view trimAscii(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::u32string_view s, std::u32string_view p) {
    return s.substr(0, p.size()) == p;
}

// ---- pieces by name --------------------------------------------------------------------------

struct PieceName {
    std::u32string_view text;
    int kind;
    bool promoted;
};
// Longer names first, so that "成銀" is not read as a promotion of "銀".
constexpr PieceName PIECE_NAMES[] = {{U"成銀", 4, true}, {U"成桂", 3, true}, {U"成香", 2, true}, {U"歩", 1, false},
                                     {U"香", 2, false},  {U"桂", 3, false},  {U"銀", 4, false},  {U"金", 5, false},
                                     {U"飛", 6, false},  {U"角", 7, false},  {U"玉", 8, false},  {U"王", 8, false},
                                     {U"と", 1, true},   {U"龍", 6, true},   {U"竜", 6, true},   {U"馬", 7, true},
                                     {U"全", 4, true},   {U"圭", 3, true},   {U"杏", 2, true}};

const PieceName *readPieceName(std::u32string_view &s) {
    for (const PieceName &n : PIECE_NAMES)
        if (startsWith(s, n.text)) {
            s.remove_prefix(n.text.size());
            return &n;
        }
    return nullptr;
}

constexpr std::u32string_view FILE_CHARS = U"１２３４５６７８９";
constexpr std::u32string_view RANK_CHARS = U"一二三四五六七八九";

// A file as a full-width or ASCII digit, a rank as a kanji, full-width or ASCII digit; 0 for none.
int readDigit(std::u32string_view &s, bool rank) {
    if (s.empty())
        return 0;
    int v = 0;
    if (s[0] >= U'1' && s[0] <= U'9')
        v = int(s[0] - U'0');
    else if (const size_t f = FILE_CHARS.find(s[0]); f != std::u32string_view::npos)
        v = int(f) + 1;
    else if (const size_t r = RANK_CHARS.find(s[0]); rank && r != std::u32string_view::npos)
        v = int(r) + 1;
    if (v)
        s.remove_prefix(1);
    return v;
}

constexpr const char *CSA_NAMES[] = {"", "FU", "KY", "KE", "GI", "KI", "HI", "KA", "OU"};
constexpr const char *CSA_PROMOTED[] = {"", "TO", "NY", "NK", "NG", "", "RY", "UM", ""};
constexpr char USI_LETTERS[] = " PLNSGRBK";

std::string header(const KifuRecord &r) {
    std::string out;
    if (!r.date.empty())
        out += "開始日時：" + r.date + "\n";
    if (!r.title.empty())
        out += "棋戦：" + r.title + "\n";
    out += "手合割：平手\n先手：" + r.sente + "\n後手：" + r.gote + "\n";
    return out;
}

std::string closing(const Played &p, bool timeUp) {
    const int n = int(p.moves.size());
    const std::string winner = n % 2 ? "先手" : "後手";
    if (timeUp && !p.resigned)
        return "まで" + number(n) + "手で時間切れにより" + winner + "の勝ち\n";
    if (!p.resigned)
        return "まで" + number(n) + "手で中断\n";
    return "まで" + number(n) + "手で" + winner + "の勝ち\n";
}

// ---- reading ---------------------------------------------------------------------------------

struct Reader {
    KifuRead result;
    Position position = initial();
    std::string previous;

    // Moves read so far before the first one: 1 when gote moves first (a single typed move).
    size_t before = 0;
    int turn() const { return turnOf(before + result.record.moves.size()); }

    bool fail(int line, const std::string &reason) {
        result.line = line;
        result.error = number(line) + "行目: " + reason;
        result.record.moves.clear();
        return false;
    }

    // Plays a move read at the line, or fails with the reason.
    bool play(int line, const std::string &m, const std::string &written) {
        const std::string no = number(int(result.record.moves.size()) + 1) + "手目";
        const std::string why = KifuFormats::refusal(position, m, turn());
        if (!why.empty())
            return fail(line, no + "「" + written + "」は指せません（" + why + "）");
        position.play(m, turn(), position.movePieces(m, turn()));
        result.record.moves.push_back(m);
        previous = m;
        return true;
    }

    KifuRead failed(int line, const std::string &reason) {
        fail(line, reason);
        return result;
    }

    bool resign() {
        result.record.moves.push_back(ShogiConst::XYXYN_FINISH);
        return true;
    }

    // The board diagram read so far: its rank lines that match the initial position.
    int diagramRanks = 0;
    bool diagram = false;
};

std::string code(int fromFile, int fromRank, int toFile, int toRank, bool promote) {
    return {char('0' + fromFile), char('0' + fromRank), char('0' + toFile), char('0' + toRank), promote ? '1' : '0'};
}

const char *const NOT_INITIAL = "初期局面から始まる平手の棋譜だけを読み込めます";

// Words that end a line of moves in KIF and KI2.
constexpr std::u32string_view ENDINGS[] = {U"投了",     U"中断",     U"千日手",   U"詰み",     U"持将棋",
                                           U"切れ負け", U"反則勝ち", U"反則負け", U"入玉勝ち", U"不戦勝",
                                           U"不戦敗",   U"封じ手",   U"不詰",     U"time up",  U"まで"};

// The ranks of the initial position as a KIF board diagram writes them, gote's pieces with "v".
constexpr std::u32string_view INITIAL_DIAGRAM[] = {
    U"v香v桂v銀v金v玉v金v銀v桂v香", U" ・v飛 ・ ・ ・ ・ ・v角 ・", U"v歩v歩v歩v歩v歩v歩v歩v歩v歩",
    U" ・ ・ ・ ・ ・ ・ ・ ・ ・", U" ・ ・ ・ ・ ・ ・ ・ ・ ・", U" ・ ・ ・ ・ ・ ・ ・ ・ ・",
    U" 歩 歩 歩 歩 歩 歩 歩 歩 歩", U" ・ 角 ・ ・ ・ ・ ・ 飛 ・", U" 香 桂 銀 金 玉 金 銀 桂 香"};

const std::string FROM_DIAGRAM = std::string("局面図が初期局面ではありません。") + NOT_INITIAL;

// A rank line of a board diagram ("|v香v桂…|一"): true when it is the next rank of the
// initial position.
bool initialRank(Reader &r, std::u32string_view l) {
    std::u32string row(l.substr(1, std::min<size_t>(18, l.size() - 1)));
    std::replace(row.begin(), row.end(), U'王', U'玉');
    if (r.diagramRanks >= 9 || row != INITIAL_DIAGRAM[r.diagramRanks] || l.size() < 20 || l[19] != U'|')
        return false;
    ++r.diagramRanks;
    return true;
}

// Header lines ("先手：名前", or with an ASCII colon "先手:名前"), comments and a board diagram:
// false with the reason for one that says the game starts elsewhere. A diagram of exactly the
// initial position, with empty hands and sente to move, is the initial position.
bool readHeader(Reader &r, int line, std::u32string_view l, bool &handled) {
    handled = true;
    if (l.empty() || l[0] == U'#' || l[0] == U'*' || l[0] == U'&')
        return true;
    if (startsWith(l, U"|")) {
        r.diagram = true;
        return initialRank(r, l) || r.fail(line, FROM_DIAGRAM);
    }
    if (startsWith(l, U"+---") || startsWith(l, U"９ ８") || startsWith(l, U"先手番") || startsWith(l, U"下手番"))
        return true;
    if (startsWith(l, U"後手番") || startsWith(l, U"上手番"))
        return r.fail(line, "後手から指す局面です。" + std::string(NOT_INITIAL));
    // A move line starts with its number; a header never does, and its colon may be ASCII.
    const size_t colon = l.find_first_of(U"：:");
    if (colon == std::u32string_view::npos || (l[0] >= U'0' && l[0] <= U'9'))
        return handled = false, true;
    const std::u32string key = trim(l.substr(0, colon));
    const std::u32string value = trim(l.substr(colon + 1));
    if (key == U"手合割") {
        if (value != U"平手" && !value.empty())
            return r.fail(line, "手合割が平手ではありません。" + std::string(NOT_INITIAL));
    } else if (key == U"先手" || key == U"下手") {
        r.result.record.sente = utf8(value);
    } else if (key == U"後手" || key == U"上手") {
        r.result.record.gote = utf8(value);
    } else if (key == U"棋戦") {
        r.result.record.title = utf8(value);
    } else if (key == U"開始日時") {
        r.result.record.date = utf8(value);
    } else if (key.size() == 5 && key.substr(1) == U"手の持駒") {
        r.diagram = true;
        if (!value.empty() && value != U"なし")
            return r.fail(line, FROM_DIAGRAM);
    }
    return true; // any other header: a place, a time, a note
}

// A diagram that ends before its ninth rank is not the initial position.
bool diagramComplete(Reader &r, int line) {
    return !r.diagram || r.diagramRanks == 9 || r.fail(line, FROM_DIAGRAM);
}

bool isEnding(std::u32string_view s) {
    return std::any_of(std::begin(ENDINGS), std::end(ENDINGS), [&](std::u32string_view e) { return startsWith(s, e); });
}

// The destination of a KIF or KI2 move: "７六", "同", "同　"; false when there is none.
bool readDestination(std::u32string_view &s, const std::string &previous, int &file, int &rank) {
    if (!s.empty() && (s[0] == U'同' || s[0] == U'仝')) {
        s.remove_prefix(1);
        while (!s.empty() && isSpace(s[0]))
            s.remove_prefix(1);
        if (previous.size() != 5)
            return false;
        std::u32string_view again = s; // "同７六歩" names the square too
        const int f = readDigit(again, false), r = readDigit(again, true);
        if (f && r)
            s = again;
        file = previous[2] - '0';
        rank = previous[3] - '0';
        return true;
    }
    file = readDigit(s, false);
    rank = readDigit(s, true);
    return file && rank;
}

// The closing line, where KI2 (and a KIF without an ending line) tells how the game ended:
// "まで64手で先手の勝ち" after a resignation, "まで64手で時間切れにより先手の勝ち" on the clock.
void readClosing(Reader &r, std::u32string_view l) {
    if (!startsWith(l, U"まで") || l.find(U"の勝ち") == std::u32string_view::npos)
        return;
    if (l.find(U"時間切れ") != std::u32string_view::npos || l.find(U"切れ負け") != std::u32string_view::npos)
        r.result.record.timeUp = true;
    else
        r.resign();
}

// ---- KIF -------------------------------------------------------------------------------------

KifuRead readKif(std::string_view text) {
    Reader r;
    const std::vector<std::string_view> ls = lines(text);
    for (size_t i = 0; i < ls.size(); ++i) {
        const int line = int(i) + 1;
        const std::u32string l = trim(decode(ls[i]));
        readClosing(r, l); // reached only when no line of moves said how the game ended
        if (startsWith(l, U"変化") || startsWith(l, U"まで"))
            break; // the main line only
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
        while (!s.empty() && s[0] >= U'0' && s[0] <= U'9' && n < 100000) {
            n = n * 10 + int(s[0] - U'0');
            s.remove_prefix(1);
        }
        if (n == 0 || s.empty() || !isSpace(s[0]))
            return r.failed(line, "指し手の行として読めません");
        if (!diagramComplete(r, line))
            return r.result;
        while (!s.empty() && isSpace(s[0]))
            s.remove_prefix(1);
        if (n != int(r.result.record.moves.size()) + 1)
            return r.failed(line,
                            "手数が" + number(int(r.result.record.moves.size()) + 1) + "ではなく" + number(n) + "です");
        if (isEnding(s)) {
            if (startsWith(s, U"投了"))
                r.resign();
            r.result.record.timeUp = startsWith(s, U"切れ負け") || startsWith(s, U"time up");
            break;
        }
        // Some programs write the side's mark before the move: "   1 ▲７六歩(77)".
        if (!s.empty() && (s[0] == U'▲' || s[0] == U'△' || s[0] == U'☗' || s[0] == U'☖')) {
            if ((s[0] == U'▲' || s[0] == U'☗') != (r.turn() == SENTE))
                return r.failed(line, number(n) + "手目の手番の印が違います");
            s.remove_prefix(1);
        }
        const std::u32string_view start = s;
        int file = 0, rank = 0;
        const bool hadSame = !s.empty() && (s[0] == U'同' || s[0] == U'仝');
        if (!readDestination(s, r.previous, file, rank))
            return r.failed(line, hadSame ? "「同」の前に指し手がありません" : "行き先の升が読めません");
        const PieceName *name = readPieceName(s);
        if (!name)
            return r.failed(line, "駒の名前が読めません");
        bool promote = false, drop = false;
        if (startsWith(s, U"不成") || startsWith(s, U"生"))
            s.remove_prefix(s[0] == U'生' ? 1 : 2);
        else if (startsWith(s, U"成"))
            promote = true, s.remove_prefix(1);
        else if (startsWith(s, U"打"))
            drop = true, s.remove_prefix(1);
        int fromFile = 0, fromRank = 0;
        if (!drop) {
            if (s.size() < 4 || s[0] != U'(' || s[3] != U')' || s[1] < U'1' || s[1] > U'9' || s[2] < U'1' ||
                s[2] > U'9')
                return r.failed(line, "動かす駒の升（括弧の中の二桁）が読めません");
            fromFile = int(s[1] - U'0');
            fromRank = int(s[2] - U'0');
            s.remove_prefix(4);
        }
        const std::u32string_view written = start.substr(0, start.size() - s.size());
        if (drop && name->promoted)
            return r.failed(line, "成った駒は打てません");
        const std::string m =
            drop ? code(0, name->kind, file, rank, false) : code(fromFile, fromRank, file, rank, promote);
        if (!drop) {
            const int mover = r.position.pieceAt(fromFile, fromRank, r.turn());
            if (mover && (ShogiUtil::getKomaKindFromKomaNumber(mover) != name->kind ||
                          r.position.piece(mover).promoted() != name->promoted))
                return r.failed(line, number(n) + "手目「" + utf8(written) + "」: " + Notation::fileName(fromFile) +
                                          Notation::rankName(fromRank) + "の駒は" +
                                          Notation::pieceName(ShogiUtil::getKomaKindFromKomaNumber(mover),
                                                              r.position.piece(mover).promoted()) +
                                          "です");
        }
        if (!r.play(line, m, utf8(written)))
            return r.result;
    }
    diagramComplete(r, int(ls.size()));
    return r.result;
}

// ---- KI2 -------------------------------------------------------------------------------------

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
    const std::string no = number(int(r.result.record.moves.size()) + 1) + "手目";
    if (written.empty() || (written[0] == U'▲') != (r.turn() == SENTE))
        return r.fail(line, no + "「" + shown + "」の手番の印が違います");
    std::u32string_view s = std::u32string_view(written).substr(1);
    int file = 0, rank = 0;
    const bool hadSame = !s.empty() && s[0] == U'同';
    if (!readDestination(s, r.previous, file, rank))
        return r.fail(line,
                      no + "「" + shown + "」" + (hadSame ? "の前に指し手がありません" : "の行き先の升が読めません"));
    const PieceName *name = readPieceName(s);
    if (!name)
        return r.fail(line, no + "「" + shown + "」の駒の名前が読めません");
    std::u32string want = written.substr(0, 1);
    want += decode(Notation::fileName(file));
    want += decode(Notation::rankName(rank));
    want += decode(Notation::pieceName(name->kind, name->promoted));
    want += s;

    std::vector<std::string> found;
    auto tryMove = [&](const std::string &m, bool dropMark) {
        if (!KifuFormats::refusal(r.position, m, r.turn()).empty())
            return;
        std::u32string mine = decode(Notation::move(r.position, m, r.turn()));
        if (mine == want || (dropMark && mine + U"打" == want))
            found.push_back(m);
    };
    for (int n = 1; n <= ShogiConst::KOMA_COUNT; ++n) {
        const Position::Piece &p = r.position.piece(n);
        if (!p.onBoard() || p.turnCode() != r.turn() || ShogiUtil::getKomaKindFromKomaNumber(n) != name->kind ||
            p.promoted() != name->promoted)
            continue;
        tryMove(code(p.x, p.y, file, rank, false), false);
        tryMove(code(p.x, p.y, file, rank, true), false);
    }
    if (!name->promoted && r.position.handCount(r.turn(), name->kind) > 0)
        tryMove(code(0, name->kind, file, rank, false), true);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() != 1) {
        bool reachable = false;
        for (int n = 1; n <= ShogiConst::KOMA_COUNT && !reachable; ++n) {
            const Position::Piece &p = r.position.piece(n);
            reachable = p.onBoard() && p.turnCode() == r.turn() &&
                        ShogiUtil::getKomaKindFromKomaNumber(n) == name->kind && p.promoted() == name->promoted &&
                        r.position.isProgress(n, file, rank, r.turn());
        }
        return r.fail(line, no + "「" + shown + "」は指せません（" +
                                (reachable ? "どの駒を動かすのか、印が合いません" : "その升へ行ける駒がありません") +
                                "）");
    }
    return r.play(line, found[0], shown);
}

KifuRead readKi2(std::string_view text) {
    Reader r;
    const std::vector<std::string_view> ls = lines(text);
    for (size_t i = 0; i < ls.size(); ++i) {
        const int line = int(i) + 1;
        const std::u32string l = trim(decode(ls[i]));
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
            return r.failed(line, "指し手の行として読めません");
        }
        // The moves of a line, each from its side mark to the next.
        size_t start = 0;
        while (start < l.size()) {
            size_t end = l.find_first_of(U"▲△☗☖", start + 1);
            if (end == std::u32string::npos)
                end = l.size();
            if (!readKi2Move(r, line, std::u32string_view(l).substr(start, end - start)))
                return r.result;
            start = end;
        }
    }
    diagramComplete(r, int(ls.size()));
    return r.result;
}

// ---- CSA -------------------------------------------------------------------------------------

constexpr const char *CSA_INITIAL[] = {
    "P1-KY-KE-GI-KI-OU-KI-GI-KE-KY", "P2 * -HI *  *  *  *  * -KA * ", "P3-FU-FU-FU-FU-FU-FU-FU-FU-FU",
    "P4 *  *  *  *  *  *  *  *  * ", "P5 *  *  *  *  *  *  *  *  * ", "P6 *  *  *  *  *  *  *  *  * ",
    "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU", "P8 * +KA *  *  *  *  * +HI * ", "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY"};

bool readCsaMove(Reader &r, int line, std::string_view s) {
    const std::string no = number(int(r.result.record.moves.size()) + 1) + "手目";
    const std::string shown(s);
    if (s.size() < 7)
        return r.fail(line, no + "「" + shown + "」は指し手として読めません");
    if ((s[0] == '+') != (r.turn() == SENTE))
        return r.fail(line, no + "「" + shown + "」の手番の印が違います");
    const auto digit = [&](size_t i) { return s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1; };
    const int fx = digit(1), fy = digit(2), tx = digit(3), ty = digit(4);
    if (fx < 0 || fy < 0 || tx < 1 || ty < 1 || (fx == 0) != (fy == 0) || s.size() != 7)
        return r.fail(line, no + "「" + shown + "」は指し手として読めません");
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
        return r.fail(line, no + "「" + shown + "」の駒の名前が読めません");
    if (fx == 0) {
        if (promotedName)
            return r.fail(line, no + "「" + shown + "」: 成った駒は打てません");
        return r.play(line, code(0, kind, tx, ty, false), shown);
    }
    const int mover = r.position.pieceAt(fx, fy, r.turn());
    bool promote = false;
    if (mover) {
        const int moverKind = ShogiUtil::getKomaKindFromKomaNumber(mover);
        const bool was = r.position.piece(mover).promoted();
        promote = promotedName && !was;
        if (moverKind != kind || (was && !promotedName))
            return r.fail(line, no + "「" + shown + "」: " + Notation::fileName(fx) + Notation::rankName(fy) +
                                    "の駒は" + Notation::pieceName(moverKind, was) + "です");
    }
    return r.play(line, code(fx, fy, tx, ty, promote), shown);
}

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
                return r.failed(line, std::string("局面図が初期局面ではありません。") + NOT_INITIAL);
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
                    return r.failed(line, std::string("駒落ちの局面です。") + NOT_INITIAL);
                continue;
            }
            if (st[0] == 'P')
                return r.failed(line, std::string("局面図が初期局面ではありません。") + NOT_INITIAL);
            if ((st == "+" || st == "-") && !sideSeen && r.result.record.moves.empty()) {
                sideSeen = true;
                if (st == "-")
                    return r.failed(line, std::string("後手から指す局面です。") + NOT_INITIAL);
                continue;
            }
            if (st[0] == '+' || st[0] == '-') {
                if (!readCsaMove(r, line, st))
                    return r.result;
                continue;
            }
            return r.failed(line, "「" + std::string(st) + "」は読めません");
        }
    }
    return r.result;
}

// ---- USI -------------------------------------------------------------------------------------

constexpr std::string_view INITIAL_SFEN = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b -";

std::optional<std::string> fromUsi(std::string_view t) {
    const auto file = [](char c) { return c >= '1' && c <= '9' ? c - '0' : 0; };
    const auto rank = [](char c) { return c >= 'a' && c <= 'i' ? c - 'a' + 1 : 0; };
    if (t.size() == 4 && t[1] == '*') {
        const char *k = std::char_traits<char>::find(USI_LETTERS + 1, 8, t[0]);
        if (!k || !file(t[2]) || !rank(t[3]))
            return std::nullopt;
        return code(0, int(k - USI_LETTERS), file(t[2]), rank(t[3]), false);
    }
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
            const size_t sp = std::min(l.find(' '), l.find('\t'));
            tokens.push_back(l.substr(0, sp));
            l = sp == std::string_view::npos ? std::string_view() : l.substr(sp);
        }
        for (size_t k = 0; k < tokens.size(); ++k) {
            const std::string_view t = tokens[k];
            if (t == "position" || t == "moves" || t == "startpos") {
                started = true;
                continue;
            }
            if (t == "sfen") {
                std::string s;
                for (size_t j = k + 1; j < tokens.size() && j <= k + 3; ++j)
                    s += (j > k + 1 ? " " : "") + std::string(tokens[j]);
                if (s != INITIAL_SFEN || !r.result.record.moves.empty())
                    return r.failed(line, std::string("SFENの局面が初期局面ではありません。") + NOT_INITIAL);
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
                return r.failed(line, number(int(r.result.record.moves.size()) + 1) + "手目「" + std::string(t) +
                                          "」はUSIの指し手として読めません");
            started = true;
            if (!r.play(line, *m, std::string(t)))
                return r.result;
        }
    }
    if (!started)
        return r.failed(1, "指し手がありません");
    return r.result;
}

} // namespace

// ---- the move checks --------------------------------------------------------------------------

KifuFormats::TypedMove KifuFormats::readMove(const Position &before, int turnCode, std::string_view previous,
                                             std::string_view text) {
    TypedMove out;
    const std::string_view ascii = trimAscii(text);
    if (const auto usi = fromUsi(ascii)) {
        out.error = refusal(before, *usi, turnCode);
        if (out.error.empty())
            out.code = *usi;
        else
            out.error = "「" + std::string(ascii) + "」は指せません（" + out.error + "）";
        return out;
    }
    std::u32string written = canonicalKi2(decode(text));
    if (written.empty()) {
        out.error = "指し手がありません";
        return out;
    }
    const char32_t mark = turnCode == SENTE ? U'▲' : U'△';
    if (written[0] != U'▲' && written[0] != U'△')
        written.insert(written.begin(), mark);
    // The reader of a record's moves, on this position with this side to move.
    const auto read = [&](std::u32string_view token, std::string &error) -> std::string {
        Reader r;
        r.position = before;
        r.previous = std::string(previous);
        r.before = turnCode == SENTE ? 0 : 1;
        if (readKi2Move(r, 1, token))
            return r.result.record.moves.back();
        // "1行目: 1手目「…」…": the line and the move number mean nothing for one move.
        error = r.result.error;
        if (const size_t at = error.find("手目"); at != std::string::npos)
            error.erase(0, at + std::string_view("手目").size());
        return {};
    };
    out.code = read(written, out.error);
    const bool says = written.size() >= 1 && written.back() == U'成';
    if (out.code.empty() && !says) {
        // Neither 成 nor 不成 typed: a move that may do either is asked, as a tap asks it.
        std::string ignored;
        const std::string promoted = read(written + U"成", ignored), unpromoted = read(written + U"不成", ignored);
        if (!promoted.empty() && !unpromoted.empty() && promoted.substr(0, 4) == unpromoted.substr(0, 4)) {
            out.code = unpromoted;
            out.askPromotion = true;
        } else if (!promoted.empty() != !unpromoted.empty()) {
            out.code = promoted.empty() ? unpromoted : promoted;
        }
        if (!out.code.empty())
            out.error.clear();
    }
    return out;
}

std::string KifuFormats::refusal(const Position &p, std::string_view m, int turnCode) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return "升の番号が読めません";
    const bool drop = m[0] == '0';
    const int tx = m[2] - '0', ty = m[3] - '0';
    const int mover = p.findPiece(m[0], m[1], turnCode);
    if (mover == 0)
        return drop ? "その駒を持っていません" : "動かす升に自分の駒がありません";
    if (p.pieceAt(tx, ty, turnCode) != 0)
        return "行き先に自分の駒があります";
    if (drop && p.pieceAt(tx, ty) != 0)
        return "駒のある升には打てません";
    if (!p.isProgress(mover, tx, ty, turnCode))
        return drop ? "その升には打てません" : "その駒はその升へ動けません";
    const int kind = ShogiUtil::getKomaKindFromKomaNumber(mover);
    const Position::Piece &piece = p.piece(mover);
    if (m[4] == '1' && !Position::isNariJudge(turnCode, piece, kind, ty))
        return "成れない手です";
    if (!drop && m[4] == '0' && !piece.promoted() && Position::isStopPlace(turnCode, ty, kind))
        return "成らなければ動けなくなる升です";
    return {};
}

std::string KifuFormats::usiMove(const Position &p, std::string_view m) {
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return {};
    const auto square = [](char f, char r) { return std::string{f, char('a' + (r - '1'))}; };
    if (m[0] == '0') {
        if (m[1] < '1' || m[1] > '8')
            return {};
        return std::string{USI_LETTERS[m[1] - '0'], '*'} + square(m[2], m[3]);
    }
    (void)p;
    return square(m[0], m[1]) + square(m[2], m[3]) + (m[4] == '1' ? "+" : "");
}

// ---- writing ---------------------------------------------------------------------------------

std::string KifuFormats::writeKif(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = header(r) + "手数----指手---------消費時間--\n";
    char buf[32];
    for (size_t i = 0; i < played.moves.size(); ++i) {
        const Position &p = played.before[i];
        const std::string &m = played.moves[i];
        const int turn = turnOf(i);
        const int mover = p.movePieces(m, turn).mover;
        const int kind = ShogiUtil::getKomaKindFromKomaNumber(mover);
        const Position::Piece &piece = p.piece(mover);
        std::string move;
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
    std::snprintf(buf, sizeof buf, "%4d ", int(played.moves.size()) + 1);
    const bool timeUp = r.timeUp && !played.resigned;
    out += buf + std::string(played.resigned ? "投了" : timeUp ? "切れ負け" : "中断") + "   ( 0:00/00:00:00)\n";
    return out + closing(played, r.timeUp);
}

std::string KifuFormats::writeKi2(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = header(r);
    for (size_t i = 0; i < played.moves.size(); ++i) {
        out += Notation::move(played.before[i], played.moves[i], turnOf(i), i ? played.moves[i - 1] : std::string());
        out += (i % 6 == 5 || i + 1 == played.moves.size()) ? "\n" : "    ";
    }
    return out + closing(played, r.timeUp);
}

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

std::string KifuFormats::writeUsi(const KifuRecord &r) {
    const Played played = replay(r);
    std::string out = "position startpos";
    if (!played.moves.empty())
        out += " moves";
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
        if (empty)
            out += char('0' + empty);
        if (rank < 9)
            out += '/';
    }
    out += turnOf(played.moves.size()) == SENTE ? " b " : " w ";
    std::string hands;
    for (const int turn : {SENTE, GOTE})
        for (const int kind : {6, 7, 5, 4, 3, 2, 1}) { // rook, bishop, gold, silver, knight, lance, pawn
            const int n = p.handCount(turn, kind);
            if (n > 1)
                hands += number(n);
            if (n > 0)
                hands += turn == SENTE ? USI_LETTERS[kind] : char(USI_LETTERS[kind] - 'A' + 'a');
        }
    out += hands.empty() ? "-" : hands;
    return out + " " + number(int(played.moves.size()) + 1);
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
    KifuRead out;
    out.line = 1;
    out.error = "1行目: KIF、KI2、CSA、USIのどの棋譜としても読めません";
    return out;
}
