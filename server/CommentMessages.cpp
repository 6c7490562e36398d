// The comment and plan messages: a game's comment page, writing, a good, blocking a writer,
// deleting one's own comment, turning a plan into text, posting it with a comment, and its
// positions.
#include "Comments.h"
#include "Games.h"
#include "Kifus.h"
#include "Messages.h"
#include "Users.h"

#include "position/ShogiUtil.h"

#include <algorithm>

namespace zs {
namespace {

constexpr long long MAX_ID = 1LL << 53;

// Which answer a page goes into: the list carries its dates once encoded; the write and block
// answers carry them encoded twice, and the write answers the move numbers too.
enum class PageAnswer { List, Block, Write };

const char *const kVisible = "c.game_id = ?2 AND c.user_id NOT IN "
                             "(SELECT blocked_user_id FROM comment_blocks WHERE user_id = ?1)";

// One page of the comments the viewer sees, newest first, keyed 1 to 9 on the page.
void addPage(Answer &a, Db &db, long long viewer, long long gameId, long long page, PageAnswer kind) {
    ReadSnapshot snapshot(db); // the count and the rows of one moment
    // Comments are numbered 1…n in each game without gaps (a deleted one keeps its number), so the
    // highest number is the count; the blocked writers' comments are counted apart, from their
    // own index, rather than every comment of the game on every page.
    long long count =
        db.queryInt("SELECT IFNULL(MAX(display_id), 0) FROM comments WHERE game_id = ?", gameId).value_or(0);
    if (hasBlocks(db, viewer))
        count -= db.queryInt("SELECT COUNT(*) FROM comments WHERE game_id = ?2 AND user_id IN "
                             "(SELECT blocked_user_id FROM comment_blocks WHERE user_id = ?1)",
                             viewer, gameId)
                     .value_or(0);
    a.set(proto::commentList::GAME_ID, gameId);
    a.set(proto::commentList::PAGE, page);
    a.set(proto::commentList::PAGES,
          std::max(1LL, (count + proto::commentList::PER_PAGE - 1) / proto::commentList::PER_PAGE));

    Stmt &s = db.prepare(std::string("SELECT c.id, c.display_id, c.body, c.good_count, c.created_at, c.csv, "
                                     "c.user_id, u.name, c.deleted, c.turn_code, c.hand_code, c.progress, "
                                     "IFNULL(c.plan_id, 0), EXISTS (SELECT 1 FROM comment_goods g "
                                     "WHERE g.comment_id = c.id AND g.user_id = ?1) "
                                     "FROM comments c JOIN users u ON u.id = c.user_id WHERE ") +
                         kVisible + " ORDER BY c.id DESC LIMIT ?3 OFFSET ?4");
    s.bind(1, viewer)
        .bind(2, gameId)
        .bind(3, proto::commentList::PER_PAGE)
        .bind(4, (page - 1) * proto::commentList::PER_PAGE);
    for (int i = 1; s.step(); ++i) {
        const std::string n = std::to_string(i);
        const bool deleted = s.integer(8) != 0;
        const int side = static_cast<int>(s.integer(9));
        const std::string date = commentDate(s.integer(4));
        a.set(proto::commentList::ID + n, s.integer(0));
        a.set(proto::commentList::DISPLAY_ID + n, s.integer(1));
        // A deleted comment keeps its place and its number, not its words.
        a.setText(proto::commentList::COMMENT + n, deleted ? std::string() : s.text(2));
        a.set(proto::commentList::GOOD_COUNT + n, s.integer(3));
        if (kind == PageAnswer::List)
            a.set(proto::commentList::DATE + n, date);
        else
            a.setText(proto::commentList::DATE + n, date);
        a.set(proto::commentList::CSV + n, s.text(5));
        const char *sideName = side == ShogiConst::TURN_CODE_SENTE  ? "（先手）"
                               : side == ShogiConst::TURN_CODE_GOTE ? "（後手）"
                                                                    : "（観戦）";
        a.setText(proto::commentList::STATUS_TEXT + n,
                  "No." + std::to_string(s.integer(1)) + "　" + s.text(7) + sideName);
        a.set(proto::commentList::MINE + n, s.integer(6) == viewer ? "1" : "0");
        a.set(proto::commentList::GOOD + n, s.integer(13) != 0 ? "1" : "0");
        a.set(proto::commentList::DELETED + n, deleted ? "1" : "0");
        a.set(proto::commentList::TURN_CODE + n, side);
        a.set(proto::commentList::HAND_CODE + n, s.text(10));
        if (kind == PageAnswer::Write)
            a.set(proto::commentList::PROGRESS + n, s.integer(11));
        if (s.integer(12) != 0 && !deleted)
            a.set(proto::commentList::PLAN_ID + n, s.integer(12));
    }
    s.reset();
}

long long requestedGameId(Call &call) {
    const long long id = call.intField(proto::form::GAME_TYPE_ID, 1, MAX_ID);
    if (!call.db().queryInt("SELECT 1 FROM games WHERE id = ?", id))
        throw ProtocolError(ERROR_BAD_FORM, "no such game");
    return id;
}

std::string checkedComment(const std::string &text) {
    std::string cleaned = cleanComment(text);
    if (!acceptableCommentLength(cleaned))
        throw ProtocolError(ERROR_REFUSED, "a comment is 2 to 140 characters");
    if (blankToTheEye(cleaned))
        throw ProtocolError(ERROR_REFUSED, "a comment that shows nothing");
    return cleaned;
}

struct Target {
    long long writer = 0;
    bool deleted = false;
};

// The comment a good, block or delete names, which must belong to the named game.
Target targetComment(Db &db, long long gameId, long long commentId) {
    Stmt &s = db.prepare("SELECT user_id, deleted FROM comments WHERE id = ? AND game_id = ?");
    s.bind(1, commentId).bind(2, gameId);
    if (!s.step()) {
        s.reset();
        throw ProtocolError(ERROR_REFUSED, "no such comment");
    }
    Target t{s.integer(0), s.integer(1) != 0};
    s.reset();
    return t;
}

Answer commentList(Call &call) {
    const long long page = call.intField(proto::form::PAGE, 1, 1000000);
    // The list sends the user's side; the server knows it, and shows every side's comments.
    call.intField(proto::form::TURN_CODE, 0, 2);
    const long long userId = call.user();
    const long long gameId = requestedGameId(call);
    Answer a;
    addPage(a, call.db(), userId, gameId, page, PageAnswer::List);
    return a;
}

Answer commentWrite(Call &call) {
    const std::string typed = call.textField(proto::form::COMMENT);
    const long long userId = call.user();
    const long long gameId = requestedGameId(call);
    const std::string text = checkedComment(typed);
    Db &db = call.db();
    applyDueTurns(db, call.now());
    Transaction::run(db, [&] {
        const bool repeated = db.queryInt("SELECT 1 FROM comments WHERE user_id = ? AND game_id = ? AND body = ? AND "
                                          "plan_id IS NULL AND created_at >= ?",
                                          userId, gameId, text, call.now() - REPEAT_SECONDS)
                                  .has_value();
        if (repeated)
            return;
        Stmt &g = db.prepare("SELECT csv, hand_code, progress, turn FROM games WHERE id = ?");
        g.bind(1, gameId);
        g.step();
        const std::string csv = g.text(0);
        const GamePosition at{static_cast<int>(g.integer(3)), g.text(1), g.integer(2)};
        g.reset();
        insertComment(db, gameId, userId, text, csv, at, 0, call.now());
    });
    Answer a;
    addPage(a, db, userId, gameId, 1, PageAnswer::Write);
    return a;
}

Answer commentGood(Call &call) {
    const long long commentId = call.intField(proto::form::COMMENT_ID, 1, MAX_ID);
    const long long userId = call.user();
    const long long gameId = requestedGameId(call);
    Db &db = call.db();
    Transaction tx(db);
    const Target t = targetComment(db, gameId, commentId);
    if (t.writer == userId)
        throw ProtocolError(ERROR_REFUSED, "a good for one's own comment");
    if (t.deleted)
        throw ProtocolError(ERROR_REFUSED, "the comment is deleted");
    if (auto given = db.queryInt("SELECT created_at FROM comment_goods WHERE comment_id = ? AND user_id = ?", commentId,
                                 userId)) {
        // The re-send of a good just given is answered as the good was; a later one is refused.
        if (*given < call.now() - REPEAT_SECONDS)
            throw ProtocolError(ERROR_REFUSED, "already good");
        return Answer();
    }
    db.run("INSERT INTO comment_goods(comment_id, user_id, created_at) VALUES (?, ?, ?)", commentId, userId,
           call.now());
    db.run("UPDATE comments SET good_count = good_count + 1 WHERE id = ?", commentId);
    db.run("UPDATE users SET good_cnt = good_cnt + 1 WHERE id = ?", t.writer);
    tx.commit();
    return Answer();
}

Answer commentBlock(Call &call) {
    const long long commentId = call.intField(proto::form::COMMENT_ID, 1, MAX_ID);
    const long long userId = call.user();
    const long long gameId = requestedGameId(call);
    Db &db = call.db();
    Transaction tx(db);
    lockUser(db, userId); // one block a pair, though the same block come twice at once
    const Target t = targetComment(db, gameId, commentId);
    if (t.writer == userId)
        throw ProtocolError(ERROR_REFUSED, "blocking oneself");
    if (!db.queryInt("SELECT 1 FROM comment_blocks WHERE user_id = ? AND blocked_user_id = ?", userId, t.writer))
        db.run("INSERT INTO comment_blocks(user_id, blocked_user_id, created_at) VALUES (?, ?, ?)", userId, t.writer,
               call.now());
    tx.commit();
    Answer a;
    addPage(a, db, userId, gameId, 1, PageAnswer::Block);
    return a;
}

Answer commentDelete(Call &call) {
    const long long commentId = call.intField(proto::form::COMMENT_ID, 1, MAX_ID);
    const long long userId = call.user();
    const long long gameId = requestedGameId(call);
    Db &db = call.db();
    Transaction tx(db);
    const Target t = targetComment(db, gameId, commentId);
    if (t.writer != userId || commentId == proto::commentList::TMP_COMMENT_ID)
        throw ProtocolError(ERROR_REFUSED, "not a comment the user may delete");
    // Deleting again (a re-sent request) answers as the first time.
    if (!t.deleted) {
        db.run("UPDATE comments SET deleted = 1 WHERE id = ?", commentId);
        db.run("UPDATE games SET comment_count = MAX(comment_count - 1, 0) WHERE id = ?", gameId);
    }
    tx.commit();
    return Answer();
}

// The move list of a plan: one to PLAN_MAX_PROGRESS five-digit codes, each followed by "_".
std::vector<std::string> planMoves(Call &call) {
    const auto codes = parseKifuMoves(call.field(proto::form::ANSWER_CSV));
    if (!codes)
        throw ProtocolError(ERROR_BAD_FORM, "bad move list");
    if (codes->empty() || codes->size() > PLAN_MAX_PROGRESS)
        throw ProtocolError(ERROR_REFUSED, "a plan is 1 to 15 moves");
    return *codes;
}

std::string movesCsv(const std::vector<std::string> &codes) {
    std::string out;
    for (const std::string &c : codes)
        out += c + "_";
    return out;
}

PlanReplay checkedPlan(const std::string &firstCsv, int turn, const std::vector<std::string> &codes) {
    PlanReplay r = replayPlan(firstCsv, turn, codes);
    if (!r.complete())
        throw ProtocolError(ERROR_REFUSED, "move " + std::to_string(r.csvs.size() + 1) +
                                               " of the plan is illegal: " + moveRefusalName(r.verdict));
    return r;
}

const std::string &positionField(Call &call) {
    const std::string &csv = call.field(proto::form::FIRST_CSV);
    if (!ShogiUtil::isWellFormedCsv(csv))
        throw ProtocolError(ERROR_BAD_FORM, "bad position");
    return csv;
}

Answer planDecide(Call &call) {
    const std::string &firstCsv = positionField(call);
    const int turn = static_cast<int>(
        call.intField(proto::form::PLAN_TURN_CODE, ShogiConst::TURN_CODE_SENTE, ShogiConst::TURN_CODE_GOTE));
    const std::vector<std::string> codes = planMoves(call);
    call.user();
    const PlanReplay r = checkedPlan(firstCsv, turn, codes);
    Answer a;
    a.setText(proto::plan::TEXT, r.text);
    a.set(proto::plan::ANSWER_CSV, movesCsv(codes));
    return a;
}

// Posts the plan with its comment in one transaction, charging by the border counts. Every
// answer after the session check carries the balance, refusals included.
Answer planComment(Call &call) {
    const long long userId = call.user();
    Db &db = call.db();
    try {
        const long long gameId = requestedGameId(call);
        // Sent as typed: the form decoding is its only decoding.
        const std::string &typed = call.field(proto::form::COMMENT);
        if (!isValidUtf8(typed))
            throw ProtocolError(ERROR_BAD_FORM, "bad text in field comment");
        const std::string text = checkedComment(typed);
        const std::string &firstCsv = positionField(call);
        const std::vector<std::string> codes = planMoves(call);
        const std::string answerCsv = movesCsv(codes);
        applyDueTurns(db, call.now());

        long long coin = 0;
        Transaction::run(db, [&] {
            lockUser(db, userId); // the balance is read, then charged
            const auto start = findGamePosition(db, gameId, firstCsv);
            if (!start)
                throw ProtocolError(ERROR_REFUSED, "the plan starts on a position the game never had");
            checkedPlan(firstCsv, start->turn, codes);
            auto user = loadUser(db, userId);
            if (!user)
                throw ProtocolError(ERROR_SESSION, "the session's account is gone");
            const bool repeated =
                db.queryInt(
                      "SELECT 1 FROM comments c JOIN plans p ON p.id = c.plan_id WHERE c.user_id = ? AND "
                      "c.game_id = ? AND c.body = ? AND p.first_csv = ? AND p.answer_csv = ? AND c.created_at >= ?",
                      userId, gameId, text, firstCsv, answerCsv, call.now() - REPEAT_SECONDS)
                    .has_value();
            coin = user->coin;
            if (!repeated) {
                const bool charged = planIsCharged(*user, call.today());
                if (charged) {
                    if (coin < proto::plan::COIN_ADD)
                        throw ProtocolError(ERROR_REFUSED, "not enough coins for a plan");
                    addCoins(db, userId, -proto::plan::COIN_ADD, "作戦の投稿", call.now());
                    coin -= proto::plan::COIN_ADD;
                }
                const long long planId =
                    insertPlan(db, userId, gameId, firstCsv, *start, answerCsv, charged, call.now());
                insertComment(db, gameId, userId, text, firstCsv, *start, planId, call.now());
                db.run("UPDATE users SET plan_count = plan_count + 1, today_plan_count = ?, today_plan_day = ? WHERE "
                       "id = ?",
                       todayPlans(*user, call.today()) + 1, call.today(), userId);
            }
        });
        Answer a;
        a.set(proto::plan::COIN, coin);
        addPage(a, db, userId, gameId, 1, PageAnswer::Write);
        return a;
    } catch (const ProtocolError &e) {
        if (e.code == ERROR_SERVER || e.code == ERROR_SESSION)
            throw;
        Answer a;
        a.set(proto::answer::ERROR, e.code);
        a.set(proto::answer::MESSAGE, e.what());
        a.set(proto::plan::COIN, db.queryInt("SELECT coin FROM users WHERE id = ?", userId).value_or(0));
        return a;
    }
}

Answer planPlay(Call &call) {
    const long long planId = call.intField(proto::form::PLAN_ID, 1, MAX_ID);
    call.user();
    Db &db = call.db();
    Stmt &s = db.prepare("SELECT first_csv, first_hand_code, turn_code, answer_csv FROM plans WHERE id = ?");
    s.bind(1, planId);
    if (!s.step()) {
        s.reset();
        throw ProtocolError(ERROR_REFUSED, "no such plan");
    }
    const std::string firstCsv = s.text(0), firstHand = s.text(1), moves = s.text(3);
    const int turn = static_cast<int>(s.integer(2));
    s.reset();
    const std::vector<std::string> codes = parseKifuMoves(moves).value_or(std::vector<std::string>());
    // Stored plans were checked when posted; the replay stops at the first move it refuses all
    // the same, so the positions always follow from each other.
    const PlanReplay r = replayPlan(firstCsv, turn, codes);
    Answer a;
    a.set(proto::plan::PLAN_ID, planId);
    a.set(proto::plan::MAX_PROGRESS, static_cast<long long>(r.csvs.size()) + 1);
    a.set(proto::plan::CSV + std::string("1"), firstCsv);
    a.set(proto::plan::HAND_CODE + std::string("1"), firstHand);
    for (std::size_t k = 0; k < r.csvs.size(); ++k) {
        a.set(proto::plan::CSV + std::to_string(k + 2), r.csvs[k]);
        a.set(proto::plan::HAND_CODE + std::to_string(k + 2), codes[k]);
    }
    return a;
}

} // namespace

void addCommentMessages(Routes &routes) {
    routes.add(proto::path::COMMENT_LIST, commentList);
    routes.add(proto::path::COMMENT_WRITE, commentWrite);
    routes.add(proto::path::COMMENT_GOOD, commentGood);
    routes.add(proto::path::COMMENT_BLOCK, commentBlock);
    routes.add(proto::path::COMMENT_DELETE, commentDelete);
    routes.add(proto::path::PLAN_DECIDE, planDecide);
    routes.add(proto::path::PLAN_COMMENT, planComment);
    routes.add(proto::path::PLAN_PLAY, planPlay);
}

} // namespace zs
