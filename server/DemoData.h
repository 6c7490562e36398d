#pragma once
#include "Db.h"

#include <cstdint>

namespace zs {

// Seeds a small community into an empty database, once: later starts and databases that
// already hold accounts are left alone.
void seedDemoData(Db &db, std::int64_t now);

} // namespace zs
