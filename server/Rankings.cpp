// The rate and win-count rankings, ten rows a page.
#include "Messages.h"
#include "Users.h"

#include <ctime>

namespace zs {

std::vector<RankingRow> rankingPage(Db &db, int rankCode, long long page) {
    // Two fixed statements rather than a spliced column name.
    static const char *const rateSql = "SELECT id, name, rate_point, RANK() OVER (ORDER BY rate_point DESC) FROM users "
                                       "ORDER BY rate_point DESC, id LIMIT ? OFFSET ?";
    static const char *const winSql = "SELECT id, name, win_cnt, RANK() OVER (ORDER BY win_cnt DESC) FROM users "
                                      "ORDER BY win_cnt DESC, id LIMIT ? OFFSET ?";
    Stmt &s = db.prepare(rankCode == RANK_CODE_RATE ? rateSql : winSql)
                  .bind(1, PER_PAGE_RANKINGLIST)
                  .bind(2, (page - 1) * PER_PAGE_RANKINGLIST);
    std::vector<RankingRow> rows;
    while (s.step())
        rows.push_back({s.integer(0), s.text(1), s.integer(2), s.integer(3)});
    s.reset();
    return rows;
}

std::string rankingDate(std::int64_t now) {
    std::time_t t = static_cast<std::time_t>(now + 9 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d年%d月%d日 %02d:%02d現在", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buf;
}

namespace {

// Index of the user's row in the ranking's order (points, then account id).
long long rowIndex(Db &db, int rankCode, const User &user) {
    if (rankCode == RANK_CODE_RATE)
        return db
            .queryInt("SELECT COUNT(*) FROM users WHERE rate_point > ?1 OR (rate_point = ?1 AND id < ?2)",
                      user.ratePoint, user.id)
            .value_or(0);
    return db
        .queryInt("SELECT COUNT(*) FROM users WHERE win_cnt > ?1 OR (win_cnt = ?1 AND id < ?2)", user.winCnt, user.id)
        .value_or(0);
}

Answer rankingList(Call &call) {
    Db &db = call.db();
    long long id = call.user();
    int rankCode = static_cast<int>(call.intField("rank_code", RANK_CODE_RATE, RANK_CODE_WIN));
    long long page = call.intField("page", 1, 1000000);
    auto user = loadUser(db, id);
    if (!user)
        throw ProtocolError(ERROR_SESSION, "the session's account is gone");

    Answer a;
    a.set("pg", page);
    a.set("rc", rankCode);
    auto rows = rankingPage(db, rankCode, page);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string n = std::to_string(i + 1);
        a.set("rk" + n, rows[i].rank);
        a.setText("nm" + n, rows[i].name);
        a.set("pt" + n, rows[i].points);
        a.set("mf" + n, rows[i].userId == id ? "1" : "0");
    }
    long long count = userCount(db);
    a.set("mx", std::max<long long>(1, (count + PER_PAGE_RANKINGLIST - 1) / PER_PAGE_RANKINGLIST));
    a.set("mp", rowIndex(db, rankCode, *user) / PER_PAGE_RANKINGLIST + 1);
    a.set("date", rankingDate(call.now()));
    return a;
}

} // namespace

void addRankingMessages(Routes &routes) {
    routes.add("rankings/rankingList", rankingList);
}

} // namespace zs
