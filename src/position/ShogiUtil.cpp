#include "ShogiUtil.h"
#include "Notation.h"
#include "Position.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {
constexpr int N = ShogiConst::KOMA_COUNT;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The first 40 fields of a position code, without copying; false when it is malformed.
bool readFields(std::string_view csv, std::array<std::string_view, N> &out) {
    size_t start = 0;
    for (int i = 0; i < N; ++i) {
        if (start + 4 > csv.size())
            return false;
        const std::string_view f = csv.substr(start, 4);
        if (!ShogiUtil::isWellFormedXybn(f))
            return false;
        const size_t end = start + 4;
        if (end < csv.size() && csv[end] != '_')
            return false;
        out[i] = f;
        start = end + 1;
    }
    return true;
}

template <typename List> int findKoma(const List &komas, char x, char y, int turnCode) {
    const int count = std::min<int>(N, int(komas.size()));
    for (int i = 0; i < count; ++i) {
        const std::string_view s = komas[i];
        if (s.size() < 3 || !ShogiUtil::isSameTeban(s, turnCode))
            continue;
        if (x == '0') {
            if (s[0] == '0' && ShogiUtil::getKomaKindFromKomaNumber(i + 1) == y - '0')
                return i + 1;
        } else if (s[0] == x && s[1] == y) {
            return i + 1;
        }
    }
    return 0;
}

// What each of the first 199 characters of a position code may be: the lowest character and
// how far above it the field's digit may go ("_" between fields).
struct CodePattern {
    std::array<std::uint8_t, N * 5 - 1> low{}, span{};
};
constexpr CodePattern CODE_PATTERN = [] {
    constexpr char low[5] = {'0', '1', '0', '1', '_'}, high[5] = {'9', '9', '1', '2', '_'};
    CodePattern p;
    for (int j = 0; j < N * 5 - 1; ++j) {
        p.low[size_t(j)] = std::uint8_t(low[j % 5]);
        p.span[size_t(j)] = std::uint8_t(high[j % 5] - low[j % 5]);
    }
    return p;
}();

// The first 40 fields are well formed. One comparison a character against a fixed pattern, a
// loop the compiler turns into vector code; a character outside ASCII falls outside every range.
template <typename C> bool isWellFormedCode(const C *c) {
    using U = std::make_unsigned_t<C>;
    U bad = 0;
    for (size_t j = 0; j < N * 5 - 1; ++j) {
        // How far the character lies beyond its range: a saturating subtraction in vector code.
        const U above = U(U(c[j]) - CODE_PATTERN.low[j]);
        bad |= above > CODE_PATTERN.span[j] ? U(above - CODE_PATTERN.span[j]) : U(0);
    }
    return bad == 0;
}

// The file and rank of a field (or a move's square) as one number, for a single comparison.
std::uint16_t squareOf(const char *f) {
    std::uint16_t v;
    std::memcpy(&v, f, sizeof v);
    return v;
}
std::uint32_t squareOf(const char16_t *f) {
    std::uint32_t v;
    std::memcpy(&v, f, sizeof v);
    return v;
}

// The position after the move, written into out without reading the code into a position: the
// move changes the fields of the mover and of the captured piece, and every other field is
// copied. The pieces are named as the position value names them (the lowest number first), so
// the text is the value's after the same move, stacked squares and odd hand digits included.
template <typename C> bool editCsv(std::basic_string_view<C> csv, std::basic_string_view<C> m, int turnCode, C *out) {
    if (m.size() != 5 || csv.size() < N * 5 - 1)
        return false;
    const auto digit = [](C c) { return c >= C('0') && c <= C('9'); };
    if (!digit(m[0]) || !digit(m[1]) || !digit(m[2]) || !digit(m[3]) || !digit(m[4]) || m[2] == C('0') ||
        m[3] == C('0') || m[4] > C('1') || (m[0] == C('0') && m[4] != C('0')))
        return false;
    if (turnCode != ShogiConst::TURN_CODE_SENTE && turnCode != ShogiConst::TURN_CODE_GOTE)
        return false;
    const C side = turnCode == ShogiConst::TURN_CODE_SENTE ? C('0') : C('1');
    const C *c = csv.data();
    if ((csv.size() > N * 5 - 1 && c[N * 5 - 1] != C('_')) || !isWellFormedCode(c))
        return false;

    // One walk over the fields: on the board, the lowest-numbered piece of the side on the origin
    // moves; the destination holds none of the side's pieces, and the lowest-numbered other piece
    // there is captured. Only fields on the board match a square (a hand field has file 0).
    const bool drop = m[0] == C('0');
    const auto origin = squareOf(m.data()), target = squareOf(m.data() + 2);
    int mover = 0, captured = 0;
    for (int i = 0; i < N; ++i) {
        const C *f = c + i * 5;
        const auto at = squareOf(f);
        if (at == target) {
            if (f[2] == side)
                return false;
            if (captured == 0)
                captured = i + 1;
        } else if (!drop && at == origin && f[2] == side && mover == 0) {
            mover = i + 1;
        }
    }
    if (drop) {
        // The lowest-numbered piece of the kind in the side's hand, onto an empty square.
        const int kind = m[1] - C('0');
        if (captured != 0 || kind < 1 || kind > 8)
            return false;
        for (int i = ShogiConst::FIRST_KOMA_OF_KIND[kind]; i < ShogiConst::FIRST_KOMA_OF_KIND[kind + 1] && mover == 0;
             ++i)
            if (c[(i - 1) * 5] == C('0') && c[(i - 1) * 5 + 2] == side)
                mover = i;
    }
    if (mover == 0)
        return false;

    std::copy_n(c, N * 5 - 1, out);
    out[N * 5 - 1] = C('_');
    if (captured != 0) {
        C *f = out + (captured - 1) * 5;
        f[0] = C('0');
        f[1] = C('0' + ShogiUtil::getKomaKindFromKomaNumber(captured));
        f[2] = side;
        f[3] = C('1');
    }
    C *f = out + (mover - 1) * 5;
    f[0] = m[2];
    f[1] = m[3];
    f[3] = m[4] == C('1') || f[3] == C('2') ? C('2') : C('1');
    return true;
}
} // namespace

int ShogiUtil::getKomaKindFromKomaNumber(int n) {
    if (n >= 1 && n <= 18)
        return ShogiConst::KOMA_KIND_FU;
    if (n >= 19 && n <= 22)
        return ShogiConst::KOMA_KIND_KYO;
    if (n >= 23 && n <= 26)
        return ShogiConst::KOMA_KIND_KEI;
    if (n >= 27 && n <= 30)
        return ShogiConst::KOMA_KIND_GIN;
    if (n >= 31 && n <= 34)
        return ShogiConst::KOMA_KIND_KIN;
    if (n >= 35 && n <= 36)
        return ShogiConst::KOMA_KIND_HISHA;
    if (n >= 37 && n <= 38)
        return ShogiConst::KOMA_KIND_KAKU;
    if (n >= 39 && n <= 40)
        return ShogiConst::KOMA_KIND_GYOKU;
    return 0;
}

bool ShogiUtil::isNarikomaKind(int kind) {
    return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7;
}

bool ShogiUtil::isSameTeban(std::string_view xybn, int turnCode) {
    if (xybn.size() < 3)
        return false;
    if (xybn[2] == '0')
        return turnCode == ShogiConst::TURN_CODE_SENTE;
    return turnCode == ShogiConst::TURN_CODE_GOTE;
}

std::string ShogiUtil::getKomaByXy(const Fields &komas, char x, char y, int turnCode) {
    const int n = getKomaNumberByXy(komas, x, y, turnCode);
    return n ? komas[n - 1] : std::string();
}

int ShogiUtil::getKomaNumberByXy(const Fields &komas, char x, char y, int turnCode) {
    return findKoma(komas, x, y, turnCode);
}

std::string ShogiUtil::getN(std::string_view xybn, std::string_view xyxyn) {
    const bool nari = (xyxyn.size() >= 5 && xyxyn[4] == '1') || (xybn.size() >= 4 && xybn[3] == '2');
    return nari ? ShogiConst::NARI_NARI : ShogiConst::NARI_FUNARI;
}

ShogiUtil::Fields ShogiUtil::split(std::string_view csv) {
    Fields out;
    size_t start = 0;
    while (start < csv.size()) {
        size_t end = csv.find('_', start);
        if (end == std::string_view::npos)
            end = csv.size();
        out.emplace_back(csv.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string ShogiUtil::arrayToCsv(const Fields &komas) {
    std::string out;
    out.reserve(komas.size() * 5);
    for (const auto &k : komas) {
        out += k;
        out += '_';
    }
    return out;
}

bool ShogiUtil::isWellFormedXybn(std::string_view s) {
    return s.size() == 4 && isDigit(s[0]) && s[1] >= '1' && s[1] <= '9' && (s[2] == '0' || s[2] == '1') &&
           (s[3] == '1' || s[3] == '2');
}

bool ShogiUtil::isWellFormedCsv(std::string_view csv) {
    std::array<std::string_view, N> f;
    return readFields(csv, f);
}

bool ShogiUtil::isWellFormedXyxyn(std::string_view m) {
    if (m.size() != 5 || !std::all_of(m.begin(), m.end(), isDigit))
        return false;
    // A destination on the board; a flag of 0 or 1, and never 1 for a drop.
    if (m[2] == '0' || m[3] == '0' || m[4] > '1')
        return false;
    return m[0] != '0' || m[4] == '0';
}

std::string ShogiUtil::getCsv(std::string_view csv, std::string_view xyxyn, int turnCode) {
    std::string out(CSV_SIZE, '_');
    if (!getCsvInto(csv, xyxyn, turnCode, out.data()))
        return std::string(csv);
    return out;
}

bool ShogiUtil::getCsvInto(std::string_view csv, std::string_view xyxyn, int turnCode, char *out) {
    return editCsv(csv, xyxyn, turnCode, out);
}

bool ShogiUtil::getCsvInto(std::u16string_view csv, std::u16string_view xyxyn, int turnCode, char16_t *out) {
    return editCsv(csv, xyxyn, turnCode, out);
}

std::string ShogiUtil::getAnswerCsvByData(const Fields &handCodes, int k) {
    std::string out;
    const int count = std::min<int>(k, int(handCodes.size()));
    for (int i = 0; i < count; ++i) {
        out += handCodes[i];
        out += '_';
    }
    return out;
}

std::string ShogiUtil::getHandStr(std::string_view csv, std::string_view xyxyn, int turnCode,
                                  std::string_view previous) {
    if (xyxyn == ShogiConst::XYXYN_FINISH)
        return {};
    const std::optional<Position> p = Position::parse(csv);
    return p ? Notation::move(*p, xyxyn, turnCode, previous) : std::string();
}
