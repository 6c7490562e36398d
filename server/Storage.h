#pragma once
// The server's one database: an SQLite file opened in WAL mode, or a PostgreSQL database
// shared with other server processes; migrated at start, shared by the request threads
// through a pool of connections (one connection is never used by two threads at once).
#include "Db.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zs {

// How long the server waits for PostgreSQL, each bounded below the client's 9.5 s time-out. The
// URI may set libpq's connect_timeout and the server settings (`options=-c lock_timeout=…`,
// statement_timeout, idle_in_transaction_session_timeout); what it leaves out gets these.
struct StorageLimits {
    int connectSeconds = 3;
    int lockMs = 2000;               // a row another transaction holds (a frozen peer's)
    int statementMs = 2500;          // one statement, as the database counts it
    int idleInTransactionMs = 10000; // a transaction whose server stopped talking
    int answerMs = 3000;             // any answer, as this server counts it (a frozen database)
    int checkMs = 500;               // the answer to the check of a pooled connection
    // PostgreSQL connections of this process at most (the database's default is 100 for all
    // servers together); a request waits this long for one to come free.
    int poolSize = 24;
    int poolWaitMs = 3000;
};

class Storage {
public:
    explicit Storage(std::string path, StorageLimits limits = {});
    ~Storage();

    // The schema version this build migrates to.
    static int schemaVersion();
    // The schema version the database holds.
    static int storedVersion(Db &db);

    class Lease {
    public:
        Lease(Storage &owner, std::unique_ptr<Db> db) : owner_(owner), db_(std::move(db)) {}
        Lease(const Lease &) = delete;
        ~Lease();
        Db &operator*() { return *db_; }
        Db *operator->() { return db_.get(); }

    private:
        Storage &owner_;
        std::unique_ptr<Db> db_;
    };

    Lease acquire();
    const std::string &path() const { return path_; }
    Engine engine() const { return engine_; }
    // The group commit of an SQLite database; none on PostgreSQL, whose own log flushes the
    // commits of concurrent connections together.
    WriteGroup *writeGroup() { return group_.get(); }

private:
    std::unique_ptr<Db> open();
    void migrate(Db &db);
    void release(std::unique_ptr<Db> db);

    struct Idle {
        std::unique_ptr<Db> db;
        std::chrono::steady_clock::time_point since;
    };
    std::string path_;
    Engine engine_;
    StorageLimits limits_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int leased_ = 0;                               // PostgreSQL connections out on lease
    std::chrono::steady_clock::time_point lostAt_; // when a connection was last found cut
    std::chrono::steady_clock::time_point lostAt();
    std::vector<Idle> idle_;
    std::unique_ptr<WriteGroup> group_; // made after the migrations, destroyed before the connections
};

} // namespace zs
