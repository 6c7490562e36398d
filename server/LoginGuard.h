#pragma once
// Limits on the account messages that an attacker would repeat: wrong passwords per name from
// one client address and per address, with a delay that grows with each further miss, new
// guest accounts per address, and password hashes per account. Kept in the database, so that
// every server process on it counts the same misses.
//
// The delay for a name is kept per address: misses from elsewhere never hold the owner's own
// right password back, so an attacker cannot lock an owner out by guessing.
#include "Db.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace zs {

class LoginGuard {
public:
    // Misses allowed before the delays start, and the longest delay.
    static constexpr int FREE_MISSES = 5;
    static constexpr int ADDRESS_FREE_MISSES = 20;
    static constexpr std::int64_t LONGEST_DELAY = 15 * 60;
    static constexpr std::int64_t GUEST_WINDOW = 10 * 60;
    // How long misses are remembered after the last one (or the end of its delay): slow
    // guessing, a few tries an hour, still adds up.
    static constexpr std::int64_t MISS_MEMORY = 24 * 3600;
    static constexpr std::int64_t HASH_WINDOW = 3600;

    void setGuestLimit(int perWindow) { guestsPerWindow_ = perWindow; }
    void setHashLimit(int perWindow) { hashesPerWindow_ = perWindow; }
    // Seconds before a login with this name from this address may be tried; 0: now.
    std::int64_t waitFor(Db &db, const std::string &name, const std::string &address, std::int64_t now);
    void missed(Db &db, const std::string &name, const std::string &address, std::int64_t now);
    void succeeded(Db &db, const std::string &name, const std::string &address);
    // Counts a new guest from the address; false when the address has made its share.
    bool guestAllowed(Db &db, const std::string &address, std::int64_t now);
    // Counts a password hash for the account (a change of its name and password); false when
    // it has had its share of the hour. Each hash takes 64 MiB and a tenth of a second.
    bool hashAllowed(Db &db, long long userId, std::int64_t now);

private:
    void forgetOld(Db &db, std::int64_t now);

    std::atomic<int> guestsPerWindow_{20};
    std::atomic<int> hashesPerWindow_{10};
    std::atomic<std::int64_t> lastSweep_{0};
};

} // namespace zs
