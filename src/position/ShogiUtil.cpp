#include "ShogiUtil.h"
#include "Position.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// The bits of each kind's piece numbers (bit 0 for piece 1); the numbers of a kind run in one block.
constexpr std::array<std::uint64_t, 9> BITS_OF_KIND = [] {
    constexpr int FIRST[10] = {0, 1, 19, 23, 27, 31, 35, 37, 39, 41};
    std::array<std::uint64_t, 9> b{};
    for (int kind = 1; kind <= 8; ++kind)
        for (int i = FIRST[kind]; i < FIRST[kind + 1]; ++i)
            b[kind] |= std::uint64_t(1) << (i - 1);
    return b;
}();

// The four characters of a field as four bytes, the first in the lowest; a character outside
// ASCII sets a bit in `wide`.
std::uint32_t packField(const char *f, std::uint32_t &wide) {
    const std::uint32_t w = std::uint32_t(std::uint8_t(f[0])) | std::uint32_t(std::uint8_t(f[1])) << 8 |
                            std::uint32_t(std::uint8_t(f[2])) << 16 | std::uint32_t(std::uint8_t(f[3])) << 24;
    wide |= w & 0x80808080u;
    return w;
}

std::uint32_t packField(const char16_t *f, std::uint32_t &wide) {
    wide |= (f[0] | f[1] | f[2] | f[3]) & 0xFF80u;
    return std::uint32_t(f[0] & 0xFF) | std::uint32_t(f[1] & 0xFF) << 8 | std::uint32_t(f[2] & 0xFF) << 16 |
           std::uint32_t(f[3] & 0xFF) << 24;
}

constexpr std::uint32_t bytes(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 | std::uint32_t(std::uint8_t(c)) << 16 |
           std::uint32_t(std::uint8_t(d)) << 24;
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
    const char side = turnCode == ShogiConst::TURN_CODE_SENTE ? '0' : '1';

    // Every field well formed (ASCII, then each byte within its digit range, a byte-wise test on
    // all four at once), and a bit a piece for the ones on the origin and the destination.
    constexpr std::uint32_t LOW = bytes('0', '1', '0', '1'), HIGH = bytes('9', '9', '1', '2');
    const bool drop = m[0] == C('0');
    const std::uint32_t moverMask = drop ? 0x00FF00FFu : 0x00FFFFFFu;
    const std::uint32_t moverKey = drop ? bytes('0', 0, side, 0) : bytes(char(m[0]), char(m[1]), side, 0);
    const std::uint32_t target = bytes(char(m[2]), char(m[3]), 0, 0);
    std::uint32_t wide = 0, bad = 0;
    std::uint64_t movers = 0, mine = 0, theirs = 0;
    std::uint32_t fields[N];
    const C *f = csv.data();
    for (int i = 0; i < N; ++i, f += 5) {
        const std::uint32_t w = packField(f, wide);
        bad |= ~((w | 0x80808080u) - LOW) & 0x80808080u;
        bad |= (w + (0x7F7F7F7Fu - HIGH)) & 0x80808080u;
        fields[i] = w;
        const std::uint64_t b = std::uint64_t(1) << i;
        movers |= (w & moverMask) == moverKey ? b : 0;
        const bool there = (w & 0xFFFFu) == target;
        mine |= there && ((w >> 16) & 0xFF) == std::uint32_t(side) ? b : 0;
        theirs |= there && ((w >> 16) & 0xFF) != std::uint32_t(side) ? b : 0;
    }
    for (int i = 0; i < N - 1; ++i)
        bad |= csv[size_t(i) * 5 + 4] != C('_');
    if (csv.size() > N * 5 - 1 && csv[N * 5 - 1] != C('_'))
        return false;
    if (wide != 0 || bad != 0)
        return false;

    if (drop) {
        const int kind = m[1] - C('0');
        movers &= kind >= 1 && kind <= 8 ? BITS_OF_KIND[kind] : 0;
        theirs |= mine;
    }
    if (movers == 0 || mine != 0 || (drop && theirs != 0))
        return false;
    const int mover = std::countr_zero(movers);
    std::copy_n(csv.data(), N * 5 - 1, out);
    out[N * 5 - 1] = C('_');
    if (theirs != 0) {
        const int captured = std::countr_zero(theirs);
        C *c = out + captured * 5;
        c[0] = C('0');
        c[1] = C('0' + ShogiUtil::getKomaKindFromKomaNumber(captured + 1));
        c[2] = C(side);
        c[3] = C('1');
    }
    C *d = out + mover * 5;
    d[0] = m[2];
    d[1] = m[3];
    d[3] = m[4] == C('1') || (fields[mover] >> 24) == '2' ? C('2') : C('1');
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

std::string ShogiUtil::getHandStr(std::string_view csv, std::string_view xyxyn, int turnCode) {
    static constexpr const char *FILES[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    static constexpr const char *RANKS[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static constexpr const char *NAMES[] = {"", "歩", "香", "桂", "銀", "金", "飛", "角", "玉"};
    static constexpr const char *PROMOTED[] = {"", "と", "成香", "成桂", "成銀", "金", "龍", "馬", "玉"};
    if (xyxyn == ShogiConst::XYXYN_FINISH || !isWellFormedXyxyn(xyxyn))
        return {};
    const std::optional<Position> p = Position::parse(csv);
    if (!p)
        return {};
    const int mover = p->movePieces(xyxyn, turnCode).mover;
    if (mover == 0)
        return {};
    const int kind = getKomaKindFromKomaNumber(mover);
    const bool promoted = p->piece(mover).promoted();
    std::string out = turnCode == ShogiConst::TURN_CODE_SENTE ? "▲" : "△";
    out += FILES[xyxyn[2] - '0'];
    out += RANKS[xyxyn[3] - '0'];
    out += promoted ? PROMOTED[kind] : NAMES[kind];
    if (xyxyn[0] == '0')
        out += "打";
    else if (xyxyn[4] == '1' && !promoted)
        out += "成";
    return out;
}
