/*
 * Turns UTF-8 text into lines and code points, recognises headers, squares, piece names and
 * endings in them, and replays records for writing. On the way in, the Reader carries the state
 * from line to line: the position, the previous move, the diagram ranks seen and the result. A
 * move changes it only through Reader::play, which checks first, and a refusal goes through
 * Reader::fail, which puts the reason into the result. On the way out, replay gives the writers
 * the position before each move, and header and closing frame the KIF and KI2 texts.
 */
#include "KifuShared.h"
#include "ShogiUtil.h"

#include <algorithm>

namespace kifu {
namespace {
bool isFinish(std::string_view m) {
    return m == ShogiConst::XYXYN_FINISH;
}

// Plays the move when the position allows it.
bool playIfAllowed(Position &p, std::string_view m, Side side) {
    // The digits are read by index below, so a malformed code must stop here.
    if (!ShogiUtil::isWellFormedXyxyn(m))
        return false;
    // Looked up before the move is played and handed on to play, as the pieces have to be found in
    // the old position.
    const Position::MovePieces pieces = p.movePieces(m, side);
    if (pieces.mover == 0 || !p.isProgress(pieces.mover, m[2] - '0', m[3] - '0', side))
        return false;
    p.play(m, side, pieces);
    return true;
}

void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes, for kana and kanji among others: 歩 is U+6B69 and becomes E6 AD A9.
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

// Longer names first, so that "成銀" is not read as a promotion of "銀".
constexpr PieceName PIECE_NAMES[] = {{U"成銀", 4, true}, {U"成桂", 3, true}, {U"成香", 2, true}, {U"歩", 1, false},
                                     {U"香", 2, false},  {U"桂", 3, false},  {U"銀", 4, false},  {U"金", 5, false},
                                     {U"飛", 6, false},  {U"角", 7, false},  {U"玉", 8, false},  {U"王", 8, false},
                                     {U"と", 1, true},   {U"龍", 6, true},   {U"竜", 6, true},   {U"馬", 7, true},
                                     {U"全", 4, true},   {U"圭", 3, true},   {U"杏", 2, true}};

// The place in these strings plus one is the digit: 六 is at index 5 and reads as 6.
constexpr std::u32string_view FILE_DIGITS = U"１２３４５６７８９";
constexpr std::u32string_view RANK_DIGITS = U"一二三四五六七八九";

// Words that end a line of moves in KIF and KI2.
constexpr std::u32string_view ENDINGS[] = {U"投了",     U"中断",     U"千日手",   U"詰み",     U"持将棋",
                                           U"切れ負け", U"反則勝ち", U"反則負け", U"入玉勝ち", U"不戦勝",
                                           U"不戦敗",   U"封じ手",   U"不詰",     U"time up",  U"まで"};

// The ranks of the initial position as a KIF board diagram writes them, gote's pieces with "v".
constexpr std::u32string_view INITIAL_DIAGRAM[] = {
    U"v香v桂v銀v金v玉v金v銀v桂v香", U" ・v飛 ・ ・ ・ ・ ・v角 ・", U"v歩v歩v歩v歩v歩v歩v歩v歩v歩",
    U" ・ ・ ・ ・ ・ ・ ・ ・ ・", U" ・ ・ ・ ・ ・ ・ ・ ・ ・", U" ・ ・ ・ ・ ・ ・ ・ ・ ・",
    U" 歩 歩 歩 歩 歩 歩 歩 歩 歩", U" ・ 角 ・ ・ ・ ・ ・ 飛 ・", U" 香 桂 銀 金 玉 金 銀 桂 香"};

// A rank line of a board diagram ("|v香v桂…|一"): true when it is the next rank of the
// initial position.
bool initialRank(Reader &r, std::u32string_view l) {
    // After the leading '|', a rank is nine squares of two characters each, a side mark or space
    // and then the piece, so 18 in all. The closing '|' is therefore expected at index 19; the
    // rank name after it is not compared.
    std::u32string row(l.substr(1, std::min<size_t>(18, l.size() - 1)));
    std::replace(row.begin(), row.end(), U'王', U'玉');
    // The count is tested first because it is the index into INITIAL_DIAGRAM; a tenth rank is
    // refused.
    if (r.diagramRanks >= 9 || row != INITIAL_DIAGRAM[r.diagramRanks] || l.size() < 20 || l[19] != U'|')
        return false;
    ++r.diagramRanks;
    return true;
}
} // namespace

Position initial() {
    // DEFAULT_CSV has to be a text that parse accepts, since the result is dereferenced at once.
    return *Position::parse(ShogiConst::DEFAULT_CSV);
}

// Keeps before and moves at equal length: before[i] is the position in which moves[i] is played,
// and last is the one after them all. Stops at a resignation or at the first move that cannot be
// played; whatever follows in the record is left out.
Played replay(const KifuRecord &r) {
    Played out;
    out.last = initial();
    for (const std::string &m : r.moves) {
        if (isFinish(m)) {
            out.resigned = true;
            break;
        }
        // Played on a copy, because out.last is still needed unchanged for the before list.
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

std::string code(int fromFile, int fromRank, int toFile, int toRank, bool promote) {
    // Each number must be a single digit, 0 to 9, as it becomes one character: 7, 7, 7, 6 and
    // false give "77760".
    return {char('0' + fromFile), char('0' + fromRank), char('0' + toFile), char('0' + toRank), promote ? '1' : '0'};
}

// ---- texts ---------------------------------------------------------------------------------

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
        // The number of continuation bytes that the first byte announces, or -1 for a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t v = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // The last continuation byte has to lie inside the text, so a character cut off at the end
        // fails here before anything past the end is read.
        bool ok = extra >= 0 && i + extra < s.size() + (extra == 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char d = s[i + k];
            ok = (d & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E6 AD A9 gives 6, then 2D, then 29, which
            // makes 6B69.
            v = (v << 6) | (d & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only one byte is skipped, so a valid character right after a broken one is still
            // read.
            ++i;
            continue;
        }
        out += v;
        i += extra + 1;
    }
    return out;
}

// The lines are views into text, which has to outlive them. Empty lines are kept so that an index
// plus one is the line number used in refusals.
std::vector<std::string_view> lines(std::string_view text) {
    // A byte order mark would otherwise stand before the first line and keep it from matching
    // anything.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> out;
    size_t start = 0;
    // With <= a final newline gives one more empty line, and an empty text gives one empty line.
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

// ---- pieces by name --------------------------------------------------------------------------

const PieceName *readPieceName(std::u32string_view &s) {
    // The first match wins, so the order of the table matters. The pointer goes into that static
    // table and stays valid; without a match s is left as it was.
    for (const PieceName &n : PIECE_NAMES)
        if (startsWith(s, n.text)) {
            s.remove_prefix(n.text.size());
            return &n;
        }
    return nullptr;
}

// A file as a full-width or ASCII digit, a rank as a kanji, full-width or ASCII digit; 0 for none.
int readDigit(std::u32string_view &s, bool rank) {
    if (s.empty())
        return 0;
    // A kanji digit counts only when a rank is asked for. s is shortened only if a digit was
    // found, so a caller can go on with the same text after a 0.
    int v = 0;
    if (s[0] >= U'1' && s[0] <= U'9')
        v = int(s[0] - U'0');
    else if (const size_t f = FILE_DIGITS.find(s[0]); f != std::u32string_view::npos)
        v = int(f) + 1;
    else if (const size_t r = RANK_DIGITS.find(s[0]); rank && r != std::u32string_view::npos)
        v = int(r) + 1;
    if (v)
        s.remove_prefix(1);
    return v;
}

// ---- KIF and KI2 -----------------------------------------------------------------------------

std::string header(const KifuRecord &r) {
    std::string out;
    if (!r.date.empty())
        out += "開始日時：" + r.date + "\n";
    if (!r.title.empty())
        out += "棋戦：" + r.title + "\n";
    // Written even when the names are empty; readHeader takes these same keys back.
    out += "手合割：平手\n先手：" + r.sente + "\n後手：" + r.gote + "\n";
    return out;
}

std::string closing(const Played &p, bool timeUp) {
    const int n = int(p.moves.size());
    // The side to move has lost, so the winner made the last move: after 63 moves that is sente,
    // after an even number gote.
    const std::string winner = n % 2 ? "先手" : "後手";
    if (timeUp && !p.resigned)
        return "まで" + number(n) + "手で時間切れにより" + winner + "の勝ち\n";
    if (!p.resigned)
        return "まで" + number(n) + "手で中断\n";
    return "まで" + number(n) + "手で" + winner + "の勝ち\n";
}

// ---- reading ---------------------------------------------------------------------------------

ReadFault Reader::at(int line, ReadRefusal refusal) {
    ReadFault f;
    f.refusal = refusal;
    f.line = line;
    return f;
}

ReadFault Reader::atMove(int line, ReadRefusal refusal, const std::string &written) const {
    ReadFault f = at(line, refusal);
    f.move = nextMove();
    f.written = written;
    return f;
}

// An own piece must stand on the square, since its number is used as an index below; readKif
// checks that before calling.
ReadFault Reader::wrongPiece(int line, const std::string &written, int file, int rank) const {
    ReadFault f = atMove(line, ReadRefusal::WrongPiece, written);
    const int mover = position.pieceAt(file, rank, turn());
    f.file = file;
    f.rank = rank;
    f.kind = ShogiUtil::getKomaKindFromKomaNumber(mover);
    f.promoted = position.piece(mover).promoted();
    return f;
}

// The moves are dropped so that a refused text does not pass for a shorter game; names and date
// already read remain. Returning false lets callers write "return r.fail(…)".
bool Reader::fail(const ReadFault &fault) {
    result.line = fault.line;
    result.refusal = fault.refusal;
    result.error = Refusals::sentence(fault);
    result.record.moves.clear();
    return false;
}

bool Reader::play(int line, const std::string &m, const std::string &written) {
    // Checked before anything changes. After that the position, the move list and previous move on
    // together; previous is what a following 同 refers to.
    const MoveRefusal why = KifuFormats::refusal(position, m, turn());
    if (why != MoveRefusal::None) {
        ReadFault f = atMove(line, ReadRefusal::Refused, written);
        f.why = why;
        return fail(f);
    }
    position.play(m, turn(), position.movePieces(m, turn()));
    result.record.moves.push_back(m);
    previous = m;
    return true;
}

bool Reader::resign() {
    // Only the code is added; the position stays. readKif and readKi2 leave their loop right after
    // this, so it remains the last entry.
    result.record.moves.push_back(ShogiConst::XYXYN_FINISH);
    return true;
}

// Gives two answers: the return value is false when the line is refused, and handled is false when
// the line is not a header and the caller should try it as something else.
bool readHeader(Reader &r, int line, std::u32string_view l, bool &handled) {
    handled = true;
    if (l.empty() || l[0] == U'#' || l[0] == U'*' || l[0] == U'&')
        return true;
    if (startsWith(l, U"|")) {
        r.diagram = true;
        return initialRank(r, l) || r.fail(line, ReadRefusal::NotInitialDiagram);
    }
    if (startsWith(l, U"+---") || startsWith(l, U"９ ８") || startsWith(l, U"先手番") || startsWith(l, U"下手番"))
        return true;
    // Records start from the initial position with sente to move, so a diagram with gote to move
    // cannot be taken.
    if (startsWith(l, U"後手番") || startsWith(l, U"上手番"))
        return r.fail(line, ReadRefusal::GoteToMove);
    // A move line starts with its number; a header never does, and its colon may be ASCII.
    const size_t colon = l.find_first_of(U"：:");
    // The digit test is needed because a KIF move line has a colon in its clock times. The comma
    // sets handled to false and still returns true, as this is no refusal.
    if (colon == std::u32string_view::npos || (l[0] >= U'0' && l[0] <= U'9'))
        return handled = false, true;
    const std::u32string key = trim(l.substr(0, colon));
    const std::u32string value = trim(l.substr(colon + 1));
    if (key == U"手合割") {
        if (value != U"平手" && !value.empty())
            return r.fail(line, ReadRefusal::Handicap);
    } else if (key == U"先手" || key == U"下手") {
        r.result.record.sente = utf8(value);
    } else if (key == U"後手" || key == U"上手") {
        r.result.record.gote = utf8(value);
    } else if (key == U"棋戦") {
        r.result.record.title = utf8(value);
    } else if (key == U"開始日時") {
        r.result.record.date = utf8(value);
    } else if (key.size() == 5 && key.substr(1) == U"手の持駒") {
        // Five characters ending in 手の持駒 cover each side's name, as in 先手の持駒. The line belongs to
        // a diagram, so nine ranks are now required, and the hand must be empty as in the initial
        // position.
        r.diagram = true;
        if (!value.empty() && value != U"なし")
            return r.fail(line, ReadRefusal::NotInitialDiagram);
    }
    return true; // any other header: a place, a time, a note
}

// A diagram that ends before its ninth rank is not the initial position.
bool diagramComplete(Reader &r, int line) {
    // Passes when no diagram was begun. fail runs only as the last alternative, for a diagram
    // with, say, eight ranks.
    return !r.diagram || r.diagramRanks == 9 || r.fail(line, ReadRefusal::NotInitialDiagram);
}

bool isEnding(std::u32string_view s) {
    // Matches the start only, so the clock times after the word do no harm.
    return std::any_of(std::begin(ENDINGS), std::end(ENDINGS), [&](std::u32string_view e) { return startsWith(s, e); });
}

// The destination of a KIF or KI2 move: "７六", "同", "同　"; false when there is none.
bool readDestination(std::u32string_view &s, const std::string &previous, int &file, int &rank) {
    if (!s.empty() && (s[0] == U'同' || s[0] == U'仝')) {
        s.remove_prefix(1);
        while (!s.empty() && isSpace(s[0]))
            s.remove_prefix(1);
        // 同 needs a full five-digit code before it; at the first move previous is empty and there
        // is no square to repeat.
        if (previous.size() != 5)
            return false;
        // Read on a copy, so s moves past the digits only when both are there. The square itself
        // still comes from the previous move, not from these digits.
        std::u32string_view again = s; // "同７六歩" names the square too
        const int f = readDigit(again, false), r = readDigit(again, true);
        if (f && r)
            s = again;
        file = previous[2] - '0';
        rank = previous[3] - '0';
        return true;
    }
    // s may already be shortened when this returns false, so it is not to be read again after a
    // failure.
    file = readDigit(s, false);
    rank = readDigit(s, true);
    return file && rank;
}

// The closing line, where KI2 (and a KIF without an ending line) tells how the game ended:
// "まで64手で先手の勝ち" after a resignation, "まで64手で時間切れにより先手の勝ち" on the clock.
void readClosing(Reader &r, std::u32string_view l) {
    // A まで line without a winner, such as "まで12手で中断", changes nothing.
    if (!startsWith(l, U"まで") || l.find(U"の勝ち") == std::u32string_view::npos)
        return;
    // A loss on the clock sets only the flag. It must not add the resignation code as well,
    // because closing and writeKif let a resignation outrank the clock.
    if (l.find(U"時間切れ") != std::u32string_view::npos || l.find(U"切れ負け") != std::u32string_view::npos)
        r.result.record.timeUp = true;
    else
        r.resign();
}

} // namespace kifu
