// Position and move codes from outside, fed to the position functions. Input: one byte for
// the mover's turn code, then the move code, a newline, and the position code. Whatever the
// texts, the functions must not crash or read out of bounds, and a position that changes must
// come out well formed with the same pieces on and off the board. getCsv edits the text without
// the position value, so it must agree with the value's own move, and its UTF-16 form with it.
#include "position/Position.h"
#include "position/ShogiUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {
void check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const int turnCode = data[0] % 4; // 0 to 3: besides the two sides, codes that name none
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    const size_t nl = rest.find('\n');
    const std::string_view move = rest.substr(0, nl);
    const std::string_view csv = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);

    const std::string after = ShogiUtil::getCsv(csv, move, turnCode);
    (void)ShogiUtil::getHandStr(csv, move, turnCode);
    const ShogiUtil::Fields fields = ShogiUtil::split(csv);
    if (move.size() >= 2)
        (void)ShogiUtil::getKomaByXy(fields, move[0], move[1], turnCode);
    (void)ShogiUtil::getN(csv, move);

    // The same texts as UTF-16, every byte one character (those from 0x80 up are outside ASCII).
    const std::u16string wideCsv(csv.begin(), csv.end()), wideMove(move.begin(), move.end());
    std::u16string wideAfter(ShogiUtil::CSV_SIZE, u'?');
    const bool wideChanged = ShogiUtil::getCsvInto(wideCsv, wideMove, turnCode, wideAfter.data());
    check(wideChanged == (after != csv));
    if (wideChanged)
        check(std::equal(after.begin(), after.end(), wideAfter.begin(), wideAfter.end(),
                         [](char a, char16_t b) { return char16_t(std::uint8_t(a)) == b; }));

    // The position value reads exactly the well-formed codes and writes back their 40 fields.
    const std::optional<Position> p = Position::parse(csv);
    check(p.has_value() == ShogiUtil::isWellFormedCsv(csv));
    if (p) {
        const std::string back = p->toCsv();
        check(back.size() == 200 && csv.substr(0, 199) == std::string_view(back).substr(0, 199));
        if (move.size() >= 4)
            for (int turn = 1; turn <= 2; ++turn)
                (void)p->isProgress(p->findPiece(move[0], move[1], turn), move[2] - '0', move[3] - '0', turn);
        // The value's move gives the text getCsv gives, and its squares and hands stay those of
        // the code it writes.
        if (ShogiUtil::isWellFormedXyxyn(move)) {
            Position played = *p;
            const Position::MovePieces pieces = played.movePieces(move, turnCode);
            check((pieces.mover != 0) == (after != csv));
            if (pieces.mover != 0) {
                played.play(move, turnCode, pieces);
                check(played.toCsv() == after && played == *Position::parse(after));
            }
        }
    }

    if (after != csv) {
        // Only a well-formed move of a well-formed position changes it.
        check(ShogiUtil::isWellFormedCsv(csv) && ShogiUtil::isWellFormedXyxyn(move));
        check(ShogiUtil::isWellFormedCsv(after) && after.size() == 200);
        const ShogiUtil::Fields a = ShogiUtil::split(after);
        check(a.size() == 40);
        int changed = 0;
        for (int i = 0; i < 40; ++i)
            changed += a[i] != fields[i];
        check(changed >= 1 && changed <= 2);
        // The moved piece stands on the destination and belongs to the mover.
        const int n = ShogiUtil::getKomaNumberByXy(a, move[2], move[3], turnCode);
        check(n != 0);
        // Moving it on again is as safe.
        (void)ShogiUtil::getCsv(after, move, turnCode == 1 ? 2 : 1);
    }
    return 0;
}
