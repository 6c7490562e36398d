#pragma once
// The account record and the figures that the login answers carry.
#include "Db.h"
#include "FormCodec.h"
#include "Rankings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zs {

// The guests' and the administrator's names are the protocol's (proto::user).
using proto::user::ADMIN_NAME;
using proto::user::GUEST_NAME;
inline constexpr long long START_RATE_POINT = 1500;

struct User {
    long long id = 0;
    std::string name;
    bool guest = false;
    long long ratePoint = 0, winCnt = 0, loseCnt = 0, mvpCnt = 0, voteCnt = 0, goodCnt = 0, coin = 0;
    long long planCount = 0, todayPlanCount = 0, standardCount = 0, standardClearCount = 0;
    long long bonusDay = -1, bonusStreak = 0, blockOpenDay = -1;
    long long todayPlanDay = -1; // the day that todayPlanCount counts
};

// The plans the user posted today: the stored count belongs to the day it was last written.
inline long long todayPlans(const User &u, std::int64_t today) {
    return u.todayPlanDay == today ? u.todayPlanCount : 0;
}

std::optional<User> loadUser(Db &db, long long id);
std::optional<User> findUserByName(Db &db, const std::string &name);

// Class 1 (S) to 6 (E), from the rate points.
int classOf(long long ratePoint);
bool hasBlocks(Db &db, long long userId);
// Blocks may be released once a day.
bool blockReleasable(const User &user, std::int64_t today);

// The user figures of the login answers; ranks and the number of accounts from the rankings.
void addUserFigures(Answer &answer, Db &db, const UserRanks &ranks, const User &user, std::int64_t today);

// Changes the balance and writes the line of the coin history, inside the caller's
// transaction.
void addCoins(Db &db, long long userId, long long delta, const std::string &reason, std::int64_t now);

// Name and password rules for registered accounts (the client checks the same before it
// sends): 3 to 20 characters each, no "%" in the name, no "&" in the password, and
// neither the administrator's name nor anything holding the guest name.
// The name as it is kept and compared: NFKC, so that full-width, half-width and composed
// forms are one name; none when it holds controls, zero-width or direction characters,
// characters that show nothing (Hangul fillers, the braille blank, variation selectors), or
// spaces at either end.
std::optional<std::string> canonicalName(const std::string &name);
// The account rules; `name` becomes its canonical form, to which the guest and admin rules
// apply.
bool acceptableAccount(std::string &name, const std::string &password);
// True when UTF-8 text would look empty: nothing but spaces, controls, format characters and
// characters that show nothing. Such a comment would be a blank line under a name.
bool blankToTheEye(std::string_view text);

} // namespace zs
