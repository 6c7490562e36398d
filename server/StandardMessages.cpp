// The standard messages: categories, lists, detail, clear and description of the built-in
// standards, and the comments on their moves with goods, soft deletes and blocks.
#include "Messages.h"
#include "Services.h"
#include "Standards.h"
#include "Users.h"

#include "position/ShogiConst.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace zs {
namespace {

constexpr long long MAX_STANDARD_ID = 999999999;
constexpr long long MAX_COMMENT_ID = 1LL << 53;
constexpr long long MAX_PAGE = 1000000;
// Code points of a comment; the client's pop-up takes less, this only bounds what is stored.
constexpr std::size_t MAX_STANDARD_COMMENT = 200;
const char *const ALL_COMMENTS_TITLE = "定跡コメント一覧";
const char *const CATEGORY_ROOT_TITLE = "定跡一覧";
const char *const START_POSITION = "開始局面";

const StandardCatalogue &catalogue(Call &call) {
    if (!call.services().standards)
        throw ProtocolError(ERROR_SERVER, "no standards loaded");
    return *call.services().standards;
}

long long pageCount(std::size_t items, int perPage) {
    return std::max<long long>(1, (static_cast<long long>(items) + perPage - 1) / perPage);
}

const Standard &standardOf(Call &call, long long id) {
    const Standard *s = catalogue(call).standard(id);
    if (!s)
        throw ProtocolError(ERROR_REFUSED, "no such standard");
    return *s;
}

int clearCodeOf(Db &db, long long userId, long long standardId) {
    return static_cast<int>(
        db.queryInt("SELECT clear_code FROM standard_clears WHERE user_id = ? AND standard_id = ?", userId, standardId)
            .value_or(proto::clear::NONE));
}

// Comments a user is shown: not deleted, and not by a writer the user has blocked.
const char *const VISIBLE = "deleted = 0 AND user_id NOT IN (SELECT blocked_user_id FROM comment_blocks WHERE "
                            "user_id = ?)";

// The comments a user is shown on one standard (0: on all of them): the count the triggers keep,
// less the comments of the writers the user blocked, counted from their own index, rather than
// every comment on every page.
long long visibleCommentCount(Db &db, long long userId, long long standardId) {
    long long n = db.queryInt("SELECT n FROM standard_comment_counts WHERE standard_id = ?", standardId).value_or(0);
    // Two statements, not one with "(? = 0 OR standard_id = ?)": PostgreSQL's plan for that
    // prepared form read every comment of the blocked writers from the table.
    if (hasBlocks(db, userId))
        n -= standardId == 0
                 ? db.queryInt("SELECT COUNT(*) FROM comment_blocks b JOIN standard_comments c ON c.user_id = "
                               "b.blocked_user_id WHERE b.user_id = ? AND c.deleted = 0",
                               userId)
                       .value_or(0)
                 : db.queryInt("SELECT COUNT(*) FROM comment_blocks b JOIN standard_comments c ON c.user_id = "
                               "b.blocked_user_id WHERE b.user_id = ? AND c.standard_id = ? AND c.deleted = 0",
                               userId, standardId)
                       .value_or(0);
    return n;
}

// The move that led to position `progress` of a standard: its code and its notation.
std::pair<std::string, std::string> moveAt(const Standard &s, long long progress) {
    if (progress <= 0 || static_cast<std::size_t>(progress) > s.moves.size())
        return {ShogiConst::XYXYN_FINISH, START_POSITION};
    const StandardMove &m = s.moves[static_cast<std::size_t>(progress) - 1];
    return {m.code, m.notation};
}

// Entries 0 (the start) to n of a line, as the detail and the description carry them. The
// move count n + 1 goes out as maxProgress: the screens show the entries below it, so they
// reach the last position.
template <typename Extra> void addEntries(Answer &a, const Standard &s, Extra extra) {
    a.set(proto::standard::MAX_PROGRESS, static_cast<long long>(s.moves.size()) + 1);
    for (std::size_t k = 0; k <= s.moves.size(); ++k) {
        const std::string n = std::to_string(k);
        const auto [code, notation] = moveAt(s, static_cast<long long>(k));
        a.set(proto::standard::PROGRESS + n, static_cast<long long>(k));
        a.set(proto::standard::CSV + n, s.csvAt(k));
        a.set(proto::standard::HAND_CODE + n, code);
        a.setText(proto::standard::HAND_STR + n, notation);
        extra(n, k);
    }
}

std::string japanDate(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds + 9 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M", &tm);
    return buf;
}

// A comment as stored: control characters other than line breaks removed, no blank ends.
std::string cleanComment(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F)
            continue;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        out += text[i];
    }
    const auto first = out.find_first_not_of(" \n");
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(" \n") - first + 1);
}

Answer category(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_CATEGORY_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long page = call.intField(proto::form::PAGE, 1, MAX_PAGE);
    call.user();
    const StandardCatalogue &cat = catalogue(call);
    std::string parentTitle = CATEGORY_ROOT_TITLE;
    if (id != 0) {
        const StandardCategory *c = cat.category(id);
        if (!c)
            throw ProtocolError(ERROR_REFUSED, "no such category");
        parentTitle = c->title;
    }
    const auto children = cat.children(id);
    Answer a;
    a.set(proto::standard::CATEGORY_ID, id);
    a.set(proto::standard::PAGE, page);
    a.set(proto::standard::PAGES, pageCount(children.size(), proto::standard::PER_PAGE_CATEGORY));
    a.setText(proto::standard::PARENT_TITLE, parentTitle);
    for (int i = 1; i <= proto::standard::PER_PAGE_CATEGORY; ++i) {
        const std::size_t at = static_cast<std::size_t>((page - 1) * proto::standard::PER_PAGE_CATEGORY + i - 1);
        if (at >= children.size())
            break;
        a.set(proto::standard::ID + std::to_string(i), children[at]->id);
        a.setText(proto::standard::TITLE + std::to_string(i), children[at]->title);
    }
    return a;
}

Answer standardList(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_CATEGORY_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long page = call.intField(proto::form::PAGE, 1, MAX_PAGE);
    const long long userId = call.user();
    const StandardCatalogue &cat = catalogue(call);
    if (id != 0 && !cat.category(id))
        throw ProtocolError(ERROR_REFUSED, "no such category");
    const auto standards = cat.list(id);
    std::map<long long, int> clears;
    Stmt &s = call.db().prepare("SELECT standard_id, clear_code FROM standard_clears WHERE user_id = ?");
    s.bind(1, userId);
    while (s.step())
        clears[s.integer(0)] = static_cast<int>(s.integer(1));
    s.reset();
    Answer a;
    a.set(proto::standard::CATEGORY_ID, id);
    a.set(proto::standard::PAGE, page);
    a.set(proto::standard::PAGES, pageCount(standards.size(), proto::standard::PER_PAGE_LIST));
    for (int i = 1; i <= proto::standard::PER_PAGE_LIST; ++i) {
        const std::size_t at = static_cast<std::size_t>((page - 1) * proto::standard::PER_PAGE_LIST + i - 1);
        if (at >= standards.size())
            break;
        const Standard &st = *standards[at];
        const std::string n = std::to_string(i);
        auto clear = clears.find(st.id);
        a.set(proto::standard::ID + n, st.id);
        a.setText(proto::standard::TITLE + n, st.title);
        a.setText(proto::standard::CLEAR_CODE + n,
                  std::to_string(clear == clears.end() ? proto::clear::NONE : clear->second));
    }
    return a;
}

Answer standardDetail(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 1, MAX_STANDARD_ID);
    const long long userId = call.user();
    const Standard &s = standardOf(call, id);
    Db &db = call.db();
    {
        // The first opening of a standard counts into the user's figures.
        Transaction tx(db);
        db.run("INSERT OR IGNORE INTO standard_views(user_id, standard_id, first_at) VALUES (?, ?, ?)", userId, id,
               call.now());
        if (db.changes() == 1)
            db.run("UPDATE users SET standard_count = standard_count + 1 WHERE id = ?", userId);
        tx.commit();
    }
    Answer a;
    a.set(proto::standard::ID, id);
    a.set(proto::standard::ANSWER_CSV, s.answerCsv());
    a.setText(proto::standard::DESCRIPTION, s.description);
    a.setText(proto::standard::TITLE, s.title);
    a.set(proto::standard::CSV, s.startCsv);
    a.set(proto::standard::COMMENT_COUNT, visibleCommentCount(db, userId, id));
    a.set(proto::standard::CLEAR_CODE, clearCodeOf(db, userId, id));
    addEntries(a, s, [](const std::string &, std::size_t) {});
    return a;
}

Answer standardClear(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 1, MAX_STANDARD_ID);
    const long long misses = call.intField(proto::form::MISS_COUNT, 0, 2);
    const long long userId = call.user();
    standardOf(call, id);
    const int code = misses == 0 ? proto::clear::PERFECT : proto::clear::NORMAL;
    Db &db = call.db();
    Transaction tx(db);
    auto before =
        db.queryInt("SELECT clear_code FROM standard_clears WHERE user_id = ? AND standard_id = ?", userId, id);
    if (!before) {
        db.run("INSERT INTO standard_clears(user_id, standard_id, clear_code, miss_count, cleared_at) "
               "VALUES (?, ?, ?, ?, ?)",
               userId, id, code, misses, call.now());
        db.run("UPDATE users SET standard_clear_count = standard_clear_count + 1 WHERE id = ?", userId);
    } else if (code == proto::clear::PERFECT && *before != proto::clear::PERFECT) {
        // The better clear is kept: a clear with misses never undoes a perfect one.
        db.run("UPDATE standard_clears SET clear_code = ?, miss_count = ?, cleared_at = ? "
               "WHERE user_id = ? AND standard_id = ?",
               code, misses, call.now(), userId, id);
    }
    tx.commit();
    return Answer();
}

Answer standardDescription(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 1, MAX_STANDARD_ID);
    call.user();
    const Standard &s = standardOf(call, id);
    Answer a;
    a.set(proto::standard::ID, id);
    a.setText(proto::standard::TITLE, s.title);
    addEntries(a, s, [&](const std::string &n, std::size_t k) {
        a.setText(proto::standard::DESCRIPTION + n, k == 0 ? s.description : s.moves[k - 1].explanation);
    });
    return a;
}

struct StoredComment {
    long long id = 0, standardId = 0, userId = 0, progress = 0;
    bool deleted = false;
};

std::optional<StoredComment> loadComment(Db &db, long long id) {
    Stmt &s = db.prepare("SELECT id, standard_id, user_id, progress, deleted FROM standard_comments WHERE id = ?");
    s.bind(1, id);
    std::optional<StoredComment> c;
    if (s.step())
        c = StoredComment{s.integer(0), s.integer(1), s.integer(2), s.integer(3), s.integer(4) != 0};
    s.reset();
    return c;
}

// The comment a good, delete or block names. A standard id of 0 stands for the list of all
// standards, where a comment is named by its id alone; any other id must be the comment's.
StoredComment namedComment(Call &call, long long standardId) {
    const long long commentId = call.intField(proto::form::STANDARD_COMMENT_ID, 1, MAX_COMMENT_ID);
    auto c = loadComment(call.db(), commentId);
    if (!c || c->deleted || (standardId != 0 && c->standardId != standardId))
        throw ProtocolError(ERROR_REFUSED, "no such comment");
    return *c;
}

// A comment written in the list of all standards carries standard id 0: it is an answer
// (">>12 ...") and is filed with the standard of the comment it answers.
long long standardOfAnswer(Db &db, const std::string &text) {
    if (text.rfind(">>", 0) != 0)
        return 0;
    std::size_t end = 2;
    while (end < text.size() && end < 20 && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == 2)
        return 0;
    auto answered = loadComment(db, std::stoll(text.substr(2, end - 2)));
    return answered ? answered->standardId : 0;
}

Answer comment(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long progress = call.intField(proto::form::PROGRESS, 0, MAX_PAGE);
    const std::string text = cleanComment(call.textField(proto::form::COMMENT));
    const long long userId = call.user();
    if (text.empty() || blankToTheEye(text))
        throw ProtocolError(ERROR_REFUSED, "empty comment");
    if (utf8Length(text) > MAX_STANDARD_COMMENT)
        throw ProtocolError(ERROR_REFUSED, "comment too long");
    Db &db = call.db();
    const long long filed = id != 0 ? id : standardOfAnswer(db, text);
    const Standard *s = catalogue(call).standard(filed);
    if (!s)
        throw ProtocolError(ERROR_REFUSED, id != 0 ? "no such standard" : "a comment here must answer a comment");
    if (static_cast<std::size_t>(progress) > s->moves.size())
        throw ProtocolError(ERROR_REFUSED, "no such move");
    Transaction tx(db);
    db.run("INSERT INTO standard_comments(standard_id, user_id, progress, comment, created_at) VALUES (?, ?, ?, ?, ?)",
           filed, userId, progress, text, call.now());
    tx.commit();
    // The list to refresh is the one the comment was written from.
    Answer a;
    a.set(proto::standard::ID, id);
    return a;
}

Answer commentList(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long page = call.intField(proto::form::PAGE, 1, MAX_PAGE);
    const long long userId = call.user();
    const StandardCatalogue &cat = catalogue(call);
    const Standard *only = id != 0 ? &standardOf(call, id) : nullptr;
    Db &db = call.db();
    const std::string where = std::string(id != 0 ? "standard_id = ? AND " : "? = 0 AND ") + VISIBLE;
    ReadSnapshot snapshot(db); // the count and the page of one moment
    const long long count = visibleCommentCount(db, userId, id);
    Answer a;
    a.set(proto::standard::ID, id);
    a.set(proto::standard::PAGE, page);
    a.set(proto::standard::PAGES, pageCount(static_cast<std::size_t>(count), proto::standard::PER_PAGE_COMMENT));
    a.setText(proto::standard::TITLE, only ? only->title : ALL_COMMENTS_TITLE);
    Stmt &s = db.prepare("SELECT c.id, c.standard_id, c.user_id, c.progress, c.comment, c.good_count, c.created_at, "
                         "EXISTS(SELECT 1 FROM standard_comment_goods g WHERE g.comment_id = c.id AND g.user_id = ?) "
                         "FROM standard_comments c WHERE " +
                         where + " ORDER BY c.id DESC LIMIT ? OFFSET ?");
    s.bind(1, userId).bind(2, id).bind(3, userId);
    s.bind(4, proto::standard::PER_PAGE_COMMENT).bind(5, (page - 1) * proto::standard::PER_PAGE_COMMENT);
    for (int i = 1; s.step(); ++i) {
        const std::string n = std::to_string(i);
        const long long progress = s.integer(3);
        a.set(proto::standard::COMMENT_ID + n, s.integer(0));
        a.set(proto::standard::GOOD_COUNT + n, s.integer(5));
        a.setText(proto::standard::COMMENT + n, s.text(4));
        a.set(proto::standard::MINE + n, s.integer(2) == userId ? "1" : "0");
        a.set(proto::standard::GOOD + n, s.integer(7) != 0 ? "1" : "0");
        a.set(proto::standard::USER_ID + n, s.integer(2));
        a.set(proto::standard::PROGRESS + n, progress);
        a.setText(proto::standard::DATE + n, japanDate(s.integer(6)));
        // A standard no longer built in keeps its comments; they show the initial position.
        const Standard *st = cat.standard(s.integer(1));
        const auto [code, notation] =
            st ? moveAt(*st, progress) : std::pair<std::string, std::string>(ShogiConst::XYXYN_FINISH, "");
        a.set(proto::standard::CSV + n, st ? st->csvAt(static_cast<std::size_t>(progress)) : ShogiConst::DEFAULT_CSV);
        a.set(proto::standard::HAND_CODE + n, code);
        // A slot carries no standard id, so in the list of all standards the move names its standard.
        a.setText(proto::standard::HAND_STR + n, !only && st ? "「" + st->title + "」" + notation : notation);
    }
    s.reset();
    return a;
}

Answer good(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long userId = call.user();
    Db &db = call.db();
    Transaction tx(db);
    const StoredComment c = namedComment(call, id);
    if (c.userId == userId)
        throw ProtocolError(ERROR_REFUSED, "a good for one's own comment");
    db.run("INSERT OR IGNORE INTO standard_comment_goods(comment_id, user_id, created_at) VALUES (?, ?, ?)", c.id,
           userId, call.now());
    if (db.changes() == 0)
        throw ProtocolError(ERROR_REFUSED, "a second good");
    db.run("UPDATE standard_comments SET good_count = good_count + 1 WHERE id = ?", c.id);
    db.run("UPDATE users SET good_cnt = good_cnt + 1 WHERE id = ?", c.userId);
    tx.commit();
    return Answer();
}

Answer commentDelete(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long userId = call.user();
    Db &db = call.db();
    Transaction tx(db);
    const StoredComment c = namedComment(call, id);
    if (c.userId != userId)
        throw ProtocolError(ERROR_REFUSED, "only the writer deletes a comment");
    // Kept, only hidden: answers that quote its number still point at something.
    db.run("UPDATE standard_comments SET deleted = 1 WHERE id = ?", c.id);
    tx.commit();
    Answer a;
    a.set(proto::standard::ID, id);
    return a;
}

Answer block(Call &call) {
    const long long id = call.intField(proto::form::STANDARD_TYPE_ID, 0, MAX_STANDARD_ID);
    const long long userId = call.user();
    Db &db = call.db();
    Transaction tx(db);
    const StoredComment c = namedComment(call, id);
    if (c.userId == userId)
        throw ProtocolError(ERROR_REFUSED, "one's own comment");
    // The blocks of comment writers are one list for every comment (released by
    // comments/blockOpen).
    if (!db.queryInt("SELECT 1 FROM comment_blocks WHERE user_id = ? AND blocked_user_id = ?", userId, c.userId))
        db.run("INSERT INTO comment_blocks(user_id, blocked_user_id, created_at) VALUES (?, ?, ?)", userId, c.userId,
               call.now());
    tx.commit();
    Answer a;
    a.set(proto::standard::ID, id);
    return a;
}

} // namespace

void addStandardMessages(Routes &routes) {
    routes.add(proto::path::STANDARD_CATEGORY, category);
    routes.add(proto::path::STANDARD_LIST, standardList);
    routes.add(proto::path::STANDARD_DETAIL, standardDetail);
    routes.add(proto::path::STANDARD_CLEAR, standardClear);
    routes.add(proto::path::STANDARD_DESCRIPTION, standardDescription);
    routes.add(proto::path::STANDARD_COMMENT, comment);
    routes.add(proto::path::STANDARD_COMMENT_LIST, commentList);
    routes.add(proto::path::STANDARD_COMMENT_GOOD, good);
    routes.add(proto::path::STANDARD_COMMENT_DEL, commentDelete);
    routes.add(proto::path::STANDARD_BLOCK, block);
}

} // namespace zs
