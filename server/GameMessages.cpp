// The vote-game messages: the three game lists, a game's detail, joining a side, a vote, a
// give-up, the result of a finished game and its record.
#include "Games.h"
#include "Messages.h"
#include "MoveCheck.h"
#include "Users.h"

#include "position/ShogiUtil.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zs {
namespace {

const char *flag(bool on) {
    return on ? "1" : "0";
}

struct Game {
    long long id = 0;
    std::string title;
    int classNum = 6;
    bool beginner = false, yami = false, senteMark = false;
    int status = proto::gameStatus::PROGRESS;
    std::string endReason, firstCsv, csv;
    int turn = ShogiConst::TURN_CODE_SENTE;
    long long progress = 0;
    std::string handCode;
    std::int64_t deadline = 0;
    long long commentCount = 0;

    bool running() const { return status == proto::gameStatus::PROGRESS; }
};

std::optional<Game> loadGame(Db &db, long long id) {
    Stmt &s = db.prepare("SELECT id, title, class_num, beginner, yami, sente_mark, status, IFNULL(end_reason, ''), "
                         "first_csv, csv, turn, progress, hand_code, deadline, comment_count FROM games WHERE id = ?");
    s.bind(1, id);
    std::optional<Game> g;
    if (s.step()) {
        g.emplace();
        g->id = s.integer(0);
        g->title = s.text(1);
        g->classNum = static_cast<int>(s.integer(2));
        g->beginner = s.integer(3) != 0;
        g->yami = s.integer(4) != 0;
        g->senteMark = s.integer(5) != 0;
        g->status = static_cast<int>(s.integer(6));
        g->endReason = s.text(7);
        g->firstCsv = s.text(8);
        g->csv = s.text(9);
        g->turn = static_cast<int>(s.integer(10));
        g->progress = s.integer(11);
        g->handCode = s.text(12);
        g->deadline = s.integer(13);
        g->commentCount = s.integer(14);
    }
    s.reset();
    return g;
}

// The request's game; an id that names none is a bad form.
Game requestedGame(Call &call) {
    auto g = loadGame(call.db(), call.intField(proto::form::GAME_TYPE_ID, 1, 1LL << 53));
    if (!g)
        throw ProtocolError(ERROR_BAD_FORM, "no such game");
    return *g;
}

// The user's side in the game, 0 when not joined.
int sideOf(Db &db, long long gameId, long long userId) {
    return static_cast<int>(
        db.queryInt("SELECT side FROM game_participants WHERE game_id = ? AND user_id = ?", gameId, userId)
            .value_or(0));
}

// Every games/* message first plays the turns whose time is up.
long long begin(Call &call) {
    const long long userId = call.user();
    applyDueTurns(call.db(), call.now());
    return userId;
}

// ---- lists -------------------------------------------------------------------------------

enum class List { Current, Own, Finished };

Answer gameList(Call &call, List list) {
    const long long page = call.intField(proto::form::PAGE, 1, 1000000);
    const long long userId = begin(call);
    Db &db = call.db();

    // Each list walks an index in its own order and stops after the page: the running games by
    // games_list, the finished ones by games_finished_list, the user's own from their
    // participations (a few at most).
    const char *from =
        list == List::Current ? "FROM games g LEFT JOIN game_participants p ON p.game_id = g.id AND p.user_id = ?1 "
                                "WHERE g.status = 0 ORDER BY g.id DESC"
        : list == List::Own   ? "FROM game_participants p JOIN games g ON g.id = p.game_id WHERE p.user_id = ?1 "
                                "ORDER BY g.status <> 0, g.id DESC"
                              : "FROM games g LEFT JOIN game_participants p ON p.game_id = g.id AND p.user_id = ?1 "
                                "WHERE g.status <> 0 ORDER BY g.finished_at DESC, g.id DESC";
    const long long count =
        list == List::Own
            ? db.queryInt("SELECT COUNT(*) FROM game_participants WHERE user_id = ?", userId).value_or(0)
            : db.queryInt("SELECT n FROM game_counts WHERE running = ?", list == List::Current ? 1 : 0).value_or(0);

    Answer a;
    a.set(proto::gameList::PAGE, page);
    a.set(proto::gameList::PAGES, std::max(1LL, (count + proto::gameList::PER_PAGE - 1) / proto::gameList::PER_PAGE));
    Stmt &s = db.prepare(
        std::string("SELECT g.id, g.title, g.progress, "
                    "(SELECT COUNT(*) FROM game_participants c WHERE c.game_id = g.id), g.class_num, g.status, "
                    "g.beginner, g.sente_mark, g.yami, IFNULL(p.side, 0), IFNULL(p.giveup, 0), g.turn, "
                    "EXISTS(SELECT 1 FROM game_votes v WHERE v.game_id = g.id AND v.ply = g.progress + 1 AND "
                    "v.user_id = ?1) ") +
        from + " LIMIT ?2 OFFSET ?3");
    s.bind(1, userId).bind(2, proto::gameList::PER_PAGE).bind(3, (page - 1) * proto::gameList::PER_PAGE);
    for (int i = 1; s.step(); ++i) {
        const std::string n = std::to_string(i);
        const bool running = s.integer(5) == proto::gameStatus::PROGRESS;
        const int side = static_cast<int>(s.integer(9));
        const bool toMove = running && side != 0 && side == s.integer(11);
        const bool voted = s.integer(12) != 0;
        a.set(proto::gameList::ID + n, s.integer(0));
        // List titles go without the second encoding: the client shows them as decoded once.
        a.set(proto::gameList::TITLE + n, s.text(1));
        a.set(proto::gameList::PROGRESS + n, s.integer(2));
        a.set(proto::gameList::USER_COUNT + n, s.integer(3));
        a.set(proto::gameList::CLASS_NUM + n, s.integer(4));
        a.set(proto::gameList::STATUS + n, s.integer(5));
        if (list != List::Finished) {
            a.set(proto::gameList::VOTE_FLAG + n, flag(toMove));
            a.set(proto::gameList::READY_VOTE_FLAG + n, flag(toMove && voted));
        }
        if (list != List::Own)
            a.set(proto::gameList::PARTICIPANT_FLAG + n, flag(side != 0));
        a.set(proto::gameList::BEGINNER + n, s.integer(6));
        a.set(proto::gameList::SENTE_MARK + n, s.integer(7));
        a.set(proto::gameList::YAMI + n, s.integer(8));
        if (list == List::Own)
            a.set(proto::gameList::VOTABLE + n, flag(toMove && !voted));
        if (list == List::Current && s.integer(10) != 0)
            a.set(proto::gameList::GIVEUP + n, "1");
    }
    s.reset();
    if (list != List::Finished) {
        // The login bonus is granted by the login messages; a list only reports the state.
        auto user = loadUser(db, userId);
        a.set(proto::login::BONUS, "0");
        a.set(proto::login::BONUS_SECOND, "0");
        a.set(proto::user::RATE_POINT, user ? user->ratePoint : START_RATE_POINT);
        a.set(proto::login::BLOCK_RELEASABLE, flag(user && blockReleasable(*user, call.today())));
    }
    return a;
}

// ---- detail --------------------------------------------------------------------------------

struct Tally {
    long long votes = 0;
    std::vector<std::pair<std::string, long long>> top; // the four most-voted moves
    std::string userMove;
};

Tally tally(Db &db, const Game &g, long long userId) {
    Tally t;
    const long long ply = g.progress + 1;
    if (!g.running())
        return t;
    t.votes = db.queryInt("SELECT COUNT(*) FROM game_votes WHERE game_id = ? AND ply = ?", g.id, ply).value_or(0);
    Stmt &s = db.prepare("SELECT xyxyn, COUNT(*) FROM game_votes WHERE game_id = ? AND ply = ? GROUP BY xyxyn "
                         "ORDER BY COUNT(*) DESC, MIN(id) LIMIT 4");
    s.bind(1, g.id).bind(2, ply);
    while (s.step())
        t.top.emplace_back(s.text(0), s.integer(1));
    s.reset();
    t.userMove =
        db.queryText("SELECT xyxyn FROM game_votes WHERE game_id = ? AND ply = ? AND user_id = ?", g.id, ply, userId)
            .value_or("");
    return t;
}

// A move of the side to move as books write it: 同 follows the game's last move.
std::string moveText(const Game &g, const std::string &xyxyn) {
    return ShogiUtil::getHandStr(g.csv, xyxyn, g.turn, g.handCode);
}

long long minutesLeft(const Game &g, std::int64_t now) {
    if (!g.running() || g.deadline <= now)
        return 0;
    return (g.deadline - now + 59) / 60;
}

std::string displayText(const Game &g, int userSide) {
    if (g.status == proto::gameStatus::SENTE || g.status == proto::gameStatus::GOTE) {
        const std::string winner = g.status == proto::gameStatus::SENTE ? "先手" : "後手";
        const std::string how = g.endReason == "giveup" ? "（投了）" : "（玉を取りました）";
        return std::to_string(g.progress) + "手で" + winner + "の勝ち" + how;
    }
    if (!g.running())
        return "この対局は中断しました";
    const std::string side = g.turn == ShogiConst::TURN_CODE_SENTE ? "先手" : "後手";
    std::string text = "第" + std::to_string(g.progress + 1) + "手　" + side + "の手番です";
    if (userSide == 0)
        text += "。先手か後手に参加して投票しましょう";
    else if (userSide == g.turn)
        text += "。次の一手に投票してください";
    else
        text += "。相手の投票を待っています";
    return text;
}

void addCandidates(Answer &a, const Game &g, const Tally &t) {
    for (std::size_t i = 0; i < 4; ++i) {
        std::string text;
        if (i < t.top.size())
            text = moveText(g, t.top[i].first) + "　" + std::to_string(t.top[i].second) + "票";
        a.setText(proto::gameDetail::CANDIDATE + std::to_string(i + 1), text);
    }
}

// todayPlanFlg 1: the user has posted a plan today, so a plan past the free ones is charged.
void addPlanFigures(Answer &a, Db &db, long long userId, std::int64_t today) {
    if (auto u = loadUser(db, userId)) {
        a.set(proto::user::PLAN_COUNT, u->planCount);
        a.set(proto::user::TODAY_PLAN_COUNT, todayPlans(*u, today));
        a.set(proto::user::TODAY_PLAN_FLAG, todayPlans(*u, today) > 0 ? "1" : "0");
    }
}

// The moves in playing order behind a leading empty element, each followed by "_":
// "_77760_33340_" for two moves, "_" for none.
std::string recordCsv(Db &db, long long gameId) {
    std::string out = "_";
    Stmt &s = db.prepare("SELECT xyxyn FROM game_moves WHERE game_id = ? ORDER BY ply");
    s.bind(1, gameId);
    while (s.step())
        out += s.text(0) + "_";
    s.reset();
    return out;
}

Answer gameDetail(Call &call) {
    const long long userId = begin(call);
    ReadSnapshot snapshot(call.db());
    const Game g = requestedGame(call);
    Db &db = call.db();
    const int side = sideOf(db, g.id, userId);
    const Tally t = tally(db, g, userId);

    Answer a;
    a.set(proto::gameDetail::ID, g.id);
    a.setText(proto::gameDetail::TITLE, g.title);
    a.setText(proto::gameDetail::DISPLAY_TEXT, displayText(g, side));
    a.set(proto::gameDetail::COMMENT_COUNT, g.commentCount);
    a.set(proto::gameDetail::VOTE_COUNT, t.votes);
    a.set(proto::gameDetail::CSV, g.csv);
    a.set(proto::gameDetail::FIRST_CSV, g.firstCsv);
    a.set(proto::gameDetail::KIFU_CSV, recordCsv(db, g.id));
    a.set(proto::gameDetail::REMAIND_TIME, minutesLeft(g, call.now()));
    a.setText(proto::gameDetail::USER_HAND, t.userMove.empty() ? std::string() : moveText(g, t.userMove));
    a.set(proto::gameDetail::TURN_CODE, g.turn);
    a.set(proto::gameDetail::USER_TURN_CODE, side);
    a.set(proto::gameDetail::HAND_CODE, g.handCode);
    a.set(proto::gameDetail::FINISH_FLAG, flag(!g.running()));
    a.set(proto::gameDetail::STATUS, g.status);
    a.set(proto::gameDetail::PROGRESS, g.progress);
    a.set(proto::gameDetail::BEGINNER, flag(g.beginner));
    a.set(proto::gameDetail::SENTE_MARK, flag(g.senteMark));
    a.set(proto::gameDetail::YAMI, flag(g.yami));
    addCandidates(a, g, t);
    addPlanFigures(a, db, userId, call.today());
    return a;
}

// ---- joining, voting, giving up ----------------------------------------------------------------

Answer participant(Call &call) {
    const int wanted = static_cast<int>(
        call.intField(proto::form::TURN_CODE, ShogiConst::TURN_CODE_SENTE, ShogiConst::TURN_CODE_GOTE));
    const long long userId = begin(call);
    const Game game = requestedGame(call);
    Db &db = call.db();
    {
        Transaction tx(db);
        lockGame(db, game.id, RowLock::Share);
        auto g = loadGame(db, game.id);
        if (!g->running())
            throw ProtocolError(ERROR_REFUSED, "the game is over");
        const int side = sideOf(db, g->id, userId);
        if (side != 0 && side != wanted)
            throw ProtocolError(ERROR_REFUSED, "already on the other side");
        if (side == 0) {
            // The lists lock a game above the user's class: the same rule holds here.
            auto user = loadUser(db, userId);
            if (!user || g->classNum < classOf(user->ratePoint))
                throw ProtocolError(ERROR_REFUSED, "the game's class is above the user's");
            joinGame(db, g->id, userId, wanted, call.now());
        }
        tx.commit();
    }
    ReadSnapshot snapshot(db);
    const Game g = *loadGame(db, game.id);
    const Tally t = tally(db, g, userId);
    Answer a;
    a.set(proto::gameDetail::ID, g.id);
    a.set(proto::gameDetail::USER_TURN_CODE, wanted);
    a.set(proto::gameDetail::TURN_CODE, g.turn);
    a.set(proto::gameDetail::REMAIND_TIME, minutesLeft(g, call.now()));
    a.setText(proto::gameDetail::DISPLAY_TEXT, displayText(g, wanted));
    a.setText(proto::gameDetail::VOTE_TEXT, t.userMove.empty() ? std::string() : moveText(g, t.userMove));
    a.set(proto::gameDetail::VOTE_COUNT, t.votes);
    a.set(proto::gameDetail::COMMENT_COUNT, g.commentCount);
    addCandidates(a, g, t);
    addPlanFigures(a, db, userId, call.today());
    return a;
}

Answer vote(Call &call) {
    const std::string &move = call.field(proto::form::XYXYN);
    if (!ShogiUtil::isWellFormedXyxyn(move))
        throw ProtocolError(ERROR_BAD_FORM, "bad move code");
    const long long userId = begin(call);
    const long long gameId = requestedGame(call).id;
    Db &db = call.db();
    Answer a;
    Transaction::run(db, [&] {
        // The vote belongs to the move it was checked against: no turn change passes it.
        lockGame(db, gameId, RowLock::Share);
        lockUser(db, userId); // a vote replaces the voter's last one: one of theirs at a time
        const Game g = *loadGame(db, gameId);
        const int side = sideOf(db, g.id, userId);
        if (!g.running()) {
            // The voter's own side gave the game up: the client shows that instead of the vote.
            const int loser =
                g.status == proto::gameStatus::SENTE ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
            if (g.endReason == "giveup" && side == loser) {
                a.set(proto::gameDetail::ALL_GIVEUP, "1");
                return;
            }
            throw ProtocolError(ERROR_REFUSED, "the game is over");
        }
        if (side == 0 || side != g.turn)
            throw ProtocolError(ERROR_REFUSED, "not the voter's move");
        const MoveRefusal verdict = checkMove(g.csv, move, g.turn);
        if (verdict != MoveRefusal::None)
            throw ProtocolError(ERROR_REFUSED, std::string("illegal move: ") + moveRefusalName(verdict));
        recordVote(db, g.id, userId, move, call.now());
        a.setText(proto::gameDetail::VOTE_TEXT, moveText(g, move));
    });
    return a;
}

Answer giveup(Call &call) {
    const long long userId = begin(call);
    const long long gameId = requestedGame(call).id;
    Db &db = call.db();
    Transaction tx(db);
    lockGame(db, gameId, RowLock::Update);
    const Game g = *loadGame(db, gameId);
    if (!g.running())
        throw ProtocolError(ERROR_REFUSED, "the game is over");
    if (sideOf(db, g.id, userId) == 0)
        throw ProtocolError(ERROR_REFUSED, "not a participant");
    giveUp(db, g.id, userId, call.now());
    tx.commit();
    return Answer();
}

// ---- results and records ------------------------------------------------------------------------

// Result codes, each a picture of the result panel: 0 the user's side won, 1 it lost, 2 sente
// won and 3 gote won for a user who did not take part; 4 (no picture) a game without a result.
long long resultCode(int winner, int side) {
    if (winner == 0)
        return 4;
    if (side != 0)
        return side == winner ? 0 : 1;
    return winner == ShogiConst::TURN_CODE_SENTE ? 2 : 3;
}

Answer finishGameDetail(Call &call) {
    const long long userId = begin(call);
    const Game g = requestedGame(call);
    Db &db = call.db();
    if (g.running())
        throw ProtocolError(ERROR_REFUSED, "the game is still running");
    Stmt &s = db.prepare("SELECT IFNULL(r.winner, 0), r.vote_count, r.get_rate, r.comment, IFNULL(m.name, ''), "
                         "IFNULL(f.name, '') FROM game_results r LEFT JOIN users m ON m.id = r.mvp_user_id "
                         "LEFT JOIN users f ON f.id = r.first_user_id WHERE r.game_id = ?");
    s.bind(1, g.id);
    if (!s.step()) {
        s.reset();
        throw ProtocolError(ERROR_REFUSED, "the game has no result");
    }
    const int winner = static_cast<int>(s.integer(0));
    const long long votes = s.integer(1), stake = s.integer(2);
    const std::string comment = s.text(3), mvp = s.text(4), first = s.text(5);
    s.reset();
    const int side = sideOf(db, g.id, userId);
    // Moves the user's votes chose.
    const long long told =
        db.queryInt("SELECT COUNT(*) FROM game_votes v JOIN game_moves m ON m.game_id = v.game_id AND m.ply = v.ply "
                    "AND m.xyxyn = v.xyxyn WHERE v.game_id = ? AND v.user_id = ?",
                    g.id, userId)
            .value_or(0);
    Answer a;
    a.set(proto::finishGame::GAME_ID, g.id);
    a.set(proto::finishGame::RESULT_CODE, resultCode(winner, side));
    a.set(proto::finishGame::VOTE_COUNT, votes);
    a.set(proto::finishGame::TELL_COUNT, told);
    a.set(proto::finishGame::GET_RATE, side == 0 || winner == 0 ? 0 : side == winner ? stake : -stake);
    // The result texts are shown as they come out of the form decoding.
    a.set(proto::finishGame::COMMENT, comment);
    a.set(proto::finishGame::MVP, mvp);
    a.set(proto::finishGame::FIRST, first);
    a.set(proto::finishGame::BEGINNER, flag(g.beginner));
    a.set(proto::finishGame::SENTE_MARK, flag(g.senteMark));
    a.set(proto::finishGame::YAMI, flag(g.yami));
    return a;
}

Answer kifu(Call &call) {
    begin(call);
    ReadSnapshot snapshot(call.db());
    const Game g = requestedGame(call);
    Answer a;
    a.set(proto::gameKifu::GAME_ID, g.id);
    a.set(proto::gameKifu::CSV, g.firstCsv);
    a.set(proto::gameKifu::ACTION_CSV, recordCsv(call.db(), g.id));
    return a;
}

} // namespace

void addGameMessages(Routes &routes) {
    routes.add(proto::path::GAME_LIST, [](Call &c) { return gameList(c, List::Current); });
    routes.add(proto::path::UNDER_GAME_LIST, [](Call &c) { return gameList(c, List::Own); });
    routes.add(proto::path::OLD_GAME_LIST, [](Call &c) { return gameList(c, List::Finished); });
    routes.add(proto::path::GAME_DETAIL, gameDetail);
    routes.add(proto::path::PARTICIPANT, participant);
    routes.add(proto::path::VOTE, vote);
    routes.add(proto::path::FINISH_GAME_DETAIL, finishGameDetail);
    routes.add(proto::path::GIVEUP, giveup);
    routes.add(proto::path::GAME_KIFU, kifu);
}

} // namespace zs
