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
    // 3: vote games: the games, their played moves, who joined which side, the votes on each
    // move and the results of finished games
    R"sql(
CREATE TABLE games (
  id INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  class_num INTEGER NOT NULL CHECK (class_num BETWEEN 1 AND 6),
  beginner INTEGER NOT NULL DEFAULT 0,
  yami INTEGER NOT NULL DEFAULT 0,
  sente_mark INTEGER NOT NULL DEFAULT 0,
  status INTEGER NOT NULL DEFAULT 0,
  end_reason TEXT,
  first_csv TEXT NOT NULL,
  csv TEXT NOT NULL,
  turn INTEGER NOT NULL CHECK (turn IN (1, 2)),
  progress INTEGER NOT NULL DEFAULT 0,
  hand_code TEXT NOT NULL DEFAULT '99999',
  turn_seconds INTEGER NOT NULL CHECK (turn_seconds > 0),
  deadline INTEGER NOT NULL,
  comment_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  finished_at INTEGER
);
CREATE INDEX games_running ON games(status, deadline);
CREATE INDEX games_finished ON games(status, finished_at, id);
CREATE TABLE game_moves (
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  ply INTEGER NOT NULL,
  xyxyn TEXT NOT NULL,
  votes INTEGER NOT NULL,
  played_at INTEGER NOT NULL,
  PRIMARY KEY (game_id, ply)
);
CREATE TABLE game_participants (
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  side INTEGER NOT NULL CHECK (side IN (1, 2)),
  giveup INTEGER NOT NULL DEFAULT 0,
  joined_at INTEGER NOT NULL,
  PRIMARY KEY (game_id, user_id)
);
CREATE INDEX game_participants_user ON game_participants(user_id, game_id);
CREATE TABLE game_votes (
  id INTEGER PRIMARY KEY,
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  ply INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  xyxyn TEXT NOT NULL,
  at INTEGER NOT NULL,
  UNIQUE (game_id, ply, user_id)
);
CREATE INDEX game_votes_move ON game_votes(game_id, ply, xyxyn);
CREATE TABLE game_results (
  game_id INTEGER PRIMARY KEY REFERENCES games(id) ON DELETE CASCADE,
  winner INTEGER,
  vote_count INTEGER NOT NULL,
  get_rate INTEGER NOT NULL,
  comment TEXT NOT NULL,
  mvp_user_id INTEGER,
  first_user_id INTEGER
);
)sql",
    // 4: personal game records, numbered 1…n per user; the unique key also serves the list's
    // pages and the owner's lookups
    R"sql(
CREATE TABLE kifus (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  user_kifu_id INTEGER NOT NULL CHECK (user_kifu_id >= 1),
  title TEXT NOT NULL,
  answer_csv TEXT NOT NULL DEFAULT '',
  progress_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  UNIQUE (user_id, user_kifu_id)
);
)sql",
    // 5: comments on the vote games (numbered per game, deleted ones kept as marks), the goods
    // given to them, the plans some of them carry, and the day that today's plan count counts
    R"sql(
CREATE TABLE plans (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  first_csv TEXT NOT NULL,
  first_hand_code TEXT NOT NULL,
  turn_code INTEGER NOT NULL CHECK (turn_code IN (1, 2)),
  answer_csv TEXT NOT NULL,
  charged INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE TABLE comments (
  id INTEGER PRIMARY KEY,
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  display_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  turn_code INTEGER NOT NULL CHECK (turn_code IN (0, 1, 2)),
  body TEXT NOT NULL,
  csv TEXT NOT NULL,
  hand_code TEXT NOT NULL,
  progress INTEGER NOT NULL,
  good_count INTEGER NOT NULL DEFAULT 0,
  deleted INTEGER NOT NULL DEFAULT 0,
  plan_id INTEGER REFERENCES plans(id) ON DELETE SET NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (game_id, display_id)
);
CREATE INDEX comments_game ON comments(game_id, id);
CREATE INDEX comments_user ON comments(user_id, created_at);
CREATE TABLE comment_goods (
  comment_id INTEGER NOT NULL REFERENCES comments(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (comment_id, user_id)
);
CREATE INDEX comment_blocks_pair ON comment_blocks(user_id, blocked_user_id);
ALTER TABLE users ADD COLUMN today_plan_day INTEGER NOT NULL DEFAULT -1;
)sql",
    // 6: the standard openings: who has opened and who has cleared which (the best clear is
    // kept), and the comments on their moves with their goods. The standards themselves are
    // built into the server (standards.txt), so their ids have no table to refer to.
    R"sql(
CREATE TABLE standard_views (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  standard_id INTEGER NOT NULL,
  first_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, standard_id)
);
CREATE TABLE standard_clears (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  standard_id INTEGER NOT NULL,
  clear_code INTEGER NOT NULL CHECK (clear_code IN (1, 2)),
  miss_count INTEGER NOT NULL,
  cleared_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, standard_id)
);
CREATE TABLE standard_comments (
  id INTEGER PRIMARY KEY,
  standard_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  progress INTEGER NOT NULL CHECK (progress >= 0),
  comment TEXT NOT NULL,
  good_count INTEGER NOT NULL DEFAULT 0,
  deleted INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX standard_comments_standard ON standard_comments(standard_id, deleted, id);
CREATE INDEX standard_comments_all ON standard_comments(deleted, id);
CREATE TABLE standard_comment_goods (
  comment_id INTEGER NOT NULL REFERENCES standard_comments(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (comment_id, user_id)
);
)sql",
    // 7: the login guard's counters (LoginGuard.h), shared by every server on the database:
    // misses per name (kind 1) and per client address (kind 2), and new guests per address
    R"sql(
CREATE TABLE login_misses (
  kind INTEGER NOT NULL CHECK (kind IN (1, 2)),
  subject TEXT NOT NULL,
  count INTEGER NOT NULL,
  until_at INTEGER NOT NULL,
  PRIMARY KEY (kind, subject)
);
CREATE INDEX login_misses_until ON login_misses(until_at);
CREATE TABLE login_guests (
  address TEXT PRIMARY KEY,
  window_start INTEGER NOT NULL,
  count INTEGER NOT NULL
);
)sql",
    // 8: the rankings follow the changes alone (Rankings.h): each change of a ranked figure
    // stamps its row with the new count, and a deleted account leaves its id behind. Indexes
    // for the lists' orders (the running games newest first, the finished ones by their end),
    // the numbers of running and finished games kept by triggers (a list's page count would
    // otherwise count every game), and an index for counting a blocked writer's comments in
    // one game.
    R"sql(
ALTER TABLE users ADD COLUMN figures_seq INTEGER NOT NULL DEFAULT 0;
CREATE INDEX users_figures_seq ON users(figures_seq);
CREATE TABLE figures_deleted (
  seq INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL
);
DROP TRIGGER users_figures_insert;
DROP TRIGGER users_figures_update;
DROP TRIGGER users_figures_delete;
CREATE TRIGGER users_figures_insert AFTER INSERT ON users BEGIN
  UPDATE settings SET value = CAST(value AS INTEGER) + 1 WHERE key = 'figures_version';
  UPDATE users SET figures_seq = (SELECT CAST(value AS INTEGER) FROM settings WHERE key = 'figures_version')
    WHERE id = NEW.id;
END;
CREATE TRIGGER users_figures_update AFTER UPDATE OF name, rate_point, win_cnt ON users BEGIN
  UPDATE settings SET value = CAST(value AS INTEGER) + 1 WHERE key = 'figures_version';
  UPDATE users SET figures_seq = (SELECT CAST(value AS INTEGER) FROM settings WHERE key = 'figures_version')
    WHERE id = NEW.id;
END;
CREATE TRIGGER users_figures_delete AFTER DELETE ON users BEGIN
  UPDATE settings SET value = CAST(value AS INTEGER) + 1 WHERE key = 'figures_version';
  INSERT INTO figures_deleted(seq, user_id)
    SELECT CAST(value AS INTEGER), OLD.id FROM settings WHERE key = 'figures_version';
END;
CREATE INDEX games_list ON games(status, id);
CREATE INDEX games_finished_list ON games(finished_at, id) WHERE status <> 0;
CREATE INDEX comments_game_user ON comments(game_id, user_id);
CREATE TABLE game_counts (
  running INTEGER PRIMARY KEY CHECK (running IN (0, 1)),
  n INTEGER NOT NULL
);
INSERT INTO game_counts(running, n) SELECT 1, COUNT(*) FROM games WHERE status = 0;
INSERT INTO game_counts(running, n) SELECT 0, COUNT(*) FROM games WHERE status <> 0;
CREATE TRIGGER games_count_insert AFTER INSERT ON games BEGIN
  UPDATE game_counts SET n = n + 1 WHERE running = CASE WHEN NEW.status = 0 THEN 1 ELSE 0 END;
END;
CREATE TRIGGER games_count_update AFTER UPDATE OF status ON games
  WHEN (OLD.status = 0) <> (NEW.status = 0) BEGIN
  UPDATE game_counts SET n = n - 1 WHERE running = CASE WHEN OLD.status = 0 THEN 1 ELSE 0 END;
  UPDATE game_counts SET n = n + 1 WHERE running = CASE WHEN NEW.status = 0 THEN 1 ELSE 0 END;
END;
CREATE TRIGGER games_count_delete AFTER DELETE ON games BEGIN
  UPDATE game_counts SET n = n - 1 WHERE running = CASE WHEN OLD.status = 0 THEN 1 ELSE 0 END;
END;
)sql",
    // 9: a re-sent comment is found by its writer, game and text, not among every comment the
    // writer wrote in the last seconds (hundreds from a busy writer, read under the writer's
    // turn); the index also serves what an account's deletion removes.
    R"sql(
DROP INDEX comments_user;
CREATE INDEX comments_repeat ON comments(user_id, game_id, body);
)sql",
    // 10: the comments on each standard that are not deleted (standard 0: on all of them), kept by
    // triggers, so that a comment page need not count them all; a blocked writer's comments are
    // counted apart from their own index.
    R"sql(
CREATE TABLE standard_comment_counts (
  standard_id INTEGER PRIMARY KEY,
  n INTEGER NOT NULL
);
INSERT INTO standard_comment_counts(standard_id, n) SELECT 0, COUNT(*) FROM standard_comments WHERE deleted = 0;
INSERT INTO standard_comment_counts(standard_id, n)
  SELECT standard_id, COUNT(*) FROM standard_comments WHERE deleted = 0 AND standard_id <> 0 GROUP BY standard_id;
CREATE TRIGGER standard_comments_count_insert AFTER INSERT ON standard_comments WHEN NEW.deleted = 0 BEGIN
  INSERT OR IGNORE INTO standard_comment_counts(standard_id, n) VALUES (NEW.standard_id, 0);
  UPDATE standard_comment_counts SET n = n + 1 WHERE standard_id IN (0, NEW.standard_id);
END;
CREATE TRIGGER standard_comments_count_update AFTER UPDATE OF deleted ON standard_comments
  WHEN (OLD.deleted = 0) <> (NEW.deleted = 0) BEGIN
  INSERT OR IGNORE INTO standard_comment_counts(standard_id, n) VALUES (NEW.standard_id, 0);
  UPDATE standard_comment_counts SET n = n + CASE WHEN NEW.deleted = 0 THEN 1 ELSE -1 END
    WHERE standard_id IN (0, NEW.standard_id);
END;
CREATE TRIGGER standard_comments_count_delete AFTER DELETE ON standard_comments WHEN OLD.deleted = 0 BEGIN
  UPDATE standard_comment_counts SET n = n - 1 WHERE standard_id IN (0, OLD.standard_id);
END;
CREATE INDEX standard_comments_user ON standard_comments(user_id, standard_id, deleted);
)sql",
};

constexpr int kVersionCount = static_cast<int>(sizeof(kMigrations) / sizeof(kMigrations[0]));

} // namespace

int Storage::schemaVersion() {
    return kVersionCount;
}

Storage::Storage(std::string path, StorageLimits limits)
    : path_(std::move(path)), engine_(engineOf(path_)), limits_(limits) {
    auto db = open();
    if (engine_ == Engine::Postgres)
        ++leased_; // given back below, as a lease would be
    if (engine_ == Engine::Sqlite) {
        db->exec("PRAGMA journal_mode=WAL");
        if (db->queryText("PRAGMA journal_mode").value_or("") != "wal")
            throw DbError("the database does not support WAL mode: " + path_);
    }
    migrate(*db);
    release(std::move(db));
    if (engine_ == Engine::Sqlite) {
        group_ = std::make_unique<WriteGroup>(open(), 64, open());
        std::lock_guard lock(mutex_);
        for (auto &idle : idle_)
            idle.db->joinGroup(group_.get());
    }
}

Storage::~Storage() {
    // The group's last writes are flushed before any connection closes.
    group_.reset();
}

namespace {

// The target with libpq's connect_timeout added, unless the URI says it.
std::string withConnectTimeout(const std::string &uri, int seconds) {
    if (uri.find("connect_timeout=") != std::string::npos)
        return uri;
    return uri + (uri.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=" + std::to_string(seconds);
}

} // namespace

std::unique_ptr<Db> Storage::open() {
    auto db =
        std::make_unique<Db>(engine_ == Engine::Postgres ? withConnectTimeout(path_, limits_.connectSeconds) : path_);
    for (const char *sql : dialect::connectionSetup(engine_))
        db->exec(sql);
    if (engine_ == Engine::Postgres) {
        // Each wait bounded, unless the URI's options chose otherwise.
        const std::pair<const char *, int> waits[] = {
            {"lock_timeout", limits_.lockMs},
            {"statement_timeout", limits_.statementMs},
            {"idle_in_transaction_session_timeout", limits_.idleInTransactionMs}};
        for (const auto &[name, ms] : waits)
            if (path_.find(name) == std::string::npos)
                db->exec(("SET " + std::string(name) + " = " + std::to_string(ms)).c_str());
        db->setDeadline(limits_.answerMs);
    }
    db->joinGroup(group_.get());
    return db;
}

int Storage::storedVersion(Db &db) {
    return static_cast<int>(db.queryInt(dialect::readSchemaVersion(db.engine())).value_or(0));
}

void Storage::migrate(Db &db) {
    // Under the write lock, so that servers starting together migrate once.
    Transaction tx(db);
    StartupWaits waits(db);
    if (const char *lock = dialect::startupLock(engine_))
        db.exec(lock);
    if (const char *setup = dialect::schemaVersionSetup(engine_))
        db.exec(setup);
    int version = storedVersion(db);
    if (version > kVersionCount)
        throw DbError("the database is newer than this server (schema " + std::to_string(version) + ")");
    for (int v = version; v < kVersionCount; ++v)
        db.exec(dialect::migration(engine_, v + 1, kMigrations[v]).c_str());
    if (version != kVersionCount)
        db.exec(dialect::writeSchemaVersion(engine_, kVersionCount).c_str());
    tx.commit();
}

Storage::Lease Storage::acquire() {
    using namespace std::chrono;
    const bool bounded = engine_ == Engine::Postgres;
    for (;;) {
        std::unique_ptr<Db> db;
        steady_clock::time_point since;
        {
            std::unique_lock lock(mutex_);
            if (bounded) {
                // Every server's connections count against the database's own limit.
                if (!freed_.wait_for(lock, milliseconds(limits_.poolWaitMs),
                                     [this] { return !idle_.empty() || leased_ < limits_.poolSize; }))
                    throw DbError("no database connection came free");
                ++leased_;
            }
            if (!idle_.empty()) {
                db = std::move(idle_.back().db);
                since = idle_.back().since;
                idle_.pop_back();
            }
        }
        if (!db) {
            try {
                return Lease(*this, open());
            } catch (...) {
                release(nullptr);
                throw;
            }
        }
        // A connection that lay idle for a while, or since another one was found cut, may have
        // been cut too (a restart of the database server): it is asked once before it is handed
        // out, and replaced when it does not answer.
        if (bounded && (steady_clock::now() - since > seconds(1) || since <= lostAt())) {
            try {
                db->setDeadline(limits_.checkMs);
                db->exec("SELECT 1");
                db->setDeadline(limits_.answerMs);
            } catch (const DbError &) {
                // One that does not answer is replaced by a new connection at once (bounded by
                // the connect time-out), not by another of the same age.
                db.reset();
                std::vector<Idle> stale;
                {
                    std::lock_guard lock(mutex_);
                    lostAt_ = steady_clock::now();
                    for (auto &idle : idle_)
                        stale.push_back(std::move(idle));
                    std::erase_if(idle_, [](const Idle &i) { return !i.db; });
                }
                try {
                    return Lease(*this, open());
                } catch (...) {
                    release(nullptr);
                    throw;
                }
            }
        }
        return Lease(*this, std::move(db));
    }
}

std::chrono::steady_clock::time_point Storage::lostAt() {
    std::lock_guard lock(mutex_);
    return lostAt_;
}

void Storage::release(std::unique_ptr<Db> db) {
    // A connection that a restart of the database server cut is dropped; the next request
    // opens a new one.
    const bool lost = db && !db->healthy();
    if (db && !lost)
        db->resetAll();
    else
        db.reset();
    std::lock_guard lock(mutex_);
    if (lost)
        lostAt_ = std::chrono::steady_clock::now();
    if (engine_ == Engine::Postgres)
        --leased_;
    if (db)
        idle_.push_back({std::move(db), std::chrono::steady_clock::now()});
    freed_.notify_one();
}

Storage::Lease::~Lease() {
    if (db_)
        owner_.release(std::move(db_));
}

} // namespace zs
