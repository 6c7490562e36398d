#include "Kifus.h"

#include "Protocol.h"
#include "Users.h"

#include "position/ShogiConst.h"
#include "position/ShogiUtil.h"

#include <algorithm>
#include <ctime>

namespace zs {
namespace {

std::size_t utf8SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// A new record is named after the day it was added, in Japan time as every day here.
std::string defaultTitle(std::int64_t now) {
    std::time_t t = static_cast<std::time_t>(now + 9 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return std::to_string(tm.tm_mon + 1) + "月" + std::to_string(tm.tm_mday) + "日の棋譜";
}

} // namespace

std::optional<std::vector<std::string>> parseKifuMoves(std::string_view text) {
    std::vector<std::string> codes;
    if (text.size() % 6 != 0)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); i += 6) {
        const std::string_view code = text.substr(i, 5);
        for (char c : code)
            if (c < '0' || c > '9')
                return std::nullopt;
        if (text[i + 5] != '_')
            return std::nullopt;
        codes.emplace_back(code);
    }
    return codes;
}

KifuReplay replayKifu(const std::vector<std::string> &codes, const KifuMoveVisitor &visit) {
    KifuReplay r;
    r.csv = ShogiConst::DEFAULT_CSV;
    for (const std::string &code : codes) {
        if (r.played == MAX_KIFU_MOVES) {
            r.tooLong = true;
            break;
        }
        const int turn = r.played % 2 == 0 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
        r.verdict = checkMove(r.csv, code, turn);
        if (r.verdict != MoveRefusal::None)
            break;
        ++r.played;
        if (visit)
            visit(r.played, r.csv, code);
        r.csv = ShogiUtil::getCsv(r.csv, code, turn);
    }
    return r;
}

std::string cleanKifuTitle(std::string_view title) {
    std::string out;
    std::size_t length = 0;
    for (std::size_t i = 0; i < title.size() && length < MAX_KIFU_TITLE;) {
        const auto lead = static_cast<unsigned char>(title[i]);
        const std::size_t n = std::min(utf8SequenceLength(lead), title.size() - i);
        // C0 controls, DEL and the C1 controls (U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F").
        const bool control =
            lead < 0x20 || lead == 0x7F || (lead == 0xC2 && n == 2 && static_cast<unsigned char>(title[i + 1]) <= 0x9F);
        if (!control) {
            out.append(title.substr(i, n));
            ++length;
        }
        i += n;
    }
    return out;
}

long long kifuCount(Db &db, long long userId) {
    return db.queryInt("SELECT IFNULL(MAX(user_kifu_id), 0) FROM kifus WHERE user_id = ?", userId).value_or(0);
}

AddedKifu addKifu(Db &db, long long userId, std::int64_t now) {
    lockUser(db, userId); // numbered and charged by what is read here
    auto user = loadUser(db, userId);
    if (!user)
        throw ProtocolError(ERROR_SESSION, "no such user");
    AddedKifu k;
    k.userKifuId = kifuCount(db, userId) + 1;
    k.coin = user->coin;
    if (k.userKifuId > FREE_KIFU_COUNT) {
        if (user->coin < proto::kifu::COIN_ADD)
            throw ProtocolError(ERROR_REFUSED, "not enough coins for a record");
        addCoins(db, userId, -proto::kifu::COIN_ADD, "棋譜の追加", now);
        k.coin = user->coin - proto::kifu::COIN_ADD;
    }
    k.title = defaultTitle(now);
    db.run("INSERT INTO kifus(user_id, user_kifu_id, title, created_at, updated_at) VALUES (?, ?, ?, ?, ?)", userId,
           k.userKifuId, k.title, now, now);
    k.count = k.userKifuId;
    return k;
}

} // namespace zs
