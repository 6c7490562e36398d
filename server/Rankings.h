#pragma once
// The rate and win-count rankings of all accounts, held in memory.
//
// A page of a live ranking would sort or count the whole account table on every request.
// The rankings are read once and then kept up to date from the changes alone: triggers on the
// account table count every change of a name, rate or win count into the setting
// 'figures_version' (whoever makes it, later messages and operators included) and stamp the
// changed row with the new count (`users.figures_seq`; a deleted account leaves its id in
// `figures_deleted`). Each request reads the counter; when it moved, only the rows stamped
// since are read and moved to their new places, so a new account costs the same at a thousand
// accounts and at a hundred thousand.
#include "Db.h"
#include "protocol/Protocol.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zs {

enum RankCode : int { RANK_CODE_RATE = proto::ranking::CODE_RATE, RANK_CODE_WIN = proto::ranking::CODE_WIN };

struct RankingRow {
    long long userId = 0;
    std::string name;
    long long points = 0;
    long long rank = 0; // equal points share a rank; the next rank skips
};

struct RankingPage {
    std::vector<RankingRow> rows; // page p (from 1) of ten rows; fewer at the end, none beyond it
    long long pageCount = 1;
    long long position = -1; // the asking user's index in the ranking's order, or -1
};

struct UserRanks {
    long long count = 0; // accounts ranked
    long long rate = 0, win = 0;
};

class RankingCache {
public:
    // Each brings the rankings up to the database's current figures first.
    RankingPage page(Db &db, RankCode code, long long page, long long userId);
    UserRanks ranks(Db &db, long long userId);

private:
    struct Entry {
        long long points = 0;
        long long id = 0;
    };
    struct Figures {
        std::string name;
        long long rate = 0, win = 0;
    };
    void refresh(Db &db);
    void rebuild(Db &db);
    void applyChanges(Db &db, long long since);
    void place(long long id, const Figures *before, const Figures *after);
    std::vector<Entry> &order(RankCode code) { return order_[code == RANK_CODE_WIN ? 1 : 0]; }
    long long positionOf(RankCode code, long long userId);
    long long rankAt(RankCode code, std::size_t index);

    std::mutex mutex_;
    long long version_ = -1; // none read yet
    std::unordered_map<long long, Figures> users_;
    // Points descending, then account id; index 0 the rate ranking, 1 the win-count ranking.
    std::array<std::vector<Entry>, 2> order_;
};

// The date text of a ranking built at `seconds`, in Japan time.
std::string rankingDate(std::int64_t seconds);

} // namespace zs
