#pragma once
// Each group of messages and pages registers itself here; the server knows only the tables.
#include "Protocol.h"

namespace zs {

void addAccountMessages(Routes &routes);
void addRankingMessages(Routes &routes);
void addPages(PageRoutes &pages);

// Shared by the ranking message and the community page.
struct RankingRow {
    long long userId = 0;
    std::string name;
    long long points = 0;
    long long rank = 0;
};
std::vector<RankingRow> rankingPage(Db &db, int rankCode, long long page);
std::string rankingDate(std::int64_t now);

inline constexpr int PER_PAGE_RANKINGLIST = 10;

} // namespace zs
