#include "Games.h"

#include "position/Position.h"
#include "position/ShogiUtil.h"

#include <optional>
#include <vector>

namespace zs {
namespace {

int otherSide(int side) {
    return side == ShogiConst::TURN_CODE_SENTE ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
}

// Rate points that each winner gains and each loser gives: more in the higher classes.
long long rateStake(int classNum) {
    return 8 + 2 * (6 - classNum);
}

std::string sideName(int side) {
    return side == ShogiConst::TURN_CODE_SENTE ? "先手" : "後手";
}

// Ends a running game with the winner (0: stopped, no result) and writes its result, inside
// the caller's transaction.
void finishGame(Db &db, long long gameId, int winner, const char *reason, std::int64_t at) {
    const int status = winner == ShogiConst::TURN_CODE_SENTE  ? proto::gameStatus::SENTE
                       : winner == ShogiConst::TURN_CODE_GOTE ? proto::gameStatus::GOTE
                                                              : proto::gameStatus::STOP;
    db.run("UPDATE games SET status = ?, end_reason = ?, finished_at = ? WHERE id = ?", status, reason, at, gameId);
    const long long progress = db.queryInt("SELECT progress FROM games WHERE id = ?", gameId).value_or(0);
    const int classNum = static_cast<int>(db.queryInt("SELECT class_num FROM games WHERE id = ?", gameId).value_or(6));
    const long long votes = db.queryInt("SELECT COUNT(*) FROM game_votes WHERE game_id = ?", gameId).value_or(0);
    const long long stake = winner ? rateStake(classNum) : 0;

    // The winner's best voter: the most votes that became the played move, then the earliest.
    std::optional<long long> mvp;
    if (winner)
        mvp = db.queryInt("SELECT v.user_id FROM game_votes v "
                          "JOIN game_moves m ON m.game_id = v.game_id AND m.ply = v.ply AND m.xyxyn = v.xyxyn "
                          "JOIN game_participants p ON p.game_id = v.game_id AND p.user_id = v.user_id "
                          "WHERE v.game_id = ?1 AND p.side = ?2 GROUP BY v.user_id ORDER BY COUNT(*) DESC, MIN(v.id) "
                          "LIMIT 1",
                          gameId, winner);
    std::optional<long long> first = db.queryInt(
        "SELECT user_id FROM game_participants WHERE game_id = ? ORDER BY joined_at, rowid LIMIT 1", gameId);

    std::string comment;
    if (!winner)
        comment = std::to_string(progress) + "手で中断しました。";
    else if (std::string_view(reason) == "giveup")
        comment = std::to_string(progress) + "手まで、" + sideName(otherSide(winner)) + "の投了で" + sideName(winner) +
                  "の勝ちです。";
    else
        comment =
            std::to_string(progress) + "手で" + sideName(winner) + "が玉を取り、" + sideName(winner) + "の勝ちです。";

    Stmt &insert = db.prepare("INSERT INTO game_results(game_id, winner, vote_count, get_rate, comment, mvp_user_id, "
                              "first_user_id) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, gameId);
    if (winner)
        insert.bind(2, winner);
    else
        insert.bindNull(2);
    insert.bind(3, votes).bind(4, stake).bind(5, comment);
    if (mvp)
        insert.bind(6, *mvp);
    else
        insert.bindNull(6);
    if (first)
        insert.bind(7, *first);
    else
        insert.bindNull(7);
    insert.run();

    if (winner) {
        db.run("UPDATE users SET rate_point = rate_point + ?1, win_cnt = win_cnt + 1 WHERE id IN "
               "(SELECT user_id FROM game_participants WHERE game_id = ?2 AND side = ?3)",
               stake, gameId, winner);
        db.run("UPDATE users SET rate_point = MAX(0, rate_point - ?1), lose_cnt = lose_cnt + 1 WHERE id IN "
               "(SELECT user_id FROM game_participants WHERE game_id = ?2 AND side = ?3)",
               stake, gameId, otherSide(winner));
        if (mvp)
            db.run("UPDATE users SET mvp_cnt = mvp_cnt + 1 WHERE id = ?", *mvp);
    }
}

struct Running {
    long long id = 0;
    std::string csv;
    int turn = ShogiConst::TURN_CODE_SENTE;
    long long progress = 0;
    std::int64_t turnSeconds = 0, deadline = 0;
};

std::optional<Running> loadRunning(Db &db, long long gameId) {
    Stmt &s =
        db.prepare("SELECT id, csv, turn, progress, turn_seconds, deadline FROM games WHERE id = ? AND status = 0");
    s.bind(1, gameId);
    std::optional<Running> r;
    if (s.step())
        r = Running{s.integer(0), s.text(1), static_cast<int>(s.integer(2)), s.integer(3), s.integer(4), s.integer(5)};
    s.reset();
    return r;
}

// The first deadline after `now` on the game's grid of turns.
std::int64_t nextDeadline(std::int64_t deadline, std::int64_t turnSeconds, std::int64_t now) {
    if (deadline > now)
        return deadline;
    return deadline + ((now - deadline) / turnSeconds + 1) * turnSeconds;
}

// Returns the number of moves played.
int advanceGame(Db &db, long long gameId, std::int64_t now) {
    // Another server may have played the turn meanwhile: the state is read again under the lock.
    lockGame(db, gameId, RowLock::Update);
    for (int played = 0;; ++played) {
        auto g = loadRunning(db, gameId);
        if (!g || g->deadline > now)
            return played;
        Stmt &best = db.prepare("SELECT xyxyn, COUNT(*) FROM game_votes WHERE game_id = ? AND ply = ? "
                                "GROUP BY xyxyn ORDER BY COUNT(*) DESC, MIN(id) LIMIT 1");
        best.bind(1, gameId).bind(2, g->progress + 1);
        std::string move;
        long long votes = 0;
        if (best.step()) {
            move = best.text(0);
            votes = best.integer(1);
        }
        best.reset();
        if (move.empty() || !playMove(db, gameId, move, votes, g->deadline)) {
            // Nobody voted: the same side keeps the move and its time starts again.
            db.run("UPDATE games SET deadline = ? WHERE id = ?", nextDeadline(g->deadline, g->turnSeconds, now),
                   gameId);
            return played;
        }
    }
}

} // namespace

long long createGame(Db &db, const NewGame &game, std::int64_t now) {
    const std::string csv = game.csv.empty() ? std::string(ShogiConst::DEFAULT_CSV) : game.csv;
    db.run("INSERT INTO games(title, class_num, beginner, yami, sente_mark, first_csv, csv, turn, turn_seconds, "
           "deadline, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           game.title, game.classNum, game.beginner ? 1 : 0, game.yami ? 1 : 0, game.senteMark ? 1 : 0, csv, csv,
           game.turn, game.turnSeconds, now + game.turnSeconds, now);
    return db.lastInsertId();
}

void joinGame(Db &db, long long gameId, long long userId, int side, std::int64_t now) {
    db.run("INSERT INTO game_participants(game_id, user_id, side, joined_at) VALUES (?, ?, ?, ?)", gameId, userId, side,
           now);
}

void recordVote(Db &db, long long gameId, long long userId, std::string_view xyxyn, std::int64_t now) {
    const long long ply = db.queryInt("SELECT progress + 1 FROM games WHERE id = ?", gameId).value_or(1);
    // A changed vote counts from the moment of the change when ties are broken.
    db.run("DELETE FROM game_votes WHERE game_id = ? AND ply = ? AND user_id = ?", gameId, ply, userId);
    const bool first = db.changes() == 0;
    db.run("INSERT INTO game_votes(game_id, ply, user_id, xyxyn, at) VALUES (?, ?, ?, ?, ?)", gameId, ply, userId,
           xyxyn, now);
    if (first)
        db.run("UPDATE users SET vote_cnt = vote_cnt + 1 WHERE id = ?", userId);
}

bool playMove(Db &db, long long gameId, std::string_view xyxyn, long long votes, std::int64_t at) {
    auto g = loadRunning(db, gameId);
    if (!g || !ShogiUtil::isWellFormedXyxyn(xyxyn))
        return false;
    auto position = Position::parse(g->csv);
    if (!position)
        return false;
    const Position::MovePieces pieces = position->movePieces(xyxyn, g->turn);
    if (pieces.mover == 0)
        return false;
    position->play(xyxyn, g->turn, pieces);
    const long long ply = g->progress + 1;
    db.run("UPDATE games SET csv = ?, turn = ?, progress = ?, hand_code = ?, deadline = ? WHERE id = ?",
           position->toCsv(), otherSide(g->turn), ply, xyxyn, at + g->turnSeconds, gameId);
    db.run("INSERT INTO game_moves(game_id, ply, xyxyn, votes, played_at) VALUES (?, ?, ?, ?, ?)", gameId, ply, xyxyn,
           votes, at);
    const int kind = pieces.captured ? ShogiUtil::getKomaKindFromKomaNumber(pieces.captured) : 0;
    if (kind == ShogiConst::KOMA_KIND_GYOKU || kind == ShogiConst::KOMA_KIND_OU)
        finishGame(db, gameId, g->turn, "king", at);
    return true;
}

int applyDueTurns(Db &db, std::int64_t now) {
    // The common case, nothing due, stays one read at the end of games_running (status,
    // deadline). Asked as "is any deadline past", PostgreSQL's plan for a prepared statement,
    // which cannot know the time it will be given, scanned every game instead.
    const auto earliest = db.queryInt("SELECT deadline FROM games WHERE status = 0 ORDER BY deadline LIMIT 1");
    if (!earliest || *earliest > now)
        return 0;
    Transaction tx(db);
    std::vector<long long> due;
    Stmt &s = db.prepare("SELECT id FROM games WHERE status = 0 AND deadline <= ? ORDER BY id");
    s.bind(1, now);
    while (s.step())
        due.push_back(s.integer(0));
    s.reset();
    int played = 0;
    for (long long id : due)
        played += advanceGame(db, id, now);
    tx.commit();
    return played;
}

bool giveUp(Db &db, long long gameId, long long userId, std::int64_t now) {
    // The last two holding out may give up at once: one of them must see the other's.
    lockGame(db, gameId, RowLock::Update);
    auto side = db.queryInt("SELECT side FROM game_participants WHERE game_id = ? AND user_id = ?", gameId, userId);
    if (!side)
        return false;
    db.run("UPDATE game_participants SET giveup = 1 WHERE game_id = ? AND user_id = ?", gameId, userId);
    const bool holdsOut = db.queryInt("SELECT EXISTS(SELECT 1 FROM game_participants WHERE game_id = ? AND side = ? "
                                      "AND giveup = 0)",
                                      gameId, *side)
                              .value_or(1) != 0;
    if (holdsOut)
        return false;
    finishGame(db, gameId, otherSide(static_cast<int>(*side)), "giveup", now);
    return true;
}

} // namespace zs
