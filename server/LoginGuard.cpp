#include "LoginGuard.h"

#include <algorithm>
#include <optional>

namespace zs {
namespace {

// The table's two kinds: the misses for a name, counted per address (subject "address name"),
// and per address, which also holds the accounts' password hashes under subjects
// "account <id>" (an address holds no space, so the two never meet).
enum Kind { BY_NAME_AT_ADDRESS = 1, BY_ADDRESS = 2, HASHES_BY_USER = 2 };

std::string nameAt(const std::string &name, const std::string &address) {
    return address + " " + name;
}

// The guard's counters change inside the caller's transaction, or in one of their own.
class Writing {
public:
    explicit Writing(Db &db) {
        if (!db.inTransaction())
            tx_.emplace(db);
    }
    void commit() {
        if (tx_)
            tx_->commit();
    }

private:
    std::optional<Transaction> tx_;
};

struct Counter {
    long long count = 0;
    std::int64_t until = 0;
};

// The row is made first and locked by a write, so that two servers counting one subject at
// once count one after the other.
Counter lockCounter(Db &db, Kind kind, const std::string &subject) {
    db.run("INSERT OR IGNORE INTO login_misses(kind, subject, count, until_at) VALUES (?, ?, 0, 0)",
           static_cast<int>(kind), subject);
    db.run("UPDATE login_misses SET count = count WHERE kind = ? AND subject = ?", static_cast<int>(kind), subject);
    Stmt &s = db.prepare("SELECT count, until_at FROM login_misses WHERE kind = ? AND subject = ?");
    s.bind(1, static_cast<int>(kind)).bind(2, subject);
    Counter c;
    if (s.step()) {
        c.count = s.integer(0);
        c.until = s.integer(1);
    }
    s.reset();
    return c;
}

void storeCounter(Db &db, Kind kind, const std::string &subject, const Counter &c) {
    db.run("UPDATE login_misses SET count = ?, until_at = ? WHERE kind = ? AND subject = ?", c.count, c.until,
           static_cast<int>(kind), subject);
}

void miss(Db &db, Kind kind, const std::string &subject, std::int64_t now, int freeMisses) {
    Counter c = lockCounter(db, kind, subject);
    ++c.count;
    if (c.count >= freeMisses) {
        // 1, 2, 4 … seconds from the last free miss on.
        const long long doublings = std::min<long long>(c.count - freeMisses, 20);
        c.until = now + std::min<std::int64_t>(std::int64_t{1} << doublings, LoginGuard::LONGEST_DELAY);
    } else {
        // No delay yet; the time of the miss, from which it is remembered.
        c.until = now;
    }
    storeCounter(db, kind, subject, c);
}

} // namespace

void LoginGuard::forgetOld(Db &db, std::int64_t now) {
    // Entries whose delay ran out long ago are dropped, so a spray of names cannot grow the
    // tables without bound.
    if (std::int64_t last = lastSweep_.load(); now - last < 60 || !lastSweep_.compare_exchange_strong(last, now))
        return;
    db.run("DELETE FROM login_misses WHERE until_at + ? < ?", MISS_MEMORY, now);
    db.run("DELETE FROM login_guests WHERE window_start + ? < ?", GUEST_WINDOW, now);
}

std::int64_t LoginGuard::waitFor(Db &db, const std::string &name, const std::string &address, std::int64_t now) {
    const std::int64_t until =
        db.queryInt("SELECT COALESCE(MAX(until_at), 0) FROM login_misses WHERE (kind = ? AND "
                    "subject = ?) OR (kind = ? AND subject = ?)",
                    static_cast<int>(BY_NAME_AT_ADDRESS), nameAt(name, address), static_cast<int>(BY_ADDRESS), address)
            .value_or(0);
    return std::max<std::int64_t>(0, until - now);
}

void LoginGuard::missed(Db &db, const std::string &name, const std::string &address, std::int64_t now) {
    Writing w(db);
    forgetOld(db, now);
    miss(db, BY_NAME_AT_ADDRESS, nameAt(name, address), now, FREE_MISSES);
    // An address tries many names, some of them its users' own: its delays come later.
    miss(db, BY_ADDRESS, address, now, ADDRESS_FREE_MISSES);
    w.commit();
}

void LoginGuard::succeeded(Db &db, const std::string &name, const std::string &address) {
    db.run("DELETE FROM login_misses WHERE kind = ? AND subject = ?", static_cast<int>(BY_NAME_AT_ADDRESS),
           nameAt(name, address));
}

bool LoginGuard::hashAllowed(Db &db, long long userId, std::int64_t now) {
    Writing w(db);
    forgetOld(db, now);
    const std::string subject = "account " + std::to_string(userId);
    Counter c = lockCounter(db, HASHES_BY_USER, subject);
    if (now >= c.until) {
        c.count = 0;
        c.until = now + HASH_WINDOW;
    }
    if (c.count >= hashesPerWindow_.load())
        return false;
    ++c.count;
    storeCounter(db, HASHES_BY_USER, subject, c);
    w.commit();
    return true;
}

bool LoginGuard::guestAllowed(Db &db, const std::string &address, std::int64_t now) {
    Writing w(db);
    forgetOld(db, now);
    // As for the misses: the address's row is made and locked before it is read.
    db.run("INSERT OR IGNORE INTO login_guests(address, window_start, count) VALUES (?, 0, 0)", address);
    db.run("UPDATE login_guests SET count = count WHERE address = ?", address);
    Stmt &s = db.prepare("SELECT window_start, count FROM login_guests WHERE address = ?");
    s.bind(1, address);
    std::int64_t windowStart = 0;
    long long count = 0;
    if (s.step()) {
        windowStart = s.integer(0);
        count = s.integer(1);
    }
    s.reset();
    if (now - windowStart >= GUEST_WINDOW) {
        windowStart = now;
        count = 0;
    }
    if (count >= guestsPerWindow_.load())
        return false;
    db.run("INSERT INTO login_guests(address, window_start, count) VALUES (?, ?, ?) ON CONFLICT (address) DO UPDATE "
           "SET window_start = excluded.window_start, count = excluded.count",
           address, windowStart, count + 1);
    w.commit();
    return true;
}

} // namespace zs
