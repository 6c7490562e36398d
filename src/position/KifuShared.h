#pragma once
// What the readers and writers of the record formats share: UTF-8 texts, the moves a writer
// writes, the KIF and KI2 headers and closing lines, and the reader's state. Only the format
// files include it.
#include "KifuFormats.h"
#include "Refusal.h"

#include <string>
#include <string_view>
#include <vector>

namespace kifu {

constexpr Side SENTE = Side::Sente;
constexpr Side GOTE = Side::Gote;

// The side to make the move at `index` of a record that sente begins.
inline Side turnOf(size_t index) {
    return index % 2 ? GOTE : SENTE;
}
Position initial();
std::string number(int n);
// A move code from its squares ("77760"); a drop has file 0 and the kind as its rank.
std::string code(int fromFile, int fromRank, int toFile, int toRank, bool promote);

// The moves a writer writes, each with the position before it; and whether a resignation ends them.
struct Played {
    std::vector<std::string> moves;
    std::vector<Position> before;
    Position last;
    bool resigned = false;
};
// Every move of the record up to the first one the position before it does not allow.
Played replay(const KifuRecord &record);

// ---- texts -----------------------------------------------------------------------------------
std::string utf8(std::u32string_view s);
// Malformed bytes read as U+FFFD, so that no text from outside can stop the reading.
std::u32string decode(std::string_view s);
// The lines of a text, without a byte order mark and without "\r" at their ends.
std::vector<std::string_view> lines(std::string_view text);
bool isSpace(char32_t c);
std::u32string trim(std::u32string_view s);
std::string_view trimAscii(std::string_view s);
inline bool startsWith(std::u32string_view s, std::u32string_view p) {
    return s.substr(0, p.size()) == p;
}

// ---- pieces by name --------------------------------------------------------------------------
struct PieceName {
    std::u32string_view text;
    int kind;
    bool promoted;
};
// The piece name at the start of s, taken off it; nullptr for none.
const PieceName *readPieceName(std::u32string_view &s);
// A file as a full-width or ASCII digit, a rank as a kanji, full-width or ASCII digit; 0 for none.
int readDigit(std::u32string_view &s, bool rank);

inline constexpr const char *CSA_NAMES[] = {"", "FU", "KY", "KE", "GI", "KI", "HI", "KA", "OU"};
inline constexpr const char *CSA_PROMOTED[] = {"", "TO", "NY", "NK", "NG", "", "RY", "UM", ""};
inline constexpr char USI_LETTERS[] = " PLNSGRBK";

// ---- KIF and KI2 -----------------------------------------------------------------------------
std::string header(const KifuRecord &record);
std::string closing(const Played &played, bool timeUp);

// ---- reading ---------------------------------------------------------------------------------
struct Reader {
    KifuRead result;
    Position position = initial();
    std::string previous;
    // The board diagram read so far: its rank lines that match the initial position.
    int diagramRanks = 0;
    bool diagram = false;

    // Moves read so far before the first one: 1 when gote moves first (a single typed move).
    size_t before = 0;
    Side turn() const { return turnOf(before + result.record.moves.size()); }
    // The number the next move gets.
    int nextMove() const { return int(result.record.moves.size()) + 1; }

    // The refusal of a line, and of a line naming the next move as written ("" for the number alone).
    static ReadFault at(int line, ReadRefusal refusal);
    ReadFault atMove(int line, ReadRefusal refusal, const std::string &written) const;
    // The origin of the next move holds a piece of another name than the one written.
    ReadFault wrongPiece(int line, const std::string &written, int file, int rank) const;
    // Stops at the line: the record read so far is dropped. Always false.
    bool fail(const ReadFault &fault);
    bool fail(int line, ReadRefusal refusal) { return fail(at(line, refusal)); }
    KifuRead failed(const ReadFault &fault) {
        fail(fault);
        return result;
    }
    KifuRead failed(int line, ReadRefusal refusal) { return failed(at(line, refusal)); }

    // Plays a move read at the line, or fails with the reason.
    bool play(int line, const std::string &m, const std::string &written);
    bool resign();
};

// Header lines ("先手：名前", or with an ASCII colon "先手:名前"), comments and a board diagram:
// false after failing for one that says the game starts elsewhere. `handled` is false for a
// line that is none of them.
bool readHeader(Reader &r, int line, std::u32string_view l, bool &handled);
// A diagram that ends before its ninth rank is not the initial position.
bool diagramComplete(Reader &r, int line);
// Words that end a line of moves in KIF and KI2.
bool isEnding(std::u32string_view s);
// The destination of a KIF or KI2 move: "７六", "同", "同　"; false when there is none.
bool readDestination(std::u32string_view &s, const std::string &previous, int &file, int &rank);
// The closing line, where KI2 (and a KIF without an ending line) tells how the game ended.
void readClosing(Reader &r, std::u32string_view l);

// ---- the readers -----------------------------------------------------------------------------
KifuRead readKif(std::string_view text);
KifuRead readKi2(std::string_view text);
KifuRead readCsa(std::string_view text);
KifuRead readUsi(std::string_view text);
// A USI move token as a move code ("7g7f" → "77760"); nothing when it is none.
std::optional<std::string> fromUsi(std::string_view token);

} // namespace kifu
