#include "Db.h"
#include "WorkerPool.h"

#include <sqlite3.h>
#ifdef ZAVONI_HAS_LIBPQ
#include <libpq-fe.h>
#endif

#include <cerrno>
#include <charconv>
#include <chrono>
#include <poll.h>
#include <vector>

namespace zs {

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void bindInt(int index, long long value) = 0;
    virtual void bindText(int index, std::string_view value) = 0;
    virtual void bindNull(int index) = 0;
    virtual void bindBlob(int index, std::string_view bytes) = 0;
    virtual void reset() = 0;
    virtual bool step() = 0;
    virtual long long integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual void exec(const char *sql) = 0;
    virtual std::unique_ptr<Cursor> prepare(const std::string &sql) = 0;
    virtual long long lastInsertId() = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    virtual bool healthy() const = 0;
    virtual void setDeadline(int) {}
    virtual void watchJournal() {}
    virtual int journalFrames() const { return 0; }
};

namespace {

// SQLite -----------------------------------------------------------------------------------

[[noreturn]] void fail(sqlite3 *db, const char *what) {
    throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

class SqliteCursor final : public Cursor {
public:
    SqliteCursor(sqlite3 *db, sqlite3_stmt *stmt) : db_(db), stmt_(stmt) {}
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    void bindInt(int index, long long value) override {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
            fail(db_, "bind");
    }
    void bindText(int index, std::string_view value) override {
        if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            fail(db_, "bind");
    }
    void bindNull(int index) override {
        if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
            fail(db_, "bind");
    }
    void bindBlob(int index, std::string_view bytes) override {
        if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            fail(db_, "bind");
    }
    void reset() override {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    bool step() override {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(db_, "step");
    }
    long long integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const override {
        const unsigned char *p = sqlite3_column_text(stmt_, column);
        int n = sqlite3_column_bytes(stmt_, column);
        return p ? std::string(reinterpret_cast<const char *>(p), static_cast<std::size_t>(n)) : std::string();
    }
    bool isNull(int column) const override { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string &path) {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError("open " + path + ": " + msg);
        }
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
    }
    ~SqliteConnection() override {
        for (auto &entry : fixed_)
            sqlite3_finalize(entry.second);
        sqlite3_close(db_);
    }

    void exec(const char *sql) override {
        // The statements around every write and read (BEGIN, SAVEPOINT, RELEASE, COMMIT) are
        // prepared once rather than parsed on each run, several times a request.
        const std::string_view text(sql);
        if (text.size() <= 48 && text.find(';') == std::string_view::npos) {
            auto it = fixed_.find(std::string(text));
            if (it == fixed_.end()) {
                sqlite3_stmt *stmt = nullptr;
                if (sqlite3_prepare_v2(db_, sql, static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK)
                    throw DbError(std::string("exec: ") + sqlite3_errmsg(db_));
                it = fixed_.emplace(std::string(text), stmt).first;
            }
            int rc;
            while ((rc = sqlite3_step(it->second)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                std::string msg = sqlite3_errmsg(db_);
                sqlite3_reset(it->second);
                throw DbError("exec: " + msg);
            }
            sqlite3_reset(it->second);
            return;
        }
        char *err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown";
            sqlite3_free(err);
            throw DbError(std::string("exec: ") + msg);
        }
    }
    std::unique_ptr<Cursor> prepare(const std::string &sql) override {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
            fail(db_, "prepare");
        return std::make_unique<SqliteCursor>(db_, stmt);
    }
    long long lastInsertId() override { return sqlite3_last_insert_rowid(db_); }
    int changes() const override { return sqlite3_changes(db_); }
    bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
    bool healthy() const override { return true; }
    void watchJournal() override {
        // Replaces the automatic checkpoint, which is itself a journal hook.
        sqlite3_wal_hook(
            db_,
            [](void *self, sqlite3 *, const char *, int frames) {
                static_cast<SqliteConnection *>(self)->frames_ = frames;
                return SQLITE_OK;
            },
            this);
    }
    int journalFrames() const override { return frames_; }

private:
    sqlite3 *db_ = nullptr;
    int frames_ = 0;
    std::unordered_map<std::string, sqlite3_stmt *> fixed_;
};

#ifdef ZAVONI_HAS_LIBPQ

// PostgreSQL -------------------------------------------------------------------------------

constexpr Oid INT8_OID = 20;
constexpr Oid BYTEA_OID = 17;
constexpr Oid BOOL_OID = 16;

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string errorOf(PGconn *conn, const PGresult *r = nullptr) {
    const char *msg = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    std::string out = msg && *msg ? msg : PQerrorMessage(conn);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Serialization failure, deadlock, and a unique key taken by a transaction that committed first.
bool lostRace(const char *sqlstate) {
    const std::string_view code = sqlstate ? sqlstate : "";
    return code == "40001" || code == "40P01" || code == "23505";
}

// The connection is gone: a connection exception, or the server ending it (a shutdown or restart),
// which comes as an error answer before the socket closes.
bool lostConnection(PGconn *conn, const char *sqlstate) {
    const std::string_view code = sqlstate ? sqlstate : "";
    return PQstatus(conn) != CONNECTION_OK || code.starts_with("08") || code == "57P01" || code == "57P02" ||
           code == "57P03";
}

Result check(PGconn *conn, PGresult *r, const char *what, bool committing = false, bool *lost = nullptr) {
    Result result(r);
    const ExecStatusType st = result ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // A connection that broke before COMMIT took its transaction with it; one that broke
        // during COMMIT leaves it unknown whether the writes stand, so that is not retried.
        const char *sqlstate = result ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const bool broken = lostConnection(conn, sqlstate);
        if (broken && lost)
            *lost = true;
        const bool retry = broken ? !committing : lostRace(sqlstate);
        throw DbError(std::string(what) + ": " + errorOf(conn, r), retry);
    }
    return result;
}

// One connection's state, shared with its statements.
struct PgLink {
    PGconn *conn = nullptr;
    int changes = 0;
    long long prepared = 0; // names the connection's prepared statements
    int deadlineMs = 0;     // for each answer; 0: none
    bool lost = false;      // given up after a deadline: never used again
};

// Waits for the answer to what was just sent, within the link's deadline: a database that stopped
// answering (frozen, or its machine gone) must not hold a request past the client's time-out.
Result await(PgLink &link, bool sent, const char *what, bool committing = false) {
    using namespace std::chrono;
    if (link.lost)
        throw DbError(std::string(what) + ": the connection was given up", !committing);
    if (!sent)
        return check(link.conn, nullptr, what, committing, &link.lost);
    const auto until = steady_clock::now() + milliseconds(link.deadlineMs);
    PGresult *last = nullptr;
    for (;;) {
        while (PQisBusy(link.conn)) {
            if (link.deadlineMs > 0) {
                const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
                if (left <= 0) {
                    PQclear(last);
                    link.lost = true;
                    throw DbError(std::string(what) + ": no answer from the database within " +
                                      std::to_string(link.deadlineMs) + " ms",
                                  !committing);
                }
                pollfd p{PQsocket(link.conn), POLLIN, 0};
                if (poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR)
                    break;
            }
            if (!PQconsumeInput(link.conn))
                break;
        }
        PGresult *r = PQgetResult(link.conn);
        if (!r)
            break;
        // Of several (a migration step), the last answer stands; an error ends the run.
        PQclear(last);
        last = r;
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            while (PGresult *rest = PQgetResult(link.conn))
                PQclear(rest);
            break;
        }
    }
    return check(link.conn, last, what, committing, &link.lost);
}

class PgConnection;

// Parameters are sent as text, integers typed as bigint so that the server never has to guess
// them; text is left for the server to type from its use. Blobs go as binary bytea.
class PgCursor final : public Cursor {
public:
    PgCursor(PgLink *link, std::string sql) : link_(link), sql_(std::move(sql)) {}

    void bindInt(int index, long long value) override { set(index, std::to_string(value), INT8_OID, 0); }
    void bindText(int index, std::string_view value) override { set(index, std::string(value), 0, 0); }
    void bindNull(int index) override {
        set(index, {}, 0, 0);
        params_[static_cast<std::size_t>(index - 1)].null = true;
    }
    void bindBlob(int index, std::string_view bytes) override { set(index, std::string(bytes), BYTEA_OID, 1); }
    void reset() override {
        result_.reset();
        row_ = -1;
        params_.clear();
    }
    bool step() override {
        if (!result_) {
            const std::size_t n = params_.size();
            std::vector<const char *> values(n);
            std::vector<int> lengths(n), formats(n);
            std::vector<Oid> types(n);
            for (std::size_t i = 0; i < n; ++i) {
                values[i] = params_[i].null ? nullptr : params_[i].value.data();
                lengths[i] = static_cast<int>(params_[i].value.size());
                formats[i] = params_[i].format;
                types[i] = params_[i].type;
            }
            // Planned once per connection, on the first run, with the types bound then.
            if (name_.empty()) {
                std::string name = "s" + std::to_string(++link_->prepared);
                await(*link_,
                      PQsendPrepare(link_->conn, name.c_str(), sql_.c_str(), static_cast<int>(n), types.data()) != 0,
                      "prepare");
                name_ = std::move(name);
            }
            result_ = await(*link_,
                            PQsendQueryPrepared(link_->conn, name_.c_str(), static_cast<int>(n), values.data(),
                                                lengths.data(), formats.data(), 0) != 0,
                            "step");
            // As SQLite's changes(): only the writes count, a read leaves the figure alone.
            const std::string_view command = PQcmdStatus(result_.get());
            if (command.starts_with("INSERT") || command.starts_with("UPDATE") || command.starts_with("DELETE"))
                link_->changes = std::atoi(PQcmdTuples(result_.get()));
            row_ = -1;
        }
        return ++row_ < PQntuples(result_.get());
    }
    long long integer(int column) const override {
        const char *v = PQgetvalue(result_.get(), row_, column);
        if (PQftype(result_.get(), column) == BOOL_OID)
            return v[0] == 't' ? 1 : 0;
        long long out = 0;
        std::from_chars(v, v + std::char_traits<char>::length(v), out);
        return out;
    }
    std::string text(int column) const override {
        const char *v = PQgetvalue(result_.get(), row_, column);
        if (PQftype(result_.get(), column) == BOOL_OID)
            return v[0] == 't' ? "1" : "0";
        if (PQftype(result_.get(), column) == BYTEA_OID) {
            std::size_t n = 0;
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
            std::string out(reinterpret_cast<const char *>(bytes), n);
            PQfreemem(bytes);
            return out;
        }
        return std::string(v, static_cast<std::size_t>(PQgetlength(result_.get(), row_, column)));
    }
    bool isNull(int column) const override { return PQgetisnull(result_.get(), row_, column) != 0; }

private:
    struct Param {
        std::string value;
        Oid type = 0;
        int format = 0;
        bool null = false;
    };
    void set(int index, std::string value, Oid type, int format) {
        if (index < 1)
            throw DbError("bind: no parameter " + std::to_string(index));
        if (params_.size() < static_cast<std::size_t>(index))
            params_.resize(static_cast<std::size_t>(index));
        params_[static_cast<std::size_t>(index - 1)] = Param{std::move(value), type, format, false};
    }

    PgLink *link_;
    std::string sql_;
    std::string name_; // of the prepared statement, once prepared
    std::vector<Param> params_;
    Result result_;
    int row_ = -1;
};

class PgConnection final : public Connection {
public:
    explicit PgConnection(const std::string &uri) {
        PGconn *conn = PQconnectdb(uri.c_str());
        if (!conn || PQstatus(conn) != CONNECTION_OK) {
            std::string msg = conn ? errorOf(conn) : "out of memory";
            PQfinish(conn);
            throw DbError("connect: " + msg);
        }
        link_.conn = conn;
        // Notices (such as "relation already exists, skipping") are not the log's business.
        PQsetNoticeProcessor(
            conn, [](void *, const char *) {}, nullptr);
    }
    ~PgConnection() override { PQfinish(link_.conn); }

    void exec(const char *sql) override {
        await(link_, PQsendQuery(link_.conn, sql) != 0, "exec", std::string_view(sql) == "COMMIT");
    }
    std::unique_ptr<Cursor> prepare(const std::string &sql) override { return std::make_unique<PgCursor>(&link_, sql); }
    long long lastInsertId() override {
        Result r = await(link_, PQsendQuery(link_.conn, "SELECT lastval()") != 0, "lastval");
        return std::atoll(PQgetvalue(r.get(), 0, 0));
    }
    int changes() const override { return link_.changes; }
    bool inTransaction() const override { return !link_.lost && PQtransactionStatus(link_.conn) != PQTRANS_IDLE; }
    bool healthy() const override { return !link_.lost && PQstatus(link_.conn) == CONNECTION_OK; }
    void setDeadline(int ms) override { link_.deadlineMs = ms; }

private:
    PgLink link_;
};

#endif

std::unique_ptr<Connection> connect(Engine engine, const std::string &target) {
    if (engine == Engine::Sqlite)
        return std::make_unique<SqliteConnection>(target);
#ifdef ZAVONI_HAS_LIBPQ
    return std::make_unique<PgConnection>(target);
#else
    throw DbError("this server was built without PostgreSQL (libpq)");
#endif
}

} // namespace

Stmt::Stmt(std::unique_ptr<Cursor> cursor) : cursor_(std::move(cursor)) {}

Stmt::~Stmt() = default;

Stmt &Stmt::bindInt(int index, long long value) {
    cursor_->bindInt(index, value);
    return *this;
}

Stmt &Stmt::bind(int index, std::string_view value) {
    cursor_->bindText(index, value);
    return *this;
}

Stmt &Stmt::bindNull(int index) {
    cursor_->bindNull(index);
    return *this;
}

Stmt &Stmt::bindBlob(int index, std::string_view bytes) {
    cursor_->bindBlob(index, bytes);
    return *this;
}

void Stmt::reset() {
    cursor_->reset();
}

bool Stmt::step() {
    return cursor_->step();
}

void Stmt::run() {
    while (step()) {
    }
    reset();
}

long long Stmt::integer(int column) const {
    return cursor_->integer(column);
}

std::string Stmt::text(int column) const {
    return cursor_->text(column);
}

bool Stmt::isNull(int column) const {
    return cursor_->isNull(column);
}

Db::Db(const std::string &target) : engine_(engineOf(target)), conn_(connect(engine_, target)) {}

Db::~Db() {
    cache_.clear();
}

void Db::exec(const char *sql) {
    if (redirect_)
        return redirect_->exec(sql);
    conn_->exec(sql);
}

Stmt &Db::prepare(std::string_view sql) {
    if (redirect_)
        return redirect_->prepare(sql);
    auto it = cache_.find(std::string(sql));
    if (it != cache_.end()) {
        Stmt &s = *it->second;
        s.reset();
        if (!s.listed_) {
            s.listed_ = true;
            used_.push_back(&s);
        }
        return s;
    }
    auto stmt = std::make_unique<Stmt>(conn_->prepare(dialect::statement(engine_, sql)));
    auto [pos, _] = cache_.emplace(std::string(sql), std::move(stmt));
    pos->second->listed_ = true;
    used_.push_back(pos->second.get());
    return *pos->second;
}

void Db::resetAll() {
    // Only what was handed out can be mid-way: the writer of a group caches every write
    // statement of the server, and each write would otherwise reset them all.
    for (Stmt *s : used_) {
        s->reset();
        s->listed_ = false;
    }
    used_.clear();
}

void Db::watchJournal() {
    conn_->watchJournal();
}

int Db::journalFrames() const {
    return conn_->journalFrames();
}

long long Db::lastInsertId() {
    return target().conn_->lastInsertId();
}

int Db::changes() const {
    return target().conn_->changes();
}

bool Db::inTransaction() const {
    return target().conn_->inTransaction();
}

bool Db::healthy() const {
    return conn_->healthy();
}

void Db::setDeadline(int ms) {
    deadlineMs_ = ms;
    conn_->setDeadline(ms);
}

StartupWaits::StartupWaits(Db &db) : db_(db), deadline_(db.deadline()) {
    db_.setDeadline(0);
    if (db_.engine() == Engine::Postgres) {
        // LOCAL: back to the connection's own at the end of the transaction.
        db_.exec("SET LOCAL statement_timeout = 0");
        db_.exec("SET LOCAL lock_timeout = 0");
    }
}

StartupWaits::~StartupWaits() {
    db_.setDeadline(deadline_);
}

namespace {
std::mutex writers;
}

Transaction::Transaction(Db &db) : writer_(writers, std::defer_lock), db_(db), group_(db.group()) {
    if (group_) {
        db_.redirect_ = &group_->begin();
        return;
    }
    if (db_.engine() == Engine::Sqlite)
        writer_.lock();
    for (const char *sql : dialect::beginWrite(db_.engine())) {
        try {
            db_.exec(sql);
        } catch (const DbError &) {
            if (db_.inTransaction())
                db_.exec("ROLLBACK");
            throw;
        }
    }
}

Transaction::~Transaction() {
    if (group_) {
        if (!done_) {
            db_.redirect_ = nullptr;
            try {
                group_->end(false);
            } catch (const DbError &) {
            }
        }
        return;
    }
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const DbError &) {
        }
    }
}

void Transaction::commit() {
    if (group_) {
        done_ = true;
        db_.redirect_ = nullptr;
        group_->awaitFlush(group_->end(true));
        return;
    }
    db_.exec("COMMIT");
    done_ = true;
    // What follows the commit (the answer, its reads) is no writer's business.
    if (writer_.owns_lock())
        writer_.unlock();
}

void Transaction::run(Db &db, const std::function<void()> &body) {
    if (WriteGroup *group = db.group()) {
        group->run(db, body);
        return;
    }
    Transaction tx(db);
    body();
    tx.commit();
}

void WriteGroup::run(Db &db, const std::function<void()> &body) {
    // Waiting for the writer connection and the flush needs no processor; the bodies that this
    // thread runs for the group meanwhile are one at a time. Declared before the lock, so that
    // the turn is taken back with no lock held.
    WorkerPool::Away away;
    Queued item{&db, &body, nullptr, 0};
    std::unique_lock lock(mutex_);
    queue_.push_back(&item);
    ++waiting_;
    while (item.group == 0) {
        if (busy_)
            ran_.wait(lock);
        else
            combine(lock);
    }
    // A write that failed holds nothing to wait for.
    if (item.error)
        std::rethrow_exception(item.error);
    flushed_.wait(lock, [&] { return done_ >= item.group; });
    if (auto it = failures_.find(item.group); it != failures_.end())
        throw DbError("commit: " + it->second);
}

void WriteGroup::combine(std::unique_lock<std::mutex> &lock) {
    busy_ = true;
    const bool open = open_;
    lock.unlock();
    std::string error;
    try {
        if (!open)
            writer_->exec("BEGIN IMMEDIATE");
    } catch (const DbError &e) {
        error = e.what();
    }
    lock.lock();
    if (!error.empty()) {
        // Nothing could be begun: every queued body fails with it.
        for (Queued *q : queue_) {
            q->error = std::make_exception_ptr(DbError(error));
            q->group = -1;
            --waiting_;
        }
        queue_.clear();
        busy_ = false;
        ran_.notify_all();
        turn_.notify_one();
        return;
    }
    open_ = true;
    while (!queue_.empty() && kept_ < maxWrites_) {
        Queued *q = queue_.front();
        queue_.erase(queue_.begin());
        --waiting_;
        lock.unlock();
        bool kept = false;
        try {
            writer_->exec("SAVEPOINT w");
            q->db->redirect_ = writer_.get();
            try {
                (*q->body)();
            } catch (...) {
                q->error = std::current_exception();
            }
            q->db->redirect_ = nullptr;
            writer_->resetAll();
            if (q->error) {
                writer_->exec("ROLLBACK TO w");
                writer_->exec("RELEASE w");
            } else {
                writer_->exec("RELEASE w");
                kept = true;
            }
        } catch (const DbError &) {
            q->db->redirect_ = nullptr;
            if (!q->error)
                q->error = std::current_exception();
        }
        lock.lock();
        q->group = group_;
        if (kept)
            ++kept_;
        if (!writer_->inTransaction()) {
            // SQLite undid the whole transaction: the group's kept writes are lost with it.
            open_ = false;
            if (kept_ > 0)
                failures_[group_] = "the group's transaction was undone";
            kept_ = 0;
            done_ = group_++;
            flushed_.notify_all();
            break;
        }
    }
    if (open_)
        flushLocked(lock);
    busy_ = false;
    ran_.notify_all();
    turn_.notify_one();
}

WriteGroup::WriteGroup(std::unique_ptr<Db> writer, int maxWrites, std::unique_ptr<Db> checkpointer,
                       int checkpointFrames)
    : writer_(std::move(writer)), maxWrites_(maxWrites), checkpointer_(std::move(checkpointer)),
      checkpointFrames_(checkpointFrames) {
    if (checkpointer_ && writer_->engine() == Engine::Sqlite) {
        writer_->watchJournal();
        checkpointThread_ = std::thread([this] { checkpointLoop(); });
    }
}

WriteGroup::~WriteGroup() {
    std::unique_lock lock(mutex_);
    turn_.wait(lock, [this] { return !busy_; });
    if (open_)
        flushLocked(lock);
    stopping_ = true;
    checkpoint_.notify_all();
    lock.unlock();
    if (checkpointThread_.joinable())
        checkpointThread_.join();
}

void WriteGroup::checkpointLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        checkpoint_.wait(lock, [this] { return stopping_ || checkpointDue_; });
        if (stopping_)
            return;
        checkpointDue_ = false;
        checkpointRunning_ = true;
        lock.unlock();
        // PASSIVE: copies what no reader still needs, never waits for the writer or a reader.
        // The writer starts the journal over at its next write once all of it is copied.
        try {
            checkpointer_->exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const DbError &) {
            // An I/O error: the next flush asks again.
        }
        lock.lock();
        checkpointRunning_ = false;
        checkpointIdle_.notify_all();
        ++checkpoints_;
    }
}

long long WriteGroup::checkpoints() const {
    std::lock_guard lock(mutex_);
    return checkpoints_;
}

long long WriteGroup::flushes() const {
    std::lock_guard lock(mutex_);
    return done_;
}

int WriteGroup::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

Db &WriteGroup::begin() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    turn_.wait(lock, [this] { return !busy_; });
    --waiting_;
    busy_ = true;
    const bool open = open_;
    lock.unlock();
    try {
        if (!open)
            writer_->exec("BEGIN IMMEDIATE");
        writer_->exec("SAVEPOINT w");
    } catch (const DbError &) {
        lock.lock();
        open_ = writer_->inTransaction();
        if (open_ && kept_ == 0)
            flushLocked(lock); // nothing kept: let go of the file's write lock
        busy_ = false;
        turn_.notify_one();
        ran_.notify_all();
        throw;
    }
    lock.lock();
    open_ = true;
    return *writer_;
}

long long WriteGroup::end(bool keep) {
    bool kept = false;
    std::string error;
    writer_->resetAll();
    try {
        if (keep) {
            writer_->exec("RELEASE w");
            kept = true;
        } else {
            writer_->exec("ROLLBACK TO w");
            writer_->exec("RELEASE w");
        }
    } catch (const DbError &e) {
        error = e.what();
    }
    std::unique_lock lock(mutex_);
    const long long group = group_;
    if (kept)
        ++kept_;
    if (!writer_->inTransaction()) {
        // SQLite undid the whole transaction (a full disk, an I/O error): every write kept in
        // the group is lost, and each is answered so.
        open_ = false;
        if (kept_ > 0)
            failures_[group_] = error.empty() ? "the group's transaction was undone" : error;
        kept_ = 0;
        done_ = group_++;
        flushed_.notify_all();
    } else if (!error.empty() && keep) {
        // The savepoint could not be released: this write is not kept.
        try {
            writer_->exec("ROLLBACK TO w");
            writer_->exec("RELEASE w");
        } catch (const DbError &) {
        }
    }
    if (open_ && (waiting_ == 0 || kept_ >= maxWrites_))
        flushLocked(lock);
    busy_ = false;
    turn_.notify_one();
    ran_.notify_all();
    if (!error.empty() && keep)
        throw DbError("commit: " + error);
    return group;
}

void WriteGroup::flushLocked(std::unique_lock<std::mutex> &lock) {
    // The writer connection stays busy: no write starts while its group is flushed.
    lock.unlock();
    std::string error;
    try {
        writer_->exec("COMMIT");
    } catch (const DbError &e) {
        error = e.what();
        try {
            if (writer_->inTransaction())
                writer_->exec("ROLLBACK");
        } catch (const DbError &) {
        }
    }
    const int frames = checkpointThread_.joinable() ? writer_->journalFrames() : 0;
    lock.lock();
    if (frames >= 4 * checkpointFrames_) {
        // Under writes that never pause the checkpoints never catch up with the last commit, and
        // the journal starts over only once all of it is copied: the writer copies the few frames
        // since the last checkpoint itself, now and then, so that the journal stays bounded. The
        // checkpoint under way, if any, ends first (two at once, one would give up).
        checkpointIdle_.wait(lock, [this] { return !checkpointRunning_; });
        lock.unlock();
        try {
            writer_->exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const DbError &) {
        }
        lock.lock();
    } else if (frames >= checkpointFrames_) {
        checkpointDue_ = true;
        checkpoint_.notify_one();
    }
    open_ = false;
    if (!error.empty())
        failures_[group_] = error;
    // A waiter wakes within moments of its flush; older failures are nobody's any more.
    while (!failures_.empty() && failures_.begin()->first + 1024 < group_)
        failures_.erase(failures_.begin());
    kept_ = 0;
    done_ = group_++;
    flushed_.notify_all();
}

void WriteGroup::awaitFlush(long long group) {
    WorkerPool::Away away;
    std::unique_lock lock(mutex_);
    flushed_.wait(lock, [&] { return done_ >= group; });
    if (auto it = failures_.find(group); it != failures_.end())
        throw DbError("commit: " + it->second);
}

ReadSnapshot::ReadSnapshot(Db &db) : db_(db), own_(!db.inTransaction()) {
    if (own_)
        db_.exec(dialect::beginRead(db_.engine()));
}

ReadSnapshot::~ReadSnapshot() {
    if (!own_)
        return;
    try {
        db_.resetAll(); // no statement may hold the snapshot open past its end
        db_.exec("COMMIT");
    } catch (const DbError &) {
    }
}

void lockGame(Db &db, long long gameId, RowLock mode) {
    if (db.engine() != Engine::Postgres)
        return;
    // KEY SHARE lets comments (which only count on the game's row) pass; FOR UPDATE waits for
    // every vote and join in flight, and they for it.
    db.queryInt(mode == RowLock::Update ? "SELECT 1 FROM games WHERE id = ? FOR UPDATE"
                                        : "SELECT 1 FROM games WHERE id = ? FOR KEY SHARE",
                gameId);
}

void lockUser(Db &db, long long userId) {
    if (db.engine() == Engine::Postgres)
        db.queryInt("SELECT 1 FROM users WHERE id = ? FOR UPDATE", userId);
}

} // namespace zs
