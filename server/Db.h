#pragma once
// A thin layer over the database: one connection to SQLite or PostgreSQL, statements with
// bound parameters (the only way SQL meets data here), and transactions that roll back unless
// committed. The SQL itself is written once; Dialect.h says where the engines differ.
#include "Dialect.h"

#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zs {

struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
    DbError(const std::string &what, bool retry) : std::runtime_error(what), retryable(retry) {}
    // The request may run again from its start: a transaction that lost a race (a serialization
    // failure, a deadlock, a unique key another one took first) or a connection that broke
    // before the transaction was committed. Its writes were undone either way.
    bool retryable = false;
};

// One engine's side of a statement and of a connection (Db.cpp).
class Cursor;
class Connection;
class WriteGroup;

class Stmt {
public:
    explicit Stmt(std::unique_ptr<Cursor> cursor);
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    ~Stmt();

    Stmt &bindInt(int index, long long value);
    template <std::integral T> Stmt &bind(int index, T value) { return bindInt(index, static_cast<long long>(value)); }
    Stmt &bind(int index, std::string_view value);
    Stmt &bind(int index, const std::string &value) { return bind(index, std::string_view(value)); }
    Stmt &bind(int index, const char *value) { return bind(index, std::string_view(value)); }
    Stmt &bindNull(int index);
    Stmt &bindBlob(int index, std::string_view bytes);

    template <typename... Args> Stmt &bindAll(Args &&...args) {
        int i = 1;
        (bind(i++, std::forward<Args>(args)), ...);
        return *this;
    }

    // Clears the previous run and its bindings.
    void reset();
    // Steps once: true while a row is available.
    bool step();
    // Steps until done (for writes).
    void run();
    // A statement left after its last row keeps its read snapshot open; reset it when done.

    long long integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    friend class Db;
    std::unique_ptr<Cursor> cursor_;
    bool listed_ = false; // in its connection's list of statements to reset
};

class Db {
public:
    // An SQLite file, or a postgresql:// URI.
    explicit Db(const std::string &target);
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
    ~Db();

    void exec(const char *sql);
    // Statements are cached per connection; the returned one is reset and unbound.
    Stmt &prepare(std::string_view sql);
    // The id the last INSERT of this connection gave its row.
    long long lastInsertId();
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    Engine engine() const { return engine_; }
    bool inTransaction() const;
    // False once the connection to a database server is lost; such a connection is not reused.
    bool healthy() const;
    // The longest wait for any one answer of a database server (milliseconds, 0: no limit); a
    // connection that waited past it is given up.
    void setDeadline(int ms);
    int deadline() const { return deadlineMs_; }

    template <typename... Args> void run(std::string_view sql, Args &&...args) {
        prepare(sql).bindAll(std::forward<Args>(args)...).run();
    }
    template <typename... Args> std::optional<long long> queryInt(std::string_view sql, Args &&...args) {
        Stmt &s = prepare(sql).bindAll(std::forward<Args>(args)...);
        std::optional<long long> v;
        if (s.step())
            v = s.integer(0);
        s.reset();
        return v;
    }
    template <typename... Args> std::optional<std::string> queryText(std::string_view sql, Args &&...args) {
        Stmt &s = prepare(sql).bindAll(std::forward<Args>(args)...);
        std::optional<std::string> v;
        if (s.step())
            v = s.text(0);
        s.reset();
        return v;
    }

    // Ends every statement left mid-way, so no read snapshot outlives its request.
    void resetAll();

    // SQLite: stops checkpointing the journal after this connection's commits (another
    // connection does it, see WriteGroup) and counts the journal's frames instead.
    void watchJournal();
    // The frames in the journal after this connection's last commit (0 unless watched).
    int journalFrames() const;

    // The group whose writer connection this connection's write transactions run on (SQLite
    // connections of a Storage); none: each transaction commits on its own.
    void joinGroup(WriteGroup *group) { group_ = group; }
    WriteGroup *group() const { return group_; }

private:
    friend class Transaction;
    friend class WriteGroup;
    // Every statement goes to `redirect_` while a grouped write transaction runs on it.
    Db &target() { return redirect_ ? *redirect_ : *this; }
    const Db &target() const { return redirect_ ? *redirect_ : *this; }

    Engine engine_;
    std::unique_ptr<Connection> conn_;
    std::unordered_map<std::string, std::unique_ptr<Stmt>> cache_;
    std::vector<Stmt *> used_; // handed out since the last resetAll
    WriteGroup *group_ = nullptr;
    Db *redirect_ = nullptr;
    int deadlineMs_ = 0;
};

// The start-up steps (migrations, the demo seed) are no request: inside their transaction they
// wait as long as they need, for the database and for another server's start-up lock.
class StartupWaits {
public:
    explicit StartupWaits(Db &db);
    ~StartupWaits();
    StartupWaits(const StartupWaits &) = delete;
    StartupWaits &operator=(const StartupWaits &) = delete;

private:
    Db &db_;
    int deadline_;
};

// Group commit on SQLite: the write transactions of a process run one after another on one
// writer connection, each inside a savepoint of one outer transaction, and the outer one is
// committed (one flush of the journal for all of them) once no further write is waiting or
// the group is full. Each write's commit() returns only after the flush that holds it, so an
// answered write is on disk as before; a write that fails is rolled back to its savepoint alone.
//
// Given a second connection, the group also checkpoints the journal on a thread of its own once
// it holds `checkpointFrames` frames, beside the writes: SQLite's own checkpoint runs inside the
// commit that crosses its border, copying the journal into the file and flushing the file while
// every write waits (it halved the comment writes a second).
class WriteGroup {
public:
    // `writer` is the connection the group writes on; `maxWrites` ends a group under a
    // stream of writes that never pauses.
    explicit WriteGroup(std::unique_ptr<Db> writer, int maxWrites = 64, std::unique_ptr<Db> checkpointer = nullptr,
                        int checkpointFrames = 1000);
    ~WriteGroup();
    WriteGroup(const WriteGroup &) = delete;
    WriteGroup &operator=(const WriteGroup &) = delete;

    // Flushes so far, and writes waiting for their turn (for tests and figures).
    long long flushes() const;
    int waiting() const;
    // Checkpoints run by the group's own thread so far.
    long long checkpoints() const;

    // Runs `body` as one write of a group with `db` on the writer connection, and returns once
    // the flush that holds it is done; an exception of `body` undoes its write alone and is
    // thrown here. The queued bodies are run back to back by whichever of their threads finds
    // the writer connection free, so a group costs no hand-over from thread to thread.
    void run(Db &db, const std::function<void()> &body);

private:
    friend class Transaction;
    struct Queued {
        Db *db;
        const std::function<void()> *body;
        std::exception_ptr error;
        long long group = 0; // set once run
    };
    void combine(std::unique_lock<std::mutex> &lock);
    Db &begin();
    // The write's savepoint is released (kept) or rolled back; then the group goes on or is
    // flushed. Returns the group's number for awaitFlush; throws when the flush failed.
    long long end(bool keep);
    void awaitFlush(long long group);
    void flushLocked(std::unique_lock<std::mutex> &lock);
    void checkpointLoop();

    std::unique_ptr<Db> writer_;
    const int maxWrites_;
    mutable std::mutex mutex_;
    std::condition_variable turn_, flushed_;
    bool busy_ = false;                         // a write or a flush holds the writer connection
    bool open_ = false;                         // the outer transaction is open
    int waiting_ = 0;                           // writes queued for the writer connection
    int kept_ = 0;                              // writes kept in the open group
    long long group_ = 1;                       // the number of the open group
    long long done_ = 0;                        // groups flushed or failed, in order
    std::map<long long, std::string> failures_; // the recent groups whose flush failed, and why
    std::vector<Queued *> queue_;               // bodies waiting to be run
    std::condition_variable ran_;               // a queued body was run, or the writer came free

    std::unique_ptr<Db> checkpointer_;
    const int checkpointFrames_;
    std::condition_variable checkpoint_;     // the journal passed its border, or the group ends
    std::condition_variable checkpointIdle_; // no checkpoint runs on the group's thread
    bool checkpointDue_ = false;
    bool checkpointRunning_ = false;
    bool stopping_ = false;
    long long checkpoints_ = 0;
    std::thread checkpointThread_;
};

// A write transaction (see dialect::beginWrite). On SQLite it holds the file's write lock from
// its start, so two writers never deadlock on upgrade, and the writers of this process queue
// first (in their WriteGroup, or on a mutex for a connection outside one): SQLite's own busy
// wait sleeps in steps of up to 100 ms, which under a stream of votes turns into a long tail.
// Both are let go at commit, before the answer is built. On
// PostgreSQL writers run side by side in READ COMMITTED, each taking the row locks of what it
// reads before it writes (lockGame, lockUser); a lost race fails with a retryable DbError.
class Transaction {
public:
    explicit Transaction(Db &db);
    ~Transaction();
    void commit();

    // `body` as one write transaction: committed when it returns, undone when it throws (the
    // exception goes on). The form that lets the group run it on any of the group's threads.
    static void run(Db &db, const std::function<void()> &body);

private:
    std::unique_lock<std::mutex> writer_;
    Db &db_;
    WriteGroup *group_ = nullptr; // the group this write runs in, if any
    bool done_ = false;
};

// One read snapshot for the statements of an answer, so that an answer read in several
// statements never mixes the state before a write with the state after it (a position before a
// move with the record after it). Nothing when the caller is already inside a transaction.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Db &db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    Db &db_;
    bool own_;
};

// Row locks for the rest of the caller's write transaction, on PostgreSQL; SQLite's write lock
// already holds the whole file. A game is locked for update by what changes its position, its
// side to move or its end (the turn change, a give-up), and shared by what depends on them (a
// vote, a join), which then see its current state and cannot be overtaken by a turn change.
enum class RowLock { Share, Update };
void lockGame(Db &db, long long gameId, RowLock mode);
// Locks an account's row for what reads its balance or counts and then charges or numbers by
// them (plans, records, the login bonus, clears), so that two requests of one user take turns.
void lockUser(Db &db, long long userId);

} // namespace zs
