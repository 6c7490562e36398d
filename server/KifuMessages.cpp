// The personal-record messages: the list, adding a record, saving its moves and its title.
#include "Kifus.h"
#include "Messages.h"

#include <algorithm>

namespace zs {
namespace {

// The largest record number a form may name: any number beyond a user's records is refused
// by the lookup, so this only keeps the text a number.
constexpr long long MAX_USER_KIFU_ID = 1LL << 53;

Answer kifuList(Call &call) {
    const long long page = call.intField(proto::form::PAGE, 1, 1000000);
    const long long userId = call.user();
    Db &db = call.db();

    // Keyed by the record number, not the place on the page: page 2 carries id9 to id16.
    Answer a;
    Stmt &s = db.prepare("SELECT id, user_kifu_id, title, answer_csv, progress_count FROM kifus "
                         "WHERE user_id = ? AND user_kifu_id BETWEEN ? AND ? ORDER BY user_kifu_id");
    s.bind(1, userId).bind(2, (page - 1) * proto::kifu::PER_PAGE + 1).bind(3, page * proto::kifu::PER_PAGE);
    while (s.step()) {
        const std::string n = std::to_string(s.integer(1));
        a.set(proto::kifu::ID + n, s.integer(0));
        a.set(proto::kifu::USER_KIFU_ID + n, s.integer(1));
        a.set(proto::kifu::USER_ID + n, userId);
        a.setText(proto::kifu::TITLE + n, s.text(2));
        a.set(proto::kifu::ANSWER_CSV + n, s.text(3));
        a.set(proto::kifu::PROGRESS_COUNT + n, s.integer(4));
    }
    s.reset();
    // Counted after the rows, so that no record shown lies beyond the count.
    const long long count = kifuCount(db, userId);
    a.set(proto::kifu::PAGE, page);
    a.set(proto::kifu::PAGES, std::max(1LL, (count + proto::kifu::PER_PAGE - 1) / proto::kifu::PER_PAGE));
    a.set(proto::kifu::COUNT, count);
    // Records are never deleted, so every record added is still counted here.
    a.set(proto::kifu::ALL_COUNT, count);
    return a;
}

Answer addKifuMessage(Call &call) {
    const long long userId = call.user();
    Db &db = call.db();
    Transaction tx(db);
    const AddedKifu k = addKifu(db, userId, call.now());
    tx.commit();
    Answer a;
    a.set(proto::kifu::USER_KIFU_ID, k.userKifuId);
    a.setText(proto::kifu::TITLE, k.title);
    a.set(proto::kifu::ALL_COUNT, k.count);
    a.set(proto::kifu::COIN, k.coin);
    return a;
}

// Writes one column of the caller's own record; a number the caller has no record under is
// refused, whoever else may hold a record of that number.
template <typename... Args> void updateOwnKifu(Call &call, const char *sql, long long userKifuId, Args &&...args) {
    const long long userId = call.user();
    Db &db = call.db();
    Transaction::run(db, [&] {
        db.run(sql, std::forward<Args>(args)..., call.now(), userId, userKifuId);
        if (db.changes() == 0)
            throw ProtocolError(ERROR_REFUSED, "no such record");
    });
}

Answer saveKifu(Call &call) {
    const long long userKifuId = call.intField(proto::form::USER_KIFU_ID, 1, MAX_USER_KIFU_ID);
    const std::string &moves = call.field(proto::form::ANSWER_CSV);
    const auto codes = parseKifuMoves(moves);
    if (!codes)
        throw ProtocolError(ERROR_BAD_FORM, "bad move list");
    call.user();
    const KifuReplay replay = replayKifu(*codes);
    if (replay.tooLong)
        throw ProtocolError(ERROR_REFUSED, "more than " + std::to_string(MAX_KIFU_MOVES) + " moves");
    if (!replay.complete())
        throw ProtocolError(ERROR_REFUSED, "move " + std::to_string(replay.played + 1) +
                                               " is illegal: " + moveRefusalName(replay.verdict));
    updateOwnKifu(call,
                  "UPDATE kifus SET answer_csv = ?, progress_count = ?, updated_at = ? "
                  "WHERE user_id = ? AND user_kifu_id = ?",
                  userKifuId, moves, static_cast<long long>(replay.played));
    return Answer();
}

Answer saveTitle(Call &call) {
    const long long userKifuId = call.intField(proto::form::USER_KIFU_ID, 1, MAX_USER_KIFU_ID);
    // Sent as typed: the form decoding is its only decoding.
    const std::string &typed = call.field(proto::form::TITLE);
    if (!isValidUtf8(typed))
        throw ProtocolError(ERROR_BAD_FORM, "bad text in field title");
    const std::string title = cleanKifuTitle(typed);
    updateOwnKifu(call, "UPDATE kifus SET title = ?, updated_at = ? WHERE user_id = ? AND user_kifu_id = ?", userKifuId,
                  title);
    Answer a;
    a.set(proto::kifu::USER_KIFU_ID, userKifuId);
    a.setText(proto::kifu::TITLE, title);
    return a;
}

} // namespace

void addKifuMessages(Routes &routes) {
    routes.add(proto::path::KIFU_LIST, kifuList);
    routes.add(proto::path::ADD_KIFU, addKifuMessage);
    routes.add(proto::path::SAVE_KIFU, saveKifu);
    routes.add(proto::path::SAVE_KIFU_TITLE, saveTitle);
}

} // namespace zs
