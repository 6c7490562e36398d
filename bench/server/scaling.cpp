// How the list and detail answers of the reference server grow with the data behind them: each
// target is answered at three sizes of its table, each size on a fresh database, and the time
// of one answer is printed with its ratio to the smallest size (flat is 1.0).
//
//   bench_server_scaling [--seconds S] [--db-dir DIR] [--postgres URI]
//
// The answers are made through the message layer (CommunityServer::answer), one thread, no
// HTTP: what is timed is the handler and its queries. SQLite files go into a temporary folder
// (or DIR); with --postgres each size gets a fresh database on that server (URI without the
// database name, e.g. postgresql://zavoni@127.0.0.1:5432).
#include "FormCodec.h"
#include "Games.h"
#include "Server.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Options {
    double seconds = 1;
    std::string dir;
    std::string postgres;
};

std::string field(const std::string &answer, const std::string &name) {
    auto fields = zs::parseForm(answer);
    if (!fields || fields->find(name) == fields->end())
        return {};
    return fields->at(name);
}

// One database with a server on it and a guest logged in.
struct Community {
    Community(const Options &o, const std::string &name) {
        if (o.postgres.empty()) {
            target = (std::filesystem::path(o.dir) / (name + ".db")).string();
        } else {
            zs::Db admin(o.postgres + "/postgres");
            admin.exec(("DROP DATABASE IF EXISTS " + name).c_str());
            admin.exec(("CREATE DATABASE " + name).c_str());
            target = o.postgres + "/" + name;
        }
        zs::ServerOptions so;
        so.dbPath = target;
        so.demoData = false;
        so.clock = [] { return std::int64_t{1800000000}; };
        server = std::make_unique<zs::CommunityServer>(so);
        const std::string login = ask("logins/guestLogin", "session_key=");
        session = "session_key=" + field(login, "key");
        user = std::atoll(field(login, "userId").c_str());
        if (user == 0) {
            std::cerr << "bench_server_scaling: no guest login: " << login << "\n";
            std::exit(1);
        }
    }
    std::string ask(const std::string &path, const std::string &form) {
        long long who = 0;
        int error = 0;
        std::string a = server->answer(path, form + (form.empty() ? "" : "&") + "game_id=3", &who, &error);
        if (error != 0) {
            std::cerr << "bench_server_scaling: " << path << " answered error " << error << ": " << a << "\n";
            std::exit(1);
        }
        return a;
    }
    // Adds `n` accounts with spread figures, returns the first id.
    long long addUsers(zs::Db &db, int n) {
        long long first = 0;
        for (int i = 0; i < n; ++i) {
            db.run("INSERT INTO users(name, is_guest, rate_point, win_cnt, created_at) VALUES (?, 0, ?, ?, 0)",
                   "u" + std::to_string(i), 1200 + (i * 7919) % 900, (i * 104729) % 80);
            if (i == 0)
                first = db.lastInsertId();
        }
        return first;
    }

    std::string target;
    std::unique_ptr<zs::CommunityServer> server;
    std::string session;
    long long user = 0;
};

// Microseconds per call of `once`, over about `seconds`.
double timeIt(double seconds, const std::function<void()> &once) {
    for (int i = 0; i < 20; ++i) // warm-up: statements prepared, pages cached
        once();
    long long n = 0;
    const auto start = SteadyClock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    while (SteadyClock::now() < until) {
        once();
        ++n;
    }
    return std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count() / static_cast<double>(n);
}

void row(const char *name, const std::vector<long long> &sizes, const std::vector<double> &us) {
    std::printf("%-40s", name);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        std::printf(" %9lld: %8.1f us", sizes[i], us[i]);
    double worst = 0;
    for (double u : us)
        worst = std::max(worst, u / us[0]);
    std::printf("   largest/smallest %.2f\n", worst);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            o.seconds = std::atof(argv[++i]);
        else if (a == "--db-dir" && i + 1 < argc)
            o.dir = argv[++i];
        else if (a == "--postgres" && i + 1 < argc)
            o.postgres = argv[++i];
        else {
            std::cerr << "usage: bench_server_scaling [--seconds S] [--db-dir DIR] [--postgres URI]\n";
            return 2;
        }
    }
    std::filesystem::path made;
    if (o.dir.empty() && o.postgres.empty()) {
        char pattern[] = "/tmp/zavoni-scaling-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            return 1;
        }
        made = pattern;
        o.dir = made.string();
    }
    const std::int64_t now = 1800000000;
    int serial = 0;
    const auto name = [&serial] { return "zavoni_scaling_" + std::to_string(++serial); };

    // The running games' list: each game with a few players, a vote on its move.
    {
        const std::vector<long long> sizes{20, 200, 2000};
        std::vector<double> list, detail;
        for (long long games : sizes) {
            Community c(o, name());
            long long last = 0;
            {
                auto db = c.server->storage().acquire();
                zs::Transaction tx(*db);
                const long long first = c.addUsers(*db, 40);
                for (long long g = 0; g < games; ++g) {
                    zs::NewGame game;
                    game.title = "game " + std::to_string(g);
                    game.turnSeconds = 86400;
                    last = zs::createGame(*db, game, now);
                    for (int k = 0; k < 6; ++k)
                        zs::joinGame(*db, last, first + (g + k) % 40,
                                     k % 2 ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE, now);
                    zs::recordVote(*db, last, first + g % 40, "77760", now);
                }
                tx.commit();
            }
            list.push_back(timeIt(o.seconds, [&] { c.ask("games/gameList", "page=1&" + c.session); }));
            const std::string form = "game_type_id=" + std::to_string(last) + "&" + c.session;
            detail.push_back(timeIt(o.seconds, [&] { c.ask("games/gameDetail", form); }));
        }
        row("games/gameList p1 (running games)", sizes, list);
        row("games/gameDetail (running games)", sizes, detail);
    }

    // One game's comments: the page, the page of a viewer who blocked a writer, and a write.
    {
        const std::vector<long long> sizes{10, 1000, 100000};
        std::vector<double> list, blocked, write;
        for (long long comments : sizes) {
            Community c(o, name());
            long long game = 0, blockedWriter = 0;
            {
                auto db = c.server->storage().acquire();
                zs::Transaction tx(*db);
                const long long first = c.addUsers(*db, 100);
                zs::NewGame g;
                g.title = "comments";
                g.turnSeconds = 86400;
                game = zs::createGame(*db, g, now);
                const std::string csv = *db->queryText("SELECT csv FROM games WHERE id = ?", game);
                for (long long i = 0; i < comments; ++i)
                    db->run("INSERT INTO comments(game_id, display_id, user_id, turn_code, body, csv, hand_code, "
                            "progress, created_at) VALUES (?, ?, ?, 0, ?, ?, '99999', 0, ?)",
                            game, i + 1, first + i % 100, "comment " + std::to_string(i), csv, now - comments + i);
                db->run("UPDATE games SET comment_count = ? WHERE id = ?", comments, game);
                blockedWriter = first + 7;
                tx.commit();
            }
            const std::string form = "game_type_id=" + std::to_string(game) + "&turn_code=0&page=1&" + c.session;
            list.push_back(timeIt(o.seconds, [&] { c.ask("comments/commentList", form); }));
            long long n = 0;
            // A new text each time: a repeated one within seconds is taken for a re-send.
            write.push_back(timeIt(o.seconds, [&] {
                c.ask("comments/commentWrite",
                      "game_type_id=" + std::to_string(game) + "&comment=" +
                          zs::percentEncode(zs::percentEncode("bench " + std::to_string(++n))) + "&" + c.session);
            }));
            {
                auto db = c.server->storage().acquire();
                db->run("INSERT INTO comment_blocks(user_id, blocked_user_id, created_at) VALUES (?, ?, ?)", c.user,
                        blockedWriter, now);
            }
            blocked.push_back(timeIt(o.seconds, [&] { c.ask("comments/commentList", form); }));
        }
        row("comments/commentList p1", sizes, list);
        row("comments/commentList p1, one writer blocked", sizes, blocked);
        row("comments/commentWrite", sizes, write);
    }

    // The comments on the standards: the page of one standard and the page of all of them.
    {
        const std::vector<long long> sizes{10, 1000, 100000};
        std::vector<double> one, all, blocked;
        for (long long comments : sizes) {
            Community c(o, name());
            long long blockedWriter = 0;
            {
                auto db = c.server->storage().acquire();
                zs::Transaction tx(*db);
                const long long first = c.addUsers(*db, 100);
                for (long long i = 0; i < comments; ++i)
                    db->run("INSERT INTO standard_comments(standard_id, user_id, progress, comment, created_at) VALUES "
                            "(?, ?, 1, ?, ?)",
                            1 + i % 13, first + i % 100, "comment " + std::to_string(i), now - comments + i);
                blockedWriter = first + 7;
                tx.commit();
            }
            const std::string form = "page=1&" + c.session;
            one.push_back(timeIt(o.seconds, [&] { c.ask("standards/commentList", "standard_type_id=1&" + form); }));
            all.push_back(timeIt(o.seconds, [&] { c.ask("standards/commentList", "standard_type_id=0&" + form); }));
            {
                auto db = c.server->storage().acquire();
                db->run("INSERT INTO comment_blocks(user_id, blocked_user_id, created_at) VALUES (?, ?, ?)", c.user,
                        blockedWriter, now);
            }
            blocked.push_back(timeIt(o.seconds, [&] { c.ask("standards/commentList", "standard_type_id=1&" + form); }));
        }
        row("standards/commentList p1, one standard", sizes, one);
        row("standards/commentList p1, all standards", sizes, all);
        row("standards/commentList p1, one writer blocked", sizes, blocked);
    }

    // The rankings: a page as it stands, and a page after one account's rate changed (as a
    // finished game or a new account changes it).
    {
        const std::vector<long long> sizes{1000, 10000, 100000};
        std::vector<double> still, changed;
        for (long long users : sizes) {
            Community c(o, name());
            long long first = 0;
            {
                auto db = c.server->storage().acquire();
                zs::Transaction tx(*db);
                first = c.addUsers(*db, static_cast<int>(users));
                tx.commit();
            }
            const std::string form = "rank_code=1&page=1&" + c.session;
            still.push_back(timeIt(o.seconds, [&] { c.ask("rankings/rankingList", form); }));
            // The changes come through a connection of their own that does not wait for the disk,
            // so that the figure is the rankings' and not the flush's.
            zs::Db changer(c.target);
            if (changer.engine() == zs::Engine::Sqlite)
                changer.exec("PRAGMA synchronous=OFF");
            long long k = 0;
            changed.push_back(timeIt(o.seconds, [&] {
                changer.run("UPDATE users SET rate_point = rate_point + 1 WHERE id = ?", first + (k++ * 7919) % users);
                c.ask("rankings/rankingList", form);
            }));
        }
        row("rankings/rankingList p1", sizes, still);
        row("rankings/rankingList p1 after a change", sizes, changed);
    }

    if (!made.empty())
        std::filesystem::remove_all(made);
    return 0;
}
