#include "DemoData.h"

#include "Users.h"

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

} // namespace

void seedDemoData(Db &db, std::int64_t now) {
    Transaction tx(db);
    if (db.queryInt("SELECT COUNT(*) FROM users").value_or(0) > 0 ||
        db.queryText("SELECT value FROM settings WHERE key = 'demo_seeded'"))
        return;
    const std::int64_t day = 86400;
    long long n = 0;
    for (const DemoUser &u : kUsers) {
        ++n;
        // Demo accounts have no password: they fill the community, nobody logs in as them.
        db.run("INSERT INTO users(name, is_guest, rate_point, win_cnt, lose_cnt, mvp_cnt, vote_cnt, good_cnt, "
               "coin, standard_count, standard_clear_count, created_at) VALUES (?, 0, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
               u.name, u.ratePoint, u.win, u.lose, u.mvp, u.vote, u.good, u.standards, u.cleared,
               now - (200 - n * 5) * day);
        long long id = db.lastInsertId();
        // A short coin history that ends at the shown balance.
        long long earned = u.coin + 30;
        addCoins(db, id, earned / 2, "ログインボーナス", now - 20 * day);
        addCoins(db, id, earned - earned / 2, "コイン獲得", now - 9 * day);
        addCoins(db, id, -30, "棋譜の追加", now - 2 * day);
    }
    db.run("INSERT INTO settings(key, value) VALUES ('marquee', ?)",
           "ようこそZavoniへ。みんなで一手ずつ投票して指しましょう。毎日のログインでコインがもらえます。");
    db.run("INSERT INTO settings(key, value) VALUES ('demo_seeded', '1')");
    tx.commit();
}

} // namespace zs
