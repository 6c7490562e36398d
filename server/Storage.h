#pragma once
// The server's one database: an SQLite file opened in WAL mode, or a PostgreSQL database
// shared with other server processes; migrated at start, shared by the request threads
// through a pool of connections (one connection is never used by two threads at once).
#include "Db.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zs {

class Storage {
public:
    explicit Storage(std::string path);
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

    std::string path_;
    Engine engine_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Db>> idle_;
    std::unique_ptr<WriteGroup> group_; // made after the migrations, destroyed before the connections
};

} // namespace zs
