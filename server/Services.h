#pragma once
// What the requests of one server share besides the database: caches of derived data.
// Later message groups add their own members here.
#include "Rankings.h"

namespace zs {

struct Services {
    RankingCache rankings;
};

} // namespace zs
