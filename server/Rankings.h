#pragma once
// The rate and win-count rankings of all accounts, held as a snapshot in memory.
//
// A page of a live ranking would sort or count the whole account table on every request.
// The snapshot is built once and used until the figures change: triggers on the account
// table count every change of a name, rate or win count into the setting
// 'figures_version' (whoever makes it, later messages and operators included), and a
// snapshot of another version is rebuilt before it is used.
#include "Db.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zs {

enum RankCode : int { RANK_CODE_RATE = 1, RANK_CODE_WIN = 2 };

inline constexpr int PER_PAGE_RANKINGLIST = 10;

struct RankingRow {
    long long userId = 0;
    std::string name;
    long long points = 0;
    long long rank = 0; // equal points share a rank; the next rank skips
};

struct RankingSnapshot {
    std::string version;
    std::int64_t builtAt = 0;
    // Indexed by rank code - 1; rows in ranking order (points, then account id).
    std::array<std::vector<RankingRow>, 2> rows;
    std::array<std::unordered_map<long long, std::size_t>, 2> positions;

    std::size_t count() const { return rows[0].size(); }
    const std::vector<RankingRow> &ranking(RankCode code) const { return rows[code == RANK_CODE_WIN ? 1 : 0]; }
    // The user's index in the ranking's order, or -1.
    long long positionOf(RankCode code, long long userId) const;
    long long rankOf(RankCode code, long long userId) const;
    // Page p (from 1) of ten rows; fewer at the end, none beyond it.
    std::vector<RankingRow> page(RankCode code, long long page) const;
    long long pageCount() const;
};

class RankingCache {
public:
    // The snapshot of the database's current figures, rebuilt first if they changed.
    std::shared_ptr<const RankingSnapshot> current(Db &db, std::int64_t now);
    // The snapshot only if it is still current; null otherwise (nothing is rebuilt).
    std::shared_ptr<const RankingSnapshot> ifCurrent(Db &db);

private:
    std::mutex mutex_;
    std::shared_ptr<const RankingSnapshot> snapshot_;
};

// The date text of a ranking built at `seconds`, in Japan time.
std::string rankingDate(std::int64_t seconds);

} // namespace zs
