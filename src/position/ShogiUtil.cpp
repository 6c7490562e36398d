#include "ShogiUtil.h"
#include "Position.h"

#include <algorithm>
#include <cmath>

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
    if (xyxyn == ShogiConst::XYXYN_FINISH || !isWellFormedXyxyn(xyxyn))
        return std::string(csv);
    std::optional<Position> p = Position::parse(csv);
    if (!p)
        return std::string(csv);
    const Position::MovePieces pieces = p->movePieces(xyxyn, turnCode);
    if (pieces.mover == 0)
        return std::string(csv);
    p->play(xyxyn, turnCode, pieces);
    return p->toCsv();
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
