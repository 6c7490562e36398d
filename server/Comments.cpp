#include "Comments.h"

#include "position/ShogiConst.h"
#include "position/ShogiUtil.h"

#include <algorithm>
#include <ctime>

namespace zs {
namespace {

std::size_t sequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

int otherSide(int turn) {
    return turn == ShogiConst::TURN_CODE_SENTE ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
}

} // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(static_cast<unsigned char>(text[i]));
        // Four-byte sequences lie beyond the basic plane: a surrogate pair each.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

std::string cleanComment(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = std::min(sequenceLength(lead), text.size() - i);
        const bool control =
            lead < 0x20 || lead == 0x7F || (lead == 0xC2 && n == 2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F);
        if (!control)
            out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

bool acceptableCommentLength(std::string_view cleaned) {
    const std::size_t n = utf16Length(cleaned);
    return n >= MIN_COMMENT_LENGTH && n <= MAX_COMMENT_LENGTH;
}

bool planIsCharged(const User &user, std::int64_t today) {
    return user.planCount >= PLAN_BORDER_COUNT && todayPlans(user, today) >= TODAY_PLAN_BORDER_COUNT;
}

PlanReplay replayPlan(const std::string &firstCsv, int turnCode, const std::vector<std::string> &codes) {
    PlanReplay r;
    std::string csv = firstCsv;
    int turn = turnCode;
    std::string previous; // the plan's own move before: its first move is written in full
    for (const std::string &code : codes) {
        r.verdict = checkMove(csv, code, turn);
        if (r.verdict != MoveRefusal::None)
            break;
        r.text += ShogiUtil::getHandStr(csv, code, turn, previous);
        previous = code;
        csv = ShogiUtil::getCsv(csv, code, turn);
        r.csvs.push_back(csv);
        turn = otherSide(turn);
    }
    return r;
}

std::optional<GamePosition> findGamePosition(Db &db, long long gameId, const std::string &csv) {
    Stmt &g = db.prepare("SELECT first_csv, csv, turn, progress, hand_code FROM games WHERE id = ?");
    g.bind(1, gameId);
    if (!g.step()) {
        g.reset();
        return std::nullopt;
    }
    std::string position = g.text(0);
    const std::string current = g.text(1);
    const int currentTurn = static_cast<int>(g.integer(2));
    const long long progress = g.integer(3);
    const std::string currentHand = g.text(4);
    g.reset();
    if (csv == current)
        return GamePosition{currentTurn, currentHand, progress};

    // The side to move flips with every played move only, so the first mover follows from the
    // current one and the number of moves.
    int turn = progress % 2 == 0 ? currentTurn : otherSide(currentTurn);
    std::optional<GamePosition> found;
    if (position == csv)
        found = GamePosition{turn, ShogiConst::XYXYN_FINISH, 0};
    Stmt &m = db.prepare("SELECT ply, xyxyn FROM game_moves WHERE game_id = ? ORDER BY ply");
    m.bind(1, gameId);
    while (m.step()) {
        const std::string code = m.text(1);
        position = ShogiUtil::getCsv(position, code, turn);
        turn = otherSide(turn);
        if (position == csv)
            found = GamePosition{turn, code, m.integer(0)};
    }
    m.reset();
    return found;
}

long long insertComment(Db &db, long long gameId, long long userId, const std::string &body, const std::string &csv,
                        const GamePosition &at, long long planId, std::int64_t now) {
    // Counting on the game's row first takes its row lock: the comments of one game are
    // numbered one at a time, on every server.
    db.run("UPDATE games SET comment_count = comment_count + 1 WHERE id = ?", gameId);
    const long long displayId =
        db.queryInt("SELECT IFNULL(MAX(display_id), 0) + 1 FROM comments WHERE game_id = ?", gameId).value_or(1);
    const long long side =
        db.queryInt("SELECT side FROM game_participants WHERE game_id = ? AND user_id = ?", gameId, userId).value_or(0);
    Stmt &s =
        db.prepare("INSERT INTO comments(game_id, display_id, user_id, turn_code, body, csv, hand_code, progress, "
                   "plan_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bindAll(gameId, displayId, userId, side, body, csv, at.handCode, at.progress);
    if (planId != 0)
        s.bind(9, planId);
    else
        s.bindNull(9);
    s.bind(10, now).run();
    return db.lastInsertId();
}

long long insertPlan(Db &db, long long userId, long long gameId, const std::string &csv, const GamePosition &start,
                     const std::string &answerCsv, bool charged, std::int64_t now) {
    db.run(
        "INSERT INTO plans(user_id, game_id, first_csv, first_hand_code, turn_code, answer_csv, charged, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        userId, gameId, csv, start.handCode, start.turn, answerCsv, charged ? 1 : 0, now);
    return db.lastInsertId();
}

std::string commentDate(std::int64_t at) {
    std::time_t t = static_cast<std::time_t>(at + 9 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d %H:%M", &tm);
    return buf;
}

} // namespace zs
