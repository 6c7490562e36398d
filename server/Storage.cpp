#include "Storage.h"

namespace zs {
namespace {

// Each step moves the schema one version on; a step is never edited once shipped,
// later work appends new steps.
const char *const kMigrations[] = {
    // 1: accounts, sessions, coins, comment blocks, server settings
    R"sql(
CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT,
  is_guest INTEGER NOT NULL DEFAULT 0,
  rate_point INTEGER NOT NULL DEFAULT 1500,
  win_cnt INTEGER NOT NULL DEFAULT 0,
  lose_cnt INTEGER NOT NULL DEFAULT 0,
  mvp_cnt INTEGER NOT NULL DEFAULT 0,
  vote_cnt INTEGER NOT NULL DEFAULT 0,
  good_cnt INTEGER NOT NULL DEFAULT 0,
  coin INTEGER NOT NULL DEFAULT 0,
  plan_count INTEGER NOT NULL DEFAULT 0,
  today_plan_count INTEGER NOT NULL DEFAULT 0,
  standard_count INTEGER NOT NULL DEFAULT 0,
  standard_clear_count INTEGER NOT NULL DEFAULT 0,
  bonus_day INTEGER NOT NULL DEFAULT -1,
  bonus_streak INTEGER NOT NULL DEFAULT 0,
  block_open_day INTEGER NOT NULL DEFAULT -1,
  created_at INTEGER NOT NULL
);
CREATE INDEX users_rate ON users(rate_point DESC, id);
CREATE INDEX users_win ON users(win_cnt DESC, id);
CREATE TABLE sessions (
  key_hash BLOB PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  used_at INTEGER NOT NULL
);
CREATE INDEX sessions_user ON sessions(user_id);
CREATE TABLE coin_history (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  at INTEGER NOT NULL,
  delta INTEGER NOT NULL,
  balance INTEGER NOT NULL,
  reason TEXT NOT NULL
);
CREATE INDEX coin_history_user ON coin_history(user_id, id);
CREATE TABLE comment_blocks (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  blocked_user_id INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX comment_blocks_user ON comment_blocks(user_id);
CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql",
    // 2: a counter of changes to the figures that the rankings show (see Rankings.h)
    R"sql(
INSERT OR IGNORE INTO settings(key, value) VALUES ('figures_version', '0');
CREATE TRIGGER users_figures_insert AFTER INSERT ON users BEGIN
  UPDATE settings SET value = CAST(value AS INTEGER) + 1 WHERE key = 'figures_version';
END;
CREATE TRIGGER users_figures_update AFTER UPDATE OF name, rate_point, win_cnt ON users BEGIN
  UPDATE settings SET value = CAST(value AS INTEGER) + 1 WHERE key = 'figures_version';
END;
CREATE TRIGGER users_figures_delete AFTER DELETE ON users BEGIN
  UPDATE settings SET value = CAST(value AS INTEGER) + 1 WHERE key = 'figures_version';
END;
)sql",
};

constexpr int kVersionCount = static_cast<int>(sizeof(kMigrations) / sizeof(kMigrations[0]));

} // namespace

int Storage::schemaVersion() {
    return kVersionCount;
}

Storage::Storage(std::string path) : path_(std::move(path)) {
    auto db = open();
    db->exec("PRAGMA journal_mode=WAL");
    if (db->queryText("PRAGMA journal_mode").value_or("") != "wal")
        throw DbError("the database does not support WAL mode: " + path_);
    migrate(*db);
    release(std::move(db));
}

Storage::~Storage() = default;

std::unique_ptr<Db> Storage::open() {
    auto db = std::make_unique<Db>(path_);
    // FULL makes every answered write durable before the answer leaves, also on power loss.
    db->exec("PRAGMA synchronous=FULL");
    db->exec("PRAGMA foreign_keys=ON");
    return db;
}

void Storage::migrate(Db &db) {
    Transaction tx(db);
    int version = static_cast<int>(db.queryInt("PRAGMA user_version").value_or(0));
    if (version > kVersionCount)
        throw DbError("the database is newer than this server (schema " + std::to_string(version) + ")");
    for (int v = version; v < kVersionCount; ++v)
        db.exec(kMigrations[v]);
    if (version != kVersionCount)
        db.exec(("PRAGMA user_version=" + std::to_string(kVersionCount)).c_str());
    tx.commit();
}

Storage::Lease Storage::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    return Lease(*this, open());
}

void Storage::release(std::unique_ptr<Db> db) {
    db->resetAll();
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
}

Storage::Lease::~Lease() {
    if (db_)
        owner_.release(std::move(db_));
}

} // namespace zs
