// Moving a community from SQLite to PostgreSQL: the demo community, with a guest's session, a
// record and a comment, is copied; the servers on the copy answer as the old one did, keep the
// session, and go on writing new rows of every kind without a clash of ids.
#ifndef Q_MOC_RUN
#include "Copy.h"
#include "FormCodec.h"
#include "Server.h"
#endif
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <sstream>
#include <string>

namespace {

// Both servers read this one fixed second as their clock, so answers that depend on time can be
// compared as raw text before and after the move.
constexpr std::int64_t NOW = 1700000000;

// Runs a server inside the test process, with no HTTP in between. The target is passed on as
// dbPath, so the same type opens the SQLite file and the PostgreSQL copy.
struct Community {
    explicit Community(const std::string &target, bool demo) {
        zs::ServerOptions o;
        o.dbPath = target;
        o.demoData = demo;
        o.clock = [] { return NOW; };
        server = std::make_unique<zs::CommunityServer>(o);
    }
    // Gives back the body as the server wrote it, so a comparison also catches a change in field
    // order or encoding. The user and error values that answer fills in are dropped; the tests
    // read errors from the body instead.
    std::string raw(const std::string &path, const std::string &form) {
        long long user = 0;
        int error = 0;
        return server->answer(path, form + "&game_id=3", &user, &error);
    }
    // A body that does not parse becomes an empty set of fields, for which get answers "(none)"
    // whatever the name.
    zs::Fields ask(const std::string &path, const std::string &form) {
        return zs::parseForm(raw(path, form)).value_or(zs::Fields{});
    }
    std::unique_ptr<zs::CommunityServer> server;
};

// A missing field reads as "(none)", so the absence of an error can be compared like any other
// value.
std::string get(const zs::Fields &f, const std::string &name) {
    auto it = f.find(name);
    return it == f.end() ? std::string("(none)") : it->second;
}

// The row count of each table named here is compared after the copy. A new table has to be added
// by hand to be counted. The names are joined straight into the SQL text, so they must stay plain
// identifiers.
const char *const kTables[] = {"users",
                               "sessions",
                               "coin_history",
                               "comment_blocks",
                               "settings",
                               "games",
                               "game_moves",
                               "game_participants",
                               "game_votes",
                               "game_results",
                               "kifus",
                               "plans",
                               "comments",
                               "comment_goods",
                               "standard_views",
                               "standard_clears",
                               "standard_comments",
                               "standard_comment_goods",
                               "login_misses",
                               "login_guests",
                               "game_counts",
                               "figures_deleted"};

} // namespace

class TestServerCopy : public QObject {
    Q_OBJECT
private slots:
    void theDemoCommunityMovesAndGoesOn() {
        TestDatabase target;
        if (!target.postgres())
            QSKIP("copies into PostgreSQL only");
        QTemporaryDir dir;
        const std::string source = dir.filePath(QStringLiteral("old.db")).toStdString();

        // The questions whose answers must not change with the move.
        std::string key;
        // The key is captured by reference because it is still empty here: guestLogin fills it in
        // later. Each call builds the list again with the key of that moment, so the calls before
        // and after the move send the same bodies.
        const auto questions = [&key] {
            const std::string s = "session_key=" + key;
            return std::vector<std::pair<std::string, std::string>>{
                {"logins/autoLogin", s},
                {"rankings/rankingList", s + "&rank_code=1&page=1"},
                {"rankings/rankingList", s + "&rank_code=2&page=2"},
                {"games/gameList", s + "&page=1"},
                {"games/oldGameList", s + "&page=1"},
                {"games/gameDetail", s + "&game_type_id=1"},
                {"comments/commentList", s + "&game_type_id=1&turn_code=0&page=1"},
                {"kifus/kifuList", s + "&page=1"},
                {"standards/commentList", s + "&standard_type_id=1&page=1"},
            };
        };
        std::vector<std::string> before;
        {
            // The old server lives only in this block, so it is gone before copyDatabase reads its
            // file.
            Community old(source, true);
            key = get(old.ask("logins/guestLogin", "session_key="), "key");
            QCOMPARE(get(old.ask("kifus/addKifu", "session_key=" + key), "userKifuId"), std::string("1"));
            QCOMPARE(
                get(old.ask("comments/commentWrite", "session_key=" + key + "&game_type_id=1&comment=moved"), "error"),
                std::string("(none)"));
            // Asked after the record and the comment were written, so the saved answers already
            // contain them.
            for (const auto &[path, form] : questions())
                before.push_back(old.raw(path, form));
        }

        std::ostringstream report;
        zs::copyDatabase(source, target.target(), report);
        {
            zs::Db from(source), to(target.target());
            for (const char *table : kTables) {
                const std::string count = std::string("SELECT COUNT(*) FROM ") + table;
                QVERIFY2(from.queryInt(count) == to.queryInt(count), table);
            }
        }
        // A second copy into the same database is refused and changes nothing.
        std::ostringstream again;
        // Tried before a server opens the copy. The answers compared below would show rows that
        // the refused attempt had added or altered in those lists.
        QVERIFY_THROWS_EXCEPTION(zs::DbError, zs::copyDatabase(source, target.target(), again));

        // The demo flag stays on as it was for the old server, so equal answers also mean that
        // starting on filled tables does not change what these questions see.
        Community moved(target.target(), true);
        const auto asked = questions();
        // The forms carry the key issued by the old server; the first of them, autoLogin, can
        // match only if the session row moved too.
        for (std::size_t i = 0; i < asked.size(); ++i)
            QVERIFY2(moved.raw(asked[i].first, asked[i].second) == before[i], asked[i].first.c_str());

        // New rows of every kind the messages make: an account, a session, a record, a comment
        // numbered after the copied ones, a join and a vote, a coin charge.
        const auto guest = moved.ask("logins/guestLogin", "session_key=");
        const std::string other = "session_key=" + get(guest, "key");
        QVERIFY2(get(guest, "error") == "(none)", get(guest, "msg").c_str());
        // The first guest again, by the old key. Its record on the old server was number 1, so the
        // count per user must go on at 2 from the copied row.
        QCOMPARE(get(moved.ask("kifus/addKifu", "session_key=" + key), "userKifuId"), std::string("2"));
        const auto written = moved.ask("comments/commentWrite", other + "&game_type_id=1&comment=after");
        QCOMPARE(get(written, "error"), std::string("(none)"));
        zs::Db db(target.target());
        // The first comment listed in the answer must carry the highest display_id of game 1, read
        // here over a separate connection.
        QCOMPARE(get(written, "did1"),
                 std::to_string(db.queryInt("SELECT MAX(display_id) FROM comments WHERE game_id = 1").value_or(0)));
        QCOMPARE(get(moved.ask("games/participant", other + "&game_type_id=1&turn_code=1"), "error"),
                 std::string("(none)"));
        // Only the second guestLogin may add a session. The first guest kept using the copied one,
        // so the copy holds exactly one more than the source.
        QCOMPARE(db.queryInt("SELECT COUNT(*) FROM sessions").value_or(0),
                 zs::Db(source).queryInt("SELECT COUNT(*) FROM sessions").value_or(0) + 1);
    }
};

QTEST_GUILESS_MAIN(TestServerCopy)
#include "test_server_copy.moc"
