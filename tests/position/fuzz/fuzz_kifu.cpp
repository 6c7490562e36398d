// Record texts from outside, fed to the record readers. Input: one byte choosing the reader
// (0 KIF, 1 KI2, 2 CSA, 3 USI, else the one the text looks like), then the text. Whatever the
// text, a reader must not crash; what it reads must be moves the position allows, and writing
// them in every format must read back to the same moves. A refusal names its line.
#include "position/KifuFormats.h"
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
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    const int which = data[0] % 5;
    const KifuRead r = which < 4 ? KifuFormats::read(text, KifuFormats::Format(which)) : KifuFormats::read(text);
    if (!r.ok()) {
        check(r.record.moves.empty() && r.line >= 1);
        check(r.error.rfind(std::to_string(r.line) + "行目: ", 0) == 0);
        return 0;
    }
    std::vector<std::string> moves = r.record.moves;
    const bool resigned = !moves.empty() && moves.back() == ShogiConst::XYXYN_FINISH;
    if (resigned)
        moves.pop_back();
    std::string csv = ShogiConst::DEFAULT_CSV;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int turn = i % 2 ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
        const std::optional<Position> p = Position::parse(csv);
        check(p && KifuFormats::refusal(*p, moves[i], turn) == MoveRefusal::None);
        csv = ShogiUtil::getCsv(csv, moves[i], turn);
    }
    for (const auto f :
         {KifuFormats::Format::Kif, KifuFormats::Format::Ki2, KifuFormats::Format::Csa, KifuFormats::Format::Usi}) {
        std::string out;
        switch (f) {
        case KifuFormats::Format::Kif:
            out = KifuFormats::writeKif(r.record);
            break;
        case KifuFormats::Format::Ki2:
            out = KifuFormats::writeKi2(r.record);
            break;
        case KifuFormats::Format::Csa:
            out = KifuFormats::writeCsa(r.record);
            break;
        case KifuFormats::Format::Usi:
            out = KifuFormats::writeUsi(r.record);
            break;
        }
        const KifuRead back = KifuFormats::read(out, f);
        check(back.ok());
        std::vector<std::string> want = r.record.moves;
        if (f == KifuFormats::Format::Usi && resigned)
            want.pop_back(); // a position command carries no resignation
        check(back.record.moves == want);
    }
    (void)KifuFormats::writeSfen(r.record);
    return 0;
}
