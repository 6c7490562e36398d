// Move lists from outside, fed to the server's move checks and record replays and to the
// position functions they share with the client. Input: one byte for the side to move (codes
// besides the two sides included), a position code, a newline, and a move list. The server
// must accept exactly the moves the position functions play, and a replay must end on a
// well-formed position reached by accepted moves alone.
#include "Comments.h"
#include "Kifus.h"
#include "MoveCheck.h"
#include "position/ShogiUtil.h"

#include <cstdint>
#include <cstdlib>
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
    const int turn = data[0] % 4;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    const size_t nl = rest.find('\n');
    std::string csv(rest.substr(0, nl));
    const std::string_view list = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (csv.empty())
        csv = ShogiConst::DEFAULT_CSV;

    // Each code of the list, split as the record pages split their addresses.
    const ShogiUtil::Fields codes = ShogiUtil::split(list);
    for (const std::string &code : codes) {
        const MoveRefusal v = zs::checkMove(csv, code, turn);
        check(zs::moveRefusalName(v) != nullptr);
        if (v == MoveRefusal::None) {
            check(turn == 1 || turn == 2);
            const std::string after = ShogiUtil::getCsv(csv, code, turn);
            check(after != csv && ShogiUtil::isWellFormedCsv(after));
            check(!ShogiUtil::getHandStr(csv, code, turn).empty());
        }
    }

    // The strict form of a record's move list reads back to the very text.
    if (const auto parsed = zs::parseKifuMoves(list)) {
        check(ShogiUtil::getAnswerCsvByData(*parsed, int(parsed->size())) == list);
        std::string position = ShogiConst::DEFAULT_CSV;
        const zs::KifuReplay r =
            zs::replayKifu(*parsed, [&](std::size_t ply, const std::string &before, const std::string &code) {
                check(before == position);
                const int side = ply % 2 == 1 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
                check(zs::checkMove(before, code, side) == MoveRefusal::None);
                position = ShogiUtil::getCsv(before, code, side);
            });
        check(r.played <= parsed->size() && r.played <= zs::MAX_KIFU_MOVES);
        check(r.csv == position && ShogiUtil::isWellFormedCsv(r.csv));
        check(r.complete() == (r.played == parsed->size()));
    }

    // A plan: the same rules from the given position, the sides taking turns.
    if (turn == 1 || turn == 2) {
        const zs::PlanReplay plan = zs::replayPlan(csv, turn, codes);
        check(plan.csvs.size() <= codes.size());
        check(plan.complete() == (plan.csvs.size() == codes.size()));
        for (const std::string &after : plan.csvs)
            check(ShogiUtil::isWellFormedCsv(after));
    }
    return 0;
}
