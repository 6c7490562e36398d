// The rate and win-count rankings, ten rows a page.
#include "Rankings.h"

#include "Messages.h"
#include "Services.h"
#include "Users.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace zs {

namespace {

const char *const VERSION_SQL = "SELECT CAST(value AS INTEGER) FROM settings WHERE key = 'figures_version'";

bool before(long long pointsA, long long idA, long long pointsB, long long idB) {
    return pointsA != pointsB ? pointsA > pointsB : idA < idB;
}

// Changes of more accounts than this at once re-sort the rankings rather than move each row.
constexpr std::size_t RESORT_CHANGES = 256;

} // namespace

void RankingCache::place(long long id, const Figures *was, const Figures *now) {
    for (RankCode code : {RANK_CODE_RATE, RANK_CODE_WIN}) {
        auto &rows = order(code);
        const auto points = [code](const Figures &f) { return code == RANK_CODE_RATE ? f.rate : f.win; };
        const auto less = [](const Entry &a, const Entry &b) { return before(a.points, a.id, b.points, b.id); };
        auto it = rows.end();
        if (was) {
            const Entry old{points(*was), id};
            it = std::lower_bound(rows.begin(), rows.end(), old, less);
            if (it != rows.end() && it->id != id)
                it = rows.end();
        }
        if (it != rows.end() && now) {
            // A changed row moves only past the rows between its old and its new place: a few
            // for a game's rate points, whatever the number of accounts.
            const Entry e{points(*now), id};
            *it = e;
            if (it != rows.begin() && less(e, *(it - 1)))
                std::rotate(std::lower_bound(rows.begin(), it, e, less), it, it + 1);
            else if (it + 1 != rows.end() && less(*(it + 1), e))
                std::rotate(it, it + 1, std::lower_bound(it + 1, rows.end(), e, less));
        } else {
            if (it != rows.end())
                rows.erase(it);
            if (now) {
                const Entry e{points(*now), id};
                rows.insert(std::lower_bound(rows.begin(), rows.end(), e, less), e);
            }
        }
    }
}

void RankingCache::rebuild(Db &db) {
    users_.clear();
    for (auto &rows : order_)
        rows.clear();
    Stmt &s = db.prepare("SELECT id, name, rate_point, win_cnt FROM users");
    while (s.step())
        users_.emplace(s.integer(0), Figures{s.text(1), s.integer(2), s.integer(3)});
    s.reset();
    for (RankCode code : {RANK_CODE_RATE, RANK_CODE_WIN}) {
        auto &rows = order(code);
        rows.reserve(users_.size());
        for (const auto &[id, f] : users_)
            rows.push_back({code == RANK_CODE_RATE ? f.rate : f.win, id});
        std::sort(rows.begin(), rows.end(),
                  [](const Entry &a, const Entry &b) { return before(a.points, a.id, b.points, b.id); });
    }
}

void RankingCache::applyChanges(Db &db, long long since) {
    std::vector<std::pair<long long, std::optional<Figures>>> changed;
    Stmt &s = db.prepare("SELECT id, name, rate_point, win_cnt FROM users WHERE figures_seq > ?");
    s.bind(1, since);
    while (s.step())
        changed.emplace_back(s.integer(0), Figures{s.text(1), s.integer(2), s.integer(3)});
    s.reset();
    Stmt &d = db.prepare("SELECT user_id FROM figures_deleted WHERE seq > ?");
    d.bind(1, since);
    while (d.step())
        changed.emplace_back(d.integer(0), std::nullopt);
    d.reset();
    const bool resort = changed.size() > RESORT_CHANGES;
    for (auto &[id, figures] : changed) {
        auto it = users_.find(id);
        const Figures *was = it == users_.end() ? nullptr : &it->second;
        if (!resort)
            place(id, was, figures ? &*figures : nullptr);
        if (figures)
            users_[id] = std::move(*figures);
        else if (was)
            users_.erase(it);
    }
    if (resort) {
        for (RankCode code : {RANK_CODE_RATE, RANK_CODE_WIN}) {
            auto &rows = order(code);
            rows.clear();
            for (const auto &[id, f] : users_)
                rows.push_back({code == RANK_CODE_RATE ? f.rate : f.win, id});
            std::sort(rows.begin(), rows.end(),
                      [](const Entry &a, const Entry &b) { return before(a.points, a.id, b.points, b.id); });
        }
    }
}

void RankingCache::refresh(Db &db) {
    // The common case, nothing changed, is one read of the counter.
    const long long seen = db.queryInt(VERSION_SQL).value_or(0);
    if (seen == version_)
        return;
    // One read snapshot, so that the counter belongs to the rows read with it; a caller
    // already inside a transaction reads consistently as it is.
    const bool own = !db.inTransaction();
    if (own)
        db.exec(dialect::beginRead(db.engine()));
    try {
        const long long version = db.queryInt(VERSION_SQL).value_or(0);
        if (version_ < 0 || version < version_)
            rebuild(db);
        else if (version != version_)
            applyChanges(db, version_);
        version_ = version;
        if (own)
            db.exec("COMMIT");
    } catch (...) {
        // Half-applied changes are not trusted: the next request reads everything again.
        version_ = -1;
        if (own)
            db.exec("ROLLBACK");
        throw;
    }
}

long long RankingCache::positionOf(RankCode code, long long userId) {
    auto it = users_.find(userId);
    if (it == users_.end())
        return -1;
    const auto &rows = order(code);
    const Entry e{code == RANK_CODE_RATE ? it->second.rate : it->second.win, userId};
    auto at = std::lower_bound(rows.begin(), rows.end(), e,
                               [](const Entry &a, const Entry &b) { return before(a.points, a.id, b.points, b.id); });
    return at != rows.end() && at->id == userId ? at - rows.begin() : -1;
}

long long RankingCache::rankAt(RankCode code, std::size_t index) {
    const auto &rows = order(code);
    // The first row with the same points holds the shared rank.
    auto first = std::lower_bound(rows.begin(), rows.end(), rows[index].points,
                                  [](const Entry &a, long long points) { return a.points > points; });
    return (first - rows.begin()) + 1;
}

RankingPage RankingCache::page(Db &db, RankCode code, long long page, long long userId) {
    std::lock_guard lock(mutex_);
    refresh(db);
    RankingPage out;
    const auto &rows = order(code);
    if (page >= 1) {
        const auto first = static_cast<unsigned long long>(page - 1) * proto::ranking::PER_PAGE;
        for (auto i = first; i < rows.size() && i < first + proto::ranking::PER_PAGE; ++i) {
            const Figures &f = users_.at(rows[i].id);
            out.rows.push_back({rows[i].id, f.name, rows[i].points, rankAt(code, i)});
        }
    }
    const auto n = static_cast<long long>(rows.size());
    out.pageCount = std::max<long long>(1, (n + proto::ranking::PER_PAGE - 1) / proto::ranking::PER_PAGE);
    out.position = positionOf(code, userId);
    return out;
}

UserRanks RankingCache::ranks(Db &db, long long userId) {
    std::lock_guard lock(mutex_);
    refresh(db);
    UserRanks out;
    out.count = static_cast<long long>(users_.size());
    for (RankCode code : {RANK_CODE_RATE, RANK_CODE_WIN}) {
        const long long at = positionOf(code, userId);
        (code == RANK_CODE_RATE ? out.rate : out.win) = at < 0 ? 0 : rankAt(code, static_cast<std::size_t>(at));
    }
    return out;
}

std::string rankingDate(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds + 9 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d年%d月%d日 %02d:%02d現在", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buf;
}

namespace {

Answer rankingList(Call &call) {
    long long id = call.user();
    const auto code = static_cast<RankCode>(call.intField(proto::form::RANK_CODE, RANK_CODE_RATE, RANK_CODE_WIN));
    const long long page = call.intField(proto::form::PAGE, 1, 1000000);
    const RankingPage p = call.services().rankings.page(call.db(), code, page, id);

    Answer a;
    a.set(proto::ranking::PAGE, page);
    a.set(proto::ranking::RANK_CODE, static_cast<long long>(code));
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        a.set(proto::ranking::RANK + n, p.rows[i].rank);
        a.setText(proto::ranking::NAME + n, p.rows[i].name);
        a.set(proto::ranking::POINTS + n, p.rows[i].points);
        a.set(proto::ranking::MINE + n, p.rows[i].userId == id ? "1" : "0");
    }
    a.set(proto::ranking::PAGES, p.pageCount);
    a.set(proto::ranking::MY_PAGE, p.position < 0 ? 1 : p.position / proto::ranking::PER_PAGE + 1);
    // The rankings hold the figures as they are now.
    a.set(proto::ranking::DATE, rankingDate(call.now()));
    return a;
}

} // namespace

void addRankingMessages(Routes &routes) {
    routes.add(proto::path::RANKING, rankingList);
}

} // namespace zs
