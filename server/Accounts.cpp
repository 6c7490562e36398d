// Account messages: guest login, login by name, account creation, automatic login,
// change of account and the release of comment blocks.
#include "Messages.h"
#include "Services.h"
#include "Sessions.h"
#include "Users.h"

#include <sodium.h>

#include <semaphore>

namespace zs {
namespace {

const char *const LC_LOGIN = proto::login::LOGIN_CODE_LOGIN;
const char *const LC_NEW = proto::login::LOGIN_CODE_NEW;
const char *const LC_MISS = proto::login::LOGIN_CODE_MISS;

inline constexpr long long BONUS_COINS = 10;
inline constexpr long long BONUS2_COINS = 50;
// Every seventh day of an unbroken run of daily logins pays the larger bonus.
inline constexpr long long BONUS2_STREAK = 7;

struct Bonus {
    bool granted = false;
    bool second = false;
};

// Inside the caller's transaction; grants at most one bonus a day.
Bonus grantLoginBonus(Db &db, const User &user, std::int64_t now) {
    const std::int64_t today = dayOf(now);
    if (user.bonusDay == today)
        return {};
    long long streak = user.bonusDay == today - 1 ? user.bonusStreak + 1 : 1;
    Bonus bonus{true, streak % BONUS2_STREAK == 0};
    db.run("UPDATE users SET bonus_day = ?, bonus_streak = ? WHERE id = ?", today, streak, user.id);
    addCoins(db, user.id, bonus.second ? BONUS2_COINS : BONUS_COINS,
             bonus.second ? "連続ログインボーナス" : "ログインボーナス", now);
    return bonus;
}

// Loads the user, and grants the day's bonus in its own transaction when it is due, so
// that a repeated automatic login stays a pure read.
Bonus bonusIfDue(Db &db, long long userId, std::int64_t now) {
    auto user = loadUser(db, userId);
    if (!user)
        throw ProtocolError(ERROR_SESSION, "the session's account is gone");
    if (user->bonusDay == dayOf(now))
        return {};
    Transaction tx(db);
    lockUser(db, userId); // one bonus a day, though two logins come at once
    user = loadUser(db, userId);
    Bonus bonus = grantLoginBonus(db, *user, now);
    tx.commit();
    return bonus;
}

Answer loginAnswer(Call &call, long long userId, const std::string &key, const char *lc, Bonus bonus) {
    Db &db = call.db();
    auto user = loadUser(db, userId);
    if (!user)
        throw ProtocolError(ERROR_SERVER, "account vanished");
    Answer a;
    a.set(proto::login::LOGIN_CODE, lc);
    addUserFigures(a, db, call.services().rankings.ranks(db, userId), *user, call.today());
    a.set(proto::login::KEY, key);
    a.set(proto::login::BONUS, bonus.granted ? "1" : "0");
    a.set(proto::login::BONUS_SECOND, bonus.second ? "1" : "0");
    return a;
}

// Each hash or check takes crypto_pwhash_MEMLIMIT_INTERACTIVE (64 MiB) for about a tenth
// of a second; a few at a time keep a burst of logins from exhausting memory. A login that
// finds no slot free is refused at once rather than hold a worker thread while it waits, so
// that a burst of logins never stalls the other messages. New passwords (a new account, a
// change of account) may hold one of the slots at most, so that the other is always there
// for logins: a loop of changes cannot keep owners out.
std::counting_semaphore<> hashSlots(2);
std::counting_semaphore<> newPasswordSlots(1);

enum class Hashing { Login, NewPassword };

class HashSlot {
public:
    explicit HashSlot(Hashing kind) : newPassword_(kind == Hashing::NewPassword) {
        if (newPassword_ && !newPasswordSlots.try_acquire())
            throw ProtocolError(ERROR_REFUSED, "logins are busy: try again in a moment");
        if (!hashSlots.try_acquire()) {
            if (newPassword_)
                newPasswordSlots.release();
            throw ProtocolError(ERROR_REFUSED, "logins are busy: try again in a moment");
        }
    }
    ~HashSlot() {
        hashSlots.release();
        if (newPassword_)
            newPasswordSlots.release();
    }
    HashSlot(const HashSlot &) = delete;
    HashSlot &operator=(const HashSlot &) = delete;

private:
    bool newPassword_;
};

void refuseWhileDelayed(Call &call, const std::string &name) {
    if (std::int64_t wait = call.services().logins.waitFor(call.db(), name, call.address(), call.now()))
        throw ProtocolError(ERROR_REFUSED, "too many wrong passwords: try again in " + std::to_string(wait) + " s");
}

void refuseTooManyAccounts(Call &call) {
    if (!call.services().logins.guestAllowed(call.db(), call.address(), call.now()))
        throw ProtocolError(ERROR_REFUSED, "too many new accounts from this address: try again later");
}

std::string hashPassword(const std::string &password) {
    char out[crypto_pwhash_STRBYTES];
    HashSlot slot(Hashing::NewPassword);
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ProtocolError(ERROR_SERVER, "password hashing ran out of memory");
    return out;
}

bool passwordMatches(Db &db, long long userId, const std::string &password) {
    auto hash = db.queryText("SELECT password_hash FROM users WHERE id = ? AND password_hash IS NOT NULL", userId);
    if (!hash)
        return false;
    HashSlot slot(Hashing::Login);
    return crypto_pwhash_str_verify(hash->c_str(), password.data(), password.size()) == 0;
}

Answer guestLogin(Call &call) {
    Db &db = call.db();
    refuseTooManyAccounts(call);
    Transaction tx(db);
    // The name carries the id the row is given, so it is set once the row has one. The interim
    // name is the transaction's own (no registered name holds the guest name), so that new
    // guests on other connections never wait for it or collide on it.
    unsigned char nonce[12];
    randombytes_buf(nonce, sizeof nonce);
    std::string interim = std::string(GUEST_NAME) + "#";
    for (unsigned char b : nonce)
        interim += "0123456789abcdef"[b >> 4], interim += "0123456789abcdef"[b & 15];
    db.run("INSERT INTO users(name, is_guest, rate_point, created_at) VALUES (?, 1, ?, ?)", interim, START_RATE_POINT,
           call.now());
    long long id = db.lastInsertId();
    db.run("UPDATE users SET name = ? WHERE id = ?", std::string(GUEST_NAME) + std::to_string(id), id);
    std::string key = newSession(db, id, call.now());
    Bonus bonus = grantLoginBonus(db, *loadUser(db, id), call.now());
    tx.commit();
    call.setLoggedUser(id);
    return loginAnswer(call, id, key, LC_NEW, bonus);
}

Answer autoLogin(Call &call) {
    long long id = call.user();
    Bonus bonus = bonusIfDue(call.db(), id, call.now());
    return loginAnswer(call, id, call.sessionKey(), LC_LOGIN, bonus);
}

Answer newLogin(Call &call) {
    Db &db = call.db();
    std::string name = call.textField(proto::form::NAME);
    std::string password = call.textField(proto::form::PASSWORD);
    Answer miss;
    miss.set(proto::login::LOGIN_CODE, LC_MISS);
    if (!acceptableAccount(name, password))
        return miss;
    refuseWhileDelayed(call, name);
    auto user = findUserByName(db, name);
    if (!user) {
        Answer a;
        a.set(proto::login::LOGIN_CODE, LC_NEW);
        return a;
    }
    if (user->guest || !passwordMatches(db, user->id, password)) {
        call.services().logins.missed(call.db(), name, call.address(), call.now());
        return miss;
    }
    call.services().logins.succeeded(call.db(), name, call.address());
    Transaction tx(db);
    lockUser(db, user->id);
    std::string key = newSession(db, user->id, call.now());
    Bonus bonus = grantLoginBonus(db, *loadUser(db, user->id), call.now());
    tx.commit();
    call.setLoggedUser(user->id);
    return loginAnswer(call, user->id, key, LC_LOGIN, bonus);
}

Answer yesLogin(Call &call) {
    Db &db = call.db();
    std::string name = call.textField(proto::form::NAME);
    std::string password = call.textField(proto::form::PASSWORD);
    Answer refused;
    if (!acceptableAccount(name, password))
        return refused.set(proto::login::LOGIN_CODE, LC_MISS);
    if (findUserByName(db, name))
        return refused.set(proto::login::LOGIN_CODE, LC_LOGIN);
    refuseTooManyAccounts(call);
    std::string hash = hashPassword(password);
    Transaction tx(db);
    if (findUserByName(db, name))
        return refused.set(proto::login::LOGIN_CODE, LC_LOGIN);
    db.run("INSERT INTO users(name, password_hash, is_guest, rate_point, created_at) VALUES (?, ?, 0, ?, ?)", name,
           hash, START_RATE_POINT, call.now());
    long long id = db.lastInsertId();
    std::string key = newSession(db, id, call.now());
    Bonus bonus = grantLoginBonus(db, *loadUser(db, id), call.now());
    tx.commit();
    call.setLoggedUser(id);
    return loginAnswer(call, id, key, LC_NEW, bonus);
}

Answer changeAcount(Call &call) {
    Db &db = call.db();
    long long id = call.user();
    std::string name = call.textField(proto::form::NAME);
    std::string password = call.textField(proto::form::PASSWORD);
    Answer taken;
    taken.set(proto::login::NAME_TAKEN, "1");
    if (!acceptableAccount(name, password))
        return taken;
    auto other = findUserByName(db, name);
    if (other && other->id != id)
        return taken;
    if (!call.services().logins.hashAllowed(db, id, call.now()))
        throw ProtocolError(ERROR_REFUSED, "too many changes of account: try again later");
    std::string hash = hashPassword(password);
    Transaction tx(db);
    other = findUserByName(db, name);
    if (other && other->id != id)
        return taken;
    db.run("UPDATE users SET name = ?, password_hash = ?, is_guest = 0 WHERE id = ?", name, hash, id);
    // A new password ends the account's other sessions; this device stays logged in.
    endOtherSessions(db, id, call.sessionKey());
    tx.commit();
    Answer a = loginAnswer(call, id, call.sessionKey(), LC_LOGIN, Bonus{});
    a.set(proto::login::NAME_TAKEN, "0");
    return a;
}

Answer blockOpen(Call &call) {
    Db &db = call.db();
    long long id = call.user();
    Transaction tx(db);
    lockUser(db, id);
    auto user = loadUser(db, id);
    if (!user)
        throw ProtocolError(ERROR_SESSION, "the session's account is gone");
    if (!blockReleasable(*user, call.today()))
        throw ProtocolError(ERROR_REFUSED, "blocks were already released today");
    db.run("DELETE FROM comment_blocks WHERE user_id = ?", id);
    db.run("UPDATE users SET block_open_day = ? WHERE id = ?", call.today(), id);
    tx.commit();
    Answer a;
    a.set(proto::login::RESULT, "1");
    a.set(proto::login::BLOCKED, "0");
    a.set(proto::login::BLOCK_RELEASABLE, "0");
    return a;
}

// Ends the session of the key it carries. It asks for no valid session, so that a key that
// has expired meanwhile is no error: the client has already forgotten it.
Answer logout(Call &call) {
    if (call.has(proto::form::SESSION_KEY))
        endSession(call.db(), call.sessionKey());
    return Answer{};
}

} // namespace

void addAccountMessages(Routes &routes) {
    routes.add(proto::path::GUEST_LOGIN, guestLogin);
    routes.add(proto::path::AUTO_LOGIN, autoLogin);
    routes.add(proto::path::NEW_LOGIN, newLogin);
    routes.add(proto::path::YES_LOGIN, yesLogin);
    routes.add(proto::path::CHANGE_ACOUNT, changeAcount);
    routes.add(proto::path::BLOCK_OPEN, blockOpen);
    routes.add(proto::path::LOGOUT, logout);
}

} // namespace zs
