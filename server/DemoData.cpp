#include "DemoData.h"

#include "Users.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#ifdef ZAVONI_HAS_POSITION
#include "Comments.h"
#include "Games.h"
#include "Kifus.h"
#include "MoveCheck.h"
#endif

namespace zs {
namespace {

struct DemoUser {
    const char *name;
    int ratePoint, win, lose, mvp, vote, good, coin, standards, cleared;
};

// Believable figures: the rate follows the results, the active voters have the goods.
const DemoUser kUsers[] = {
    {"居飛車太郎", 1942, 61, 22, 9, 830, 120, 140, 40, 33},
    {"振り飛車党", 1886, 55, 25, 7, 760, 98, 90, 35, 30},
    {"矢倉名人", 1815, 48, 27, 6, 640, 77, 60, 32, 27},
    {"穴熊さん", 1777, 52, 31, 5, 700, 65, 35, 28, 20},
    {"角換わり研究会", 1730, 40, 26, 4, 520, 54, 120, 30, 24},
    {"端歩ちゃん", 1702, 37, 28, 4, 480, 88, 20, 18, 12},
    {"銀冠", 1688, 35, 27, 3, 455, 40, 15, 22, 16},
    {"美濃囲い", 1655, 33, 29, 3, 430, 36, 45, 20, 15},
    {"四間飛車子", 1631, 30, 28, 2, 400, 51, 10, 15, 9},
    {"棒銀一直線", 1610, 29, 30, 2, 385, 22, 5, 12, 8},
    {"詰将棋好き", 1598, 26, 27, 2, 350, 30, 70, 25, 21},
    {"桂馬の高跳び", 1584, 25, 28, 1, 330, 18, 0, 10, 5},
    {"香車一本", 1566, 22, 26, 1, 300, 15, 25, 8, 4},
    {"中飛車ファン", 1549, 21, 27, 1, 290, 27, 12, 9, 6},
    {"右玉の人", 1537, 20, 28, 1, 270, 9, 30, 6, 3},
    {"早石田", 1521, 18, 27, 0, 240, 12, 8, 7, 2},
    {"のんびり居玉", 1509, 16, 25, 0, 220, 20, 18, 5, 2},
    {"初段をめざす", 1493, 14, 26, 0, 200, 6, 40, 14, 7},
    {"観る将", 1480, 12, 24, 0, 180, 33, 55, 3, 1},
    {"と金の力", 1466, 11, 25, 0, 160, 5, 3, 4, 2},
    {"千日手", 1451, 9, 24, 0, 140, 4, 0, 2, 0},
    {"ねこ将棋", 1438, 8, 23, 0, 120, 14, 22, 3, 1},
    {"駒落ち修行中", 1420, 6, 22, 0, 95, 2, 10, 1, 0},
};

#ifdef ZAVONI_HAS_POSITION
enum class Ending { Running, KingTaken, SenteGivesUp };

struct DemoGame {
    const char *title;
    int classNum;
    bool beginner, yami, senteMark;
    std::int64_t turnSeconds;
    std::vector<const char *> moves; // played, in order
    std::vector<const char *> votes; // on the current move, one voter each, in voting order
    Ending ending;
};

const DemoGame kGames[] = {
    {"初心者歓迎！みんなで指そう",
     6,
     true,
     false,
     false,
     3 * 3600,
     {},
     {"77760", "49580", "77760", "69580"}, // both golds to ５八: ▲５八金右 and ▲５八金左
     Ending::Running},
    {"相居飛車の熱戦",
     4,
     false,
     false,
     false,
     3600,
     {"77760", "33340", "27260", "83840", "26250", "84850"},
     {"69780", "25240", "69780"},
     Ending::Running},
    {"角換わり研究",
     2,
     false,
     false,
     true,
     2 * 3600,
     {"77760", "33340", "88221", "31220"},
     {"07550", "07550"},
     Ending::Running},
    {"闇将棋の会", 5, false, true, false, 3600, {"77760", "33340", "27260"}, {"83840"}, Ending::Running},
    {"段位者の対局", 1, false, false, false, 6 * 3600, {"77760"}, {}, Ending::Running},
    {"玉を取った一局",
     6,
     true,
     false,
     false,
     3600,
     {"77760", "53540", "88331", "93940", "33420", "94950", "42510"},
     {},
     Ending::KingTaken},
    {"投了の一局",
     3,
     false,
     false,
     false,
     3600,
     {"77760", "33340", "27260", "83840", "26250", "84850"},
     {},
     Ending::SenteGivesUp},
};

// A few comments on the built-in standards (ids and move numbers of server/standards.txt), so
// that their lists are not empty; the demo accounts wrote them, with goods from each other.
struct DemoStandardComment {
    long long standardId, progress;
    std::size_t writer;
    const char *text;
    int goods;
};

const DemoStandardComment kStandardComments[] = {
    {5, 17, 2, "６七金右で金矢倉の形になるのが分かりやすいです。", 3},
    {5, 21, 4, "７九角から４六角の活用を覚えておきたいですね。", 1},
    {1, 19, 4, "腰掛け銀は５六銀の一手で形が決まります。", 2},
    {3, 15, 0, "横歩を取る一手、一歩得ですが飛車の安全に注意です。", 4},
    {8, 5, 8, "ノーマル四間飛車はまずここから覚えました。", 2},
    {9, 13, 13, "超速の３七銀、ゴキゲン中飛車には定番ですね。", 1},
    {7, 19, 3, "穴熊に入った瞬間が一番うれしい。", 5},
    {10, 15, 15, "７六飛と浮く形が石田流らしいです。", 0},
};

void seedDemoStandardComments(Db &db, std::int64_t now, const std::vector<long long> &users) {
    std::int64_t at = now - 6 * 86400;
    for (const DemoStandardComment &c : kStandardComments) {
        at += 3 * 3600;
        db.run("INSERT INTO standard_comments(standard_id, user_id, progress, comment, good_count, created_at) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               c.standardId, users[c.writer], c.progress, c.text, c.goods, at);
        const long long id = db.lastInsertId();
        for (int g = 1; g <= c.goods; ++g)
            db.run("INSERT INTO standard_comment_goods(comment_id, user_id, created_at) VALUES (?, ?, ?)", id,
                   users[(c.writer + static_cast<std::size_t>(g)) % users.size()], at + g * 600);
    }
}

int sideToMove(long long progress) {
    return progress % 2 == 0 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
}

// Demo games played through the movement rules: each move is checked and voted for by the
// side that plays it, so records, tallies and results all read as a real game would.
void seedDemoGames(Db &db, std::int64_t now, const std::vector<long long> &users) {
    for (const DemoGame &d : kGames) {
        const std::int64_t n = static_cast<std::int64_t>(d.moves.size());
        const std::int64_t created =
            now - n * d.turnSeconds - d.turnSeconds / 2 - (d.ending != Ending::Running) * 86400;
        NewGame game;
        game.title = d.title;
        game.classNum = d.classNum;
        game.beginner = d.beginner;
        game.yami = d.yami;
        game.senteMark = d.senteMark;
        game.turnSeconds = d.turnSeconds;
        const long long id = createGame(db, game, created);
        // The users whose class allows the game, alternately on each side.
        std::vector<long long> sides[3];
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (classOf(kUsers[i].ratePoint) > d.classNum)
                continue;
            const int side =
                sides[1].size() <= sides[2].size() ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
            if (sides[side].size() < 4) {
                sides[side].push_back(users[i]);
                joinGame(db, id, users[i], side, created + static_cast<std::int64_t>(i) * 60);
            }
        }
        auto vote = [&](const char *move, long long progress, std::size_t voter, std::int64_t at) {
            const int side = sideToMove(progress);
            auto csv = db.queryText("SELECT csv FROM games WHERE id = ?", id).value_or("");
            if (checkMove(csv, move, side) != MoveRefusal::None)
                throw std::logic_error(std::string("demo move refused: ") + d.title + " " + move);
            const auto &voters = sides[side];
            if (!voters.empty())
                recordVote(db, id, voters[voter % voters.size()], move, at);
        };
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int64_t at = created + (k + 1) * d.turnSeconds;
            const std::size_t voters = sides[sideToMove(k)].size();
            for (std::size_t v = 0; v < std::max<std::size_t>(1, voters / 2 + 1); ++v)
                vote(d.moves[static_cast<std::size_t>(k)], k, v, at - d.turnSeconds + 600 + 60 * v);
            if (!playMove(db, id, d.moves[static_cast<std::size_t>(k)],
                          static_cast<long long>(std::min<std::size_t>(voters, voters / 2 + 1)), at))
                throw std::logic_error(std::string("demo move not played: ") + d.title);
        }
        for (std::size_t v = 0; v < d.votes.size(); ++v)
            vote(d.votes[v], n, v, now - d.turnSeconds / 4 + 30 * static_cast<std::int64_t>(v));
        if (d.ending == Ending::SenteGivesUp)
            for (long long user : sides[ShogiConst::TURN_CODE_SENTE])
                giveUp(db, id, user, created + n * d.turnSeconds + 1200);
    }
}

struct DemoComment {
    int game;   // index into kGames
    int writer; // index into kUsers
    int minutesAgo;
    const char *text;
    std::vector<int> goods;     // the users who gave it a good
    const char *plan = nullptr; // moves from the game's current position; the text follows the plan's notation
    bool deleted = false;
};

// A conversation on three of the games: greetings and replies (">>" and the number quoted),
// goods, a deleted comment and plans, each plan checked like a posted one.
const DemoComment kComments[] = {
    {0, 5, 85, "よろしくお願いします！初めての投票です", {0, 2, 7}},
    {0, 0, 80, ">>1 よろしく！まずは角道を開けるのが自然ですね", {5, 1}},
    {0, 2, 70, "飛車先を突く手も人気です。どちらでも一局", {}},
    {0, 7, 60, "間違えて書き込みました", {}, nullptr, true},
    {0, 1, 50, "序盤の定跡どおりなら", {5, 0, 3, 4}, "77760_33340_27260_"},
    {0, 18, 30, ">>5 参考になります。観戦しながら勉強中です", {1}},
    {0, 4, 10, "５筋の歩も候補です", {}},
    {1, 2, 180, "相居飛車、熱い展開です", {0}},
    {1, 0, 90, "端の様子を見てから", {2, 3}, "97960_93940_25240_"},
    {1, 3, 30, ">>2 次は角の交換がありそう", {}},
    {2, 0, 60, "角換わりの基本形に進めたい", {1}, "17160_13140_"},
};

void seedDemoComments(Db &db, std::int64_t now, const std::vector<long long> &users) {
    std::vector<long long> games;
    Stmt &g = db.prepare("SELECT id FROM games ORDER BY id");
    while (g.step())
        games.push_back(g.integer(0));
    g.reset();
    for (const DemoComment &c : kComments) {
        const long long game = games.at(static_cast<std::size_t>(c.game));
        const long long writer = users.at(static_cast<std::size_t>(c.writer));
        const std::int64_t at = now - c.minutesAgo * 60;
        const std::string csv = db.queryText("SELECT csv FROM games WHERE id = ?", game).value_or("");
        const GamePosition position = *findGamePosition(db, game, csv);
        std::string text = c.text;
        long long plan = 0;
        if (c.plan) {
            const auto codes = parseKifuMoves(c.plan);
            const PlanReplay r = replayPlan(csv, position.turn, codes.value_or(std::vector<std::string>()));
            if (!codes || codes->empty() || !r.complete())
                throw std::logic_error(std::string("demo plan refused: ") + c.plan);
            // As the composer posts it: two spaces, the plan in notation, then the writer's words.
            text = "  " + r.text + "　" + text;
            plan = insertPlan(db, writer, game, csv, position, c.plan, false, at);
            db.run("UPDATE users SET plan_count = plan_count + 1 WHERE id = ?", writer);
        }
        const long long id = insertComment(db, game, writer, text, csv, position, plan, at);
        for (int u : c.goods)
            db.run("INSERT INTO comment_goods(comment_id, user_id, created_at) VALUES (?, ?, ?)", id,
                   users.at(static_cast<std::size_t>(u)), at + 60);
        db.run("UPDATE comments SET good_count = ?, deleted = ? WHERE id = ?", static_cast<long long>(c.goods.size()),
               c.deleted ? 1 : 0, id);
        if (c.deleted)
            db.run("UPDATE games SET comment_count = comment_count - 1 WHERE id = ?", game);
    }
}
#endif

} // namespace

void seedDemoData(Db &db, std::int64_t now) {
    Transaction tx(db);
    StartupWaits waits(db);
    if (const char *lock = dialect::startupLock(db.engine()))
        db.exec(lock);
    if (db.queryInt("SELECT EXISTS(SELECT 1 FROM users)").value_or(0) != 0 ||
        db.queryText("SELECT value FROM settings WHERE key = 'demo_seeded'"))
        return;
    const std::int64_t day = 86400;
    long long n = 0;
    std::vector<long long> ids;
    for (const DemoUser &u : kUsers) {
        ++n;
        // Demo accounts have no password: they fill the community, nobody logs in as them.
        db.run("INSERT INTO users(name, is_guest, rate_point, win_cnt, lose_cnt, mvp_cnt, vote_cnt, good_cnt, "
               "coin, standard_count, standard_clear_count, created_at) VALUES (?, 0, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
               u.name, u.ratePoint, u.win, u.lose, u.mvp, u.vote, u.good, u.standards, u.cleared,
               now - (200 - n * 5) * day);
        long long id = db.lastInsertId();
        ids.push_back(id);
        // A short coin history that ends at the shown balance.
        long long earned = u.coin + 30;
        addCoins(db, id, earned / 2, "ログインボーナス", now - 20 * day);
        addCoins(db, id, earned - earned / 2, "コイン獲得", now - 9 * day);
        addCoins(db, id, -30, "棋譜の追加", now - 2 * day);
    }
#ifdef ZAVONI_HAS_POSITION
    seedDemoGames(db, now, ids);
    seedDemoComments(db, now, ids);
    seedDemoStandardComments(db, now, ids);
    // The figures above already count the demo games: their results must not add to them.
    for (std::size_t i = 0; i < ids.size(); ++i)
        db.run("UPDATE users SET rate_point = ?, win_cnt = ?, lose_cnt = ?, mvp_cnt = ?, vote_cnt = ? WHERE id = ?",
               kUsers[i].ratePoint, kUsers[i].win, kUsers[i].lose, kUsers[i].mvp, kUsers[i].vote, ids[i]);
#endif
    db.run("INSERT INTO settings(key, value) VALUES ('marquee', ?)",
           "ようこそZavoniへ。みんなで一手ずつ投票して指しましょう。毎日のログインでコインがもらえます。");
    db.run("INSERT INTO settings(key, value) VALUES ('demo_seeded', '1')");
    tx.commit();
}

} // namespace zs
