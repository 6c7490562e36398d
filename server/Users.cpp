#include "Users.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace zs {
namespace {

const char *const kUserColumns =
    "SELECT id, name, is_guest, rate_point, win_cnt, lose_cnt, mvp_cnt, vote_cnt, good_cnt, coin, plan_count, "
    "today_plan_count, standard_count, standard_clear_count, bonus_day, bonus_streak, block_open_day, today_plan_day "
    "FROM users ";

std::optional<User> readUser(Stmt &s) {
    if (!s.step()) {
        s.reset();
        return std::nullopt;
    }
    User u;
    u.id = s.integer(0);
    u.name = s.text(1);
    u.guest = s.integer(2) != 0;
    u.ratePoint = s.integer(3);
    u.winCnt = s.integer(4);
    u.loseCnt = s.integer(5);
    u.mvpCnt = s.integer(6);
    u.voteCnt = s.integer(7);
    u.goodCnt = s.integer(8);
    u.coin = s.integer(9);
    u.planCount = s.integer(10);
    u.todayPlanCount = s.integer(11);
    u.standardCount = s.integer(12);
    u.standardClearCount = s.integer(13);
    u.bonusDay = s.integer(14);
    u.bonusStreak = s.integer(15);
    u.blockOpenDay = s.integer(16);
    u.todayPlanDay = s.integer(17);
    s.reset();
    return u;
}

} // namespace

std::optional<User> loadUser(Db &db, long long id) {
    return readUser(db.prepare(std::string(kUserColumns) + "WHERE id = ?").bind(1, id));
}

std::optional<User> findUserByName(Db &db, const std::string &name) {
    return readUser(db.prepare(std::string(kUserColumns) + "WHERE name = ?").bind(1, name));
}

int classOf(long long ratePoint) {
    if (ratePoint >= 1900)
        return 1;
    if (ratePoint >= 1750)
        return 2;
    if (ratePoint >= 1650)
        return 3;
    if (ratePoint >= 1580)
        return 4;
    if (ratePoint >= 1520)
        return 5;
    return 6;
}

bool hasBlocks(Db &db, long long userId) {
    return db.queryInt("SELECT EXISTS(SELECT 1 FROM comment_blocks WHERE user_id = ?)", userId).value_or(0) != 0;
}

bool blockReleasable(const User &user, std::int64_t today) {
    return user.blockOpenDay != today;
}

void addUserFigures(Answer &a, Db &db, const UserRanks &ranks, const User &u, std::int64_t today) {
    a.setText(proto::user::NAME, u.name);
    a.set(proto::user::USER_ID, u.id);
    a.set(proto::user::RATE_POINT, u.ratePoint);
    a.set(proto::user::WIN_COUNT, u.winCnt);
    a.set(proto::user::LOSE_COUNT, u.loseCnt);
    a.set(proto::user::MVP_COUNT, u.mvpCnt);
    a.set(proto::user::CLASS, classOf(u.ratePoint));
    a.set(proto::user::ALL_USERS, ranks.count);
    a.set(proto::user::VOTE_COUNT, u.voteCnt);
    a.set(proto::user::GOOD_COUNT, u.goodCnt);
    a.set(proto::login::BLOCKED, hasBlocks(db, u.id) ? "1" : "0");
    a.set(proto::login::BLOCK_RELEASABLE, blockReleasable(u, today) ? "1" : "0");
    a.set(proto::user::RATE_RANK, ranks.rate);
    a.set(proto::user::WIN_RANK, ranks.win);
    a.set(proto::user::COIN, u.coin);
    a.set(proto::user::PLAN_COUNT, u.planCount);
    a.set(proto::user::TODAY_PLAN_COUNT, todayPlans(u, today));
    a.set(proto::user::STANDARD_CLEAR_COUNT, u.standardClearCount);
    a.set(proto::user::STANDARD_COUNT, u.standardCount);
}

void addCoins(Db &db, long long userId, long long delta, const std::string &reason, std::int64_t now) {
    db.run("UPDATE users SET coin = coin + ? WHERE id = ?", delta, userId);
    long long balance = db.queryInt("SELECT coin FROM users WHERE id = ?", userId).value_or(0);
    db.run("INSERT INTO coin_history(user_id, at, delta, balance, reason) VALUES (?, ?, ?, ?, ?)", userId, now, delta,
           balance, reason);
}

namespace {

// Characters that show nothing, though they are neither controls nor format characters:
// the Hangul fillers, the braille blank, variation selectors, the grapheme joiner and the
// other default-ignorable code points.
bool showsNothing(UChar32 c) {
    return c == 0x2800 || c == 0x3164 || c == 0xFFA0 || c == 0x115F || c == 0x1160 ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

} // namespace

bool blankToTheEye(std::string_view text) {
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        const int8_t type = u_charType(c);
        if (!(u_isUWhiteSpace(c) || type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || showsNothing(c)))
            return false;
    }
    return true;
}

std::optional<std::string> canonicalName(const std::string &name) {
    if (!isValidUtf8(name))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString text = nfkc->normalize(icu::UnicodeString::fromUTF8(name), status);
    if (U_FAILURE(status) || text.isEmpty())
        return std::nullopt;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const int8_t type = u_charType(c);
        // Controls, format characters (zero-width spaces and joiners, direction marks and
        // overrides), line and paragraph separators, and unassigned or private code points.
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR ||
            type == U_PARAGRAPH_SEPARATOR || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR ||
            type == U_SURROGATE || showsNothing(c))
            return std::nullopt;
    }
    if (u_isUWhiteSpace(text.char32At(0)) || u_isUWhiteSpace(text.char32At(text.moveIndex32(text.length(), -1))))
        return std::nullopt;
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool acceptableAccount(std::string &name, const std::string &password) {
    const auto canonical = canonicalName(name);
    if (!canonical || !isValidUtf8(password))
        return false;
    name = *canonical;
    std::size_t n = utf8Length(name), p = utf8Length(password);
    if (n < 3 || n > 20 || p < 3 || p > 20)
        return false;
    if (name.find('%') != std::string::npos || password.find('&') != std::string::npos)
        return false;
    if (name.find(GUEST_NAME) != std::string::npos || name == ADMIN_NAME)
        return false;
    return true;
}

} // namespace zs
