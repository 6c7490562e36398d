// Load benchmark of the reference server: requests per second and latency of
// logins/autoLogin (alone and beside guessers sending wrong passwords), rankings/rankingList,
// games/gameDetail and the writes (games/vote, comments/commentWrite, kifus/saveKifu,
// plans/planComment/) on loopback, beside hello worlds that parse the same form on cpp-httplib (the
// server's engine before) and on the server's own event-loop engine, reported as a ratio to the first.
//
//   bench_server_load [--seconds S] [--connections C] [--users N] [--games G] [--wrong-logins W] [--db FILE|URI]
//                     [--servers K] [--ports P,...] [--workers N] [--only TARGET]
//
// --ports sends the writes to servers already running in other processes on the same database
// (--db), e.g. pinned to cores of their own, instead of to the servers in this process.
//
// --servers runs K community servers on the one database (PostgreSQL), the connections spread
// over them.
//
// --users adds N accounts with spread figures to the demo community, for rankings of a
// realistic size; --games adds G running games, each with up to 20 of them on each side and
// votes on the current move, and the measuring account joins sente in all of them.
//
// Every server runs in this process on a free loopback port; the load comes from C
// threads, each with one keep-alive connection that sends the next request as soon as the
// answer is in (closed loop), as the client's loader does.
#include "FormCodec.h"
#include "Games.h"
#include "Server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    double seconds = 5;
    int connections = 8;
    std::string db;
    int users = 0;          // accounts added to the demo community
    int games = 0;          // running games added
    int wrongLogins = 70;   // attackers sending wrong passwords beside autoLogin, each from its own addresses
    int servers = 1;        // community servers on the one database (PostgreSQL), the load spread over them
    int workers = 0;        // the server's worker threads (0: its default)
    std::vector<int> ports; // servers in other processes on the same database that take the writes
    std::string only;       // measure only the targets whose name holds this (and the hello world)
    bool wanted(const char *name) const { return only.empty() || std::strstr(name, only.c_str()) != nullptr; }
};

// The hello world does what every message does before its handler: decode the form,
// check game_id, and answer an encoded variable list.
void addHello(httplib::Server &server) {
    server.Post(R"(/(.*))", [](const httplib::Request &req, httplib::Response &res) {
        auto form = zs::parseForm(req.body);
        zs::Answer a;
        if (!form || form->find("game_id") == form->end() || form->at("game_id") != "3")
            a.set("error", 3LL);
        else
            a.set("hello", "world");
        res.set_content(a.encode(), "application/x-www-form-urlencoded");
    });
}

// The pool, Nagle and keep-alive settings the community server had on cpp-httplib: the
// library's defaults (a small pool, Nagle on, keep-alive cut after 5 requests) hold every
// answer back by about 40 ms under a client that waits for each answer.
void tuneHttplib(httplib::Server &server, int threads) {
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.set_keep_alive_timeout(5);
}

class Connection {
public:
    explicit Connection(int port) : port_(port) {}
    ~Connection() { close(); }

    // One request and its answer; false when the connection failed (it is then reopened
    // on the next call). `ok` tells whether the answer was a 200 without an error field.
    bool roundTrip(const std::string &request, bool &ok) {
        if (fd_ < 0 && !open())
            return false;
        if (!sendAll(request) || !readAnswer(ok)) {
            close();
            return false;
        }
        return true;
    }
    int reconnects = 0;

private:
    bool open() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0)
            return false;
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            close();
            return false;
        }
        ++reconnects;
        buffer_.clear();
        return true;
    }
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool sendAll(const std::string &data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool fill() {
        char chunk[16384];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    bool readAnswer(bool &ok) {
        std::size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill())
                return false;
        std::string head = buffer_.substr(0, end);
        for (char &c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t length = 0;
        auto at = head.find("\r\ncontent-length:");
        if (at != std::string::npos)
            length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        const bool closing = head.find("\r\nconnection: close") != std::string::npos;
        while (buffer_.size() < end + 4 + length)
            if (!fill())
                return false;
        std::string_view body(buffer_.data() + end + 4, length);
        ok = head.compare(0, 12, "http/1.1 200") == 0 && body.find("error=") == std::string_view::npos;
        buffer_.erase(0, end + 4 + length);
        if (closing)
            close();
        return true;
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

std::string postRequest(const std::string &path, const std::string &body, int query,
                        const std::string &extraHeaders = {}) {
    return "POST /" + path + "?" + std::to_string(query) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Attackers guessing one account's password, each request from another address behind the
// trusted proxy (so that the per-address delays do not spare the server the hashing); runs
// until the returned stop is called.
class Guessers {
public:
    Guessers(int port, int count) {
        for (int t = 0; t < count; ++t)
            threads_.emplace_back([this, port, t] {
                Connection c(port);
                for (int i = 0; !done_; ++i) {
                    const std::string from = "X-Forwarded-For: 10." + std::to_string(t) + "." +
                                             std::to_string((i / 256) % 256) + "." + std::to_string(i % 256) + "\r\n";
                    bool ok = false;
                    c.roundTrip(postRequest("logins/newLogin",
                                            "name=victim&password=wrong" + std::to_string(i) + "&game_id=3", i, from),
                                ok);
                    ++sent;
                }
            });
    }
    ~Guessers() {
        done_ = true;
        for (auto &t : threads_)
            t.join();
    }
    std::atomic<long long> sent{0};

private:
    std::atomic<bool> done_{false};
    std::vector<std::thread> threads_;
};

struct Result {
    double perSecond = 0;
    double p50 = 0, p90 = 0, p99 = 0, max = 0; // milliseconds
    long long requests = 0, failed = 0, errors = 0, reconnects = 0;
};

// The body of request `n` of connection `thread`: writes that must really write send a new
// text each time.
using BodyOf = std::function<std::string(int thread, long long n)>;

// Closed-loop load: `connections` threads, each sending `path` with `body` back to back, spread
// over the servers of `ports`.
Result load(const std::vector<int> &ports, const std::string &path, const BodyOf &bodyOf, const Options &o) {
    std::atomic<bool> measuring{false}, done{false};
    std::vector<std::vector<float>> latencies(static_cast<std::size_t>(o.connections));
    std::vector<Result> partial(static_cast<std::size_t>(o.connections));
    std::vector<std::thread> threads;
    for (int t = 0; t < o.connections; ++t)
        threads.emplace_back([&, t] {
            Connection c(ports[static_cast<std::size_t>(t) % ports.size()]);
            auto &mine = latencies[static_cast<std::size_t>(t)];
            auto &r = partial[static_cast<std::size_t>(t)];
            int query = t * 7919;
            long long n = 0;
            while (!done) {
                const std::string request = postRequest(path, bodyOf(t, n++), query++ % 100000);
                const auto start = Clock::now();
                bool ok = false;
                const bool answered = c.roundTrip(request, ok);
                const auto took = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
                if (!measuring)
                    continue;
                if (!answered) {
                    ++r.failed;
                    continue;
                }
                ++r.requests;
                if (!ok)
                    ++r.errors;
                mine.push_back(took);
            }
            r.reconnects = c.reconnects;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // warm-up: caches, connections
    measuring = true;
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    measuring = false;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    done = true;
    for (auto &th : threads)
        th.join();

    Result total;
    std::vector<float> all;
    for (std::size_t t = 0; t < partial.size(); ++t) {
        total.requests += partial[t].requests;
        total.failed += partial[t].failed;
        total.errors += partial[t].errors;
        total.reconnects += partial[t].reconnects;
        all.insert(all.end(), latencies[t].begin(), latencies[t].end());
    }
    std::sort(all.begin(), all.end());
    auto pct = [&](double p) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))];
    };
    total.perSecond = total.requests / elapsed;
    total.p50 = pct(0.50);
    total.p90 = pct(0.90);
    total.p99 = pct(0.99);
    total.max = all.empty() ? 0 : all.back();
    return total;
}

Result load(int port, const std::string &path, const std::string &body, const Options &o) {
    return load(
        std::vector<int>{port}, path, [&body](int, long long) { return body; }, o);
}

std::string field(const std::string &answer, const std::string &name) {
    auto fields = zs::parseForm(answer);
    if (!fields || fields->find(name) == fields->end())
        return {};
    return fields->at(name);
}

void print(const char *name, const Result &r, double baseline) {
    std::printf("%-34s %10.0f %8.2f %8.2f %8.2f %8.2f %7.3f %8lld %6lld\n", name, r.perSecond, r.p50, r.p90, r.p99,
                r.max, baseline > 0 ? r.perSecond / baseline : 1.0, r.errors + r.failed, r.reconnects);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            o.seconds = std::atof(argv[++i]);
        else if (a == "--connections" && i + 1 < argc)
            o.connections = std::max(1, std::atoi(argv[++i]));
        else if (a == "--db" && i + 1 < argc)
            o.db = argv[++i];
        else if (a == "--users" && i + 1 < argc)
            o.users = std::max(0, std::atoi(argv[++i]));
        else if (a == "--games" && i + 1 < argc)
            o.games = std::max(0, std::atoi(argv[++i]));
        else if (a == "--wrong-logins" && i + 1 < argc)
            o.wrongLogins = std::max(0, std::atoi(argv[++i]));
        else if (a == "--servers" && i + 1 < argc)
            o.servers = std::max(1, std::atoi(argv[++i]));
        else if (a == "--ports" && i + 1 < argc) {
            for (const char *p = argv[++i]; *p;) {
                o.ports.push_back(std::atoi(p));
                while (*p && *p != ',')
                    ++p;
                if (*p == ',')
                    ++p;
            }
        } else if (a == "--workers" && i + 1 < argc)
            o.workers = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            o.only = argv[++i];
        else {
            std::cerr << "usage: bench_server_load [--seconds S] [--connections C] [--users N] [--games G] "
                         "[--wrong-logins W] "
                         "[--db FILE|URI] [--servers K] [--ports P,…] [--workers N] [--only TARGET]\n";
            return 2;
        }
    }
    std::filesystem::path dir;
    if (o.db.empty()) {
        char pattern[] = "/tmp/zavoni-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            return 1;
        }
        dir = pattern;
        o.db = (dir / "bench.db").string();
    }

    httplib::Server hello;
    tuneHttplib(hello, 64);
    addHello(hello);
    const int helloPort = hello.bind_to_any_port("127.0.0.1");
    std::thread helloThread([&] { hello.listen_after_bind(); });

    // The same hello world on the server's own engine: answered on the event loops, as a
    // handler that cannot block is, and through the worker pool, as one that may.
    const zs::HttpHandler helloHandler = [](const zs::HttpRequest &req, zs::HttpResponse &res) {
        auto form = zs::parseForm(req.body);
        zs::Answer a;
        if (!form || form->find("game_id") == form->end() || form->at("game_id") != "3")
            a.set("error", 3LL);
        else
            a.set("hello", "world");
        res.set_content(a.encode(), "application/x-www-form-urlencoded");
    };
    zs::HttpServer loop(zs::HttpLimits{}, zs::ProxyRule{}, helloHandler);
    loop.answerOnLoop([](const zs::HttpRequest &) { return true; });
    const int loopPort = loop.bind("127.0.0.1", 0);
    std::thread loopThread([&] { loop.run(); });
    zs::HttpServer pooled(zs::HttpLimits{}, zs::ProxyRule{}, helloHandler);
    const int pooledPort = pooled.bind("127.0.0.1", 0);
    std::thread pooledThread([&] { pooled.run(); });

    httplib::Server plain; // the library's defaults, for reference
    addHello(plain);
    const int plainPort = plain.bind_to_any_port("127.0.0.1");
    std::thread plainThread([&] { plain.listen_after_bind(); });

    zs::ServerOptions so;
    so.dbPath = o.db;
    so.guestsPerAddress = 100000; // one writer account for each connection
    if (o.workers > 0)
        so.threads = o.workers;
    so.trustedProxies = {"127.0.0.1"}; // the guessers' addresses come in X-Forwarded-For
    zs::CommunityServer server(so);
    const int port = server.bind("127.0.0.1", 0);
    if (o.users > 0) {
        auto db = server.storage().acquire();
        zs::Transaction tx(*db);
        for (int i = 0; i < o.users; ++i)
            db->run("INSERT INTO users(name, is_guest, rate_point, win_cnt, created_at) VALUES (?, 0, ?, ?, 0)",
                    "bench" + std::to_string(i), 1200 + (i * 7919) % 900, (i * 104729) % 80);
        tx.commit();
    }
    server.start();
    // More servers on the same database, as more processes behind a load balancer would be.
    std::vector<std::unique_ptr<zs::CommunityServer>> more;
    std::vector<int> ports{port};
    for (int k = 1; k < o.servers; ++k) {
        more.push_back(std::make_unique<zs::CommunityServer>(so));
        ports.push_back(more.back()->bind("127.0.0.1", 0));
        more.back()->start();
    }

    if (!o.ports.empty())
        ports = o.ports;
    httplib::Client setup("127.0.0.1", port);
    auto guest = setup.Post("/logins/guestLogin?1", "session_key=&game_id=3", "application/x-www-form-urlencoded");
    const std::string key = guest ? field(guest->body, "key") : std::string();
    if (key.empty()) {
        std::cerr << "bench_server_load: no session from the server\n";
        return 1;
    }
    const std::string session = "session_key=" + key + "&game_id=3";
    const std::string form = session;
    // The writes come from an account for each connection, as from many users: one user's
    // comments and plans within seconds are checked against each other for re-sends.
    std::vector<std::string> writers;
    std::vector<long long> writerIds;
    for (int t = 0; t < o.connections; ++t) {
        auto w = setup.Post("/logins/guestLogin?2", "session_key=&game_id=3", "application/x-www-form-urlencoded");
        if (!w || field(w->body, "key").empty()) {
            std::cerr << "bench_server_load: no session for a writer\n";
            return 1;
        }
        writers.push_back("session_key=" + field(w->body, "key") + "&game_id=3");
        writerIds.push_back(std::atoll(field(w->body, "userId").c_str()));
    }

    long long benchGame = 0;
    std::vector<long long> gameIds;
    std::string benchCsv;
    if (o.games > 0) {
        const long long me = std::atoll(field(guest->body, "userId").c_str());
        auto db = server.storage().acquire();
        zs::Transaction tx(*db);
        const long long users = db->queryInt("SELECT MAX(id) FROM users WHERE id <> ?", me).value_or(0);
        const std::int64_t now = std::time(nullptr);
        const char *const firstMoves[] = {"77760", "27260", "57560", "17160"};
        long long user = 1;
        for (int g = 0; g < o.games; ++g) {
            zs::NewGame game;
            game.title = "bench " + std::to_string(g);
            game.classNum = 6;
            game.turnSeconds = 86400; // no turn changes while measuring
            const long long id = zs::createGame(*db, game, now);
            zs::joinGame(*db, id, me, ShogiConst::TURN_CODE_SENTE, now);
            for (int k = 0; k < 40 && users > 0; ++k, user = user % users + 1) {
                if (user == me)
                    continue;
                zs::joinGame(*db, id, user, k % 2 ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE, now);
                if (k % 2 == 0 && k < 20)
                    zs::recordVote(*db, id, user, firstMoves[(k / 2) % 4], now);
            }
            benchGame = id;
            gameIds.push_back(id);
        }
        benchCsv = db->queryText("SELECT csv FROM games WHERE id = ?", benchGame).value_or("");
        // Each writer joins sente in the measured game, has a record to save into and coins for
        // the plans past the free ones.
        for (std::size_t k = 0; k < writerIds.size(); ++k) {
            const long long w = writerIds[k];
            zs::joinGame(*db, benchGame, w, ShogiConst::TURN_CODE_SENTE, now);
            // and sente in a game of its own among the others, for the writes spread over games
            if (gameIds[k % gameIds.size()] != benchGame)
                zs::joinGame(*db, gameIds[k % gameIds.size()], w, ShogiConst::TURN_CODE_SENTE, now);
            db->run("INSERT INTO kifus(user_id, user_kifu_id, title, created_at, updated_at) VALUES (?, 1, ?, ?, ?)", w,
                    "bench", now, now);
            db->run("UPDATE users SET coin = 1000000000 WHERE id = ?", w);
        }
        tx.commit();
    }

    std::printf("%d connections, %.1f s each, one process on %u cores; latency in ms\n", o.connections, o.seconds,
                std::thread::hardware_concurrency());
    std::printf("%-34s %10s %8s %8s %8s %8s %7s %8s %6s\n", "target", "req/s", "p50", "p90", "p99", "max", "ratio",
                "failed", "conns");
    Result base = load(helloPort, "logins/autoLogin", form, o);
    print("hello world (httplib, tuned)", base, base.perSecond);
    if (o.wanted("hello world (event loops)"))
        print("hello world (event loops)", load(loopPort, "logins/autoLogin", form, o), base.perSecond);
    if (o.wanted("hello world (loops + workers)"))
        print("hello world (loops + workers)", load(pooledPort, "logins/autoLogin", form, o), base.perSecond);
    if (o.wanted("hello world (httplib defaults)"))
        print("hello world (httplib defaults)", load(plainPort, "logins/autoLogin", form, o), base.perSecond);
    if (o.wanted("logins/autoLogin"))
        print("logins/autoLogin", load(port, "logins/autoLogin", session, o), base.perSecond);
    if (o.wrongLogins > 0 && o.wanted("guessing")) {
        setup.Post("/logins/yesLogin?2", "name=victim&password=right&game_id=3", "application/x-www-form-urlencoded");
        Guessers guessers(port, o.wrongLogins);
        const Result honest = load(port, "logins/autoLogin", session, o);
        const std::string label = "autoLogin, " + std::to_string(o.wrongLogins) + " guessing";
        print(label.c_str(), honest, base.perSecond);
        std::printf("  (%lld wrong-password logins answered meanwhile)\n", guessers.sent.load());
    }
    if (o.wanted("rankings/rankingList rate p1"))
        print("rankings/rankingList rate p1", load(port, "rankings/rankingList", "rank_code=1&page=1&" + session, o),
              base.perSecond);
    if (o.wanted("rankings/rankingList win p3"))
        print("rankings/rankingList win p3", load(port, "rankings/rankingList", "rank_code=2&page=3&" + session, o),
              base.perSecond);
    if (benchGame) {
        const std::string game = "game_type_id=" + std::to_string(benchGame) + "&";
        if (o.wanted("games/gameDetail"))
            print("games/gameDetail", load(port, "games/gameDetail", game + session, o), base.perSecond);
        // Each vote replaces the writer's last one: a write transaction per request.
        const auto writer = [&](int t) { return writers[static_cast<std::size_t>(t)]; };
        if (o.wanted("games/vote"))
            print("games/vote",
                  load(
                      ports, "games/vote",
                      [&](int t, long long n) { return game + (n % 2 ? "xyxyn=77760&" : "xyxyn=27260&") + writer(t); },
                      o),
                  base.perSecond);
        // A new text each time: the same text again within seconds is taken for a re-send.
        if (o.wanted("comments/commentWrite"))
            print("comments/commentWrite",
                  load(
                      ports, "comments/commentWrite",
                      [&](int t, long long n) {
                          return game + "comment=b" + std::to_string(t) + "_" + std::to_string(n) + "&" + writer(t);
                      },
                      o),
                  base.perSecond);
        // Each writer saves its own record, two different move lists in turn.
        if (o.wanted("kifus/saveKifu"))
            print("kifus/saveKifu",
                  load(
                      ports, "kifus/saveKifu",
                      [&](int t, long long n) {
                          return std::string("user_kifu_id=1") +
                                 (n % 2 ? "&answer_csv=77760_33340_&" : "&answer_csv=27260_83840_26250_&") + writer(t);
                      },
                      o),
                  base.perSecond);
        // A plan from the game's position with its comment, past the free ones: charged each time.
        const std::string position = zs::percentEncode(benchCsv);
        if (o.wanted("plans/planComment/"))
            print("plans/planComment/",
                  load(
                      ports, "plans/planComment/",
                      [&](int t, long long n) {
                          return game + "first_csv=" + position + "&answer_csv=77760_33340_&comment=p" +
                                 std::to_string(t) + "_" + std::to_string(n) + "&" + writer(t);
                      },
                      o),
                  base.perSecond);
        // The same writes spread over as many games as connections: one game's comments are
        // numbered one at a time, so a single measured game is the worst case, not the usual one.
        const auto gameOf = [&](int t) {
            return "game_type_id=" + std::to_string(gameIds[static_cast<std::size_t>(t) % gameIds.size()]) + "&";
        };
        if (o.wanted("games/vote, a game each"))
            print("games/vote, a game each",
                  load(
                      ports, "games/vote",
                      [&](int t, long long n) {
                          return gameOf(t) + (n % 2 ? "xyxyn=77760&" : "xyxyn=27260&") + writer(t);
                      },
                      o),
                  base.perSecond);
        if (o.wanted("comments/commentWrite, a game each"))
            print("comments/commentWrite, a game each",
                  load(
                      ports, "comments/commentWrite",
                      [&](int t, long long n) {
                          return gameOf(t) + "comment=g" + std::to_string(t) + "_" + std::to_string(n) + "&" +
                                 writer(t);
                      },
                      o),
                  base.perSecond);
        if (o.wanted("plans/planComment/, a game each"))
            print("plans/planComment/, a game each",
                  load(
                      ports, "plans/planComment/",
                      [&](int t, long long n) {
                          return gameOf(t) + "first_csv=" + position + "&answer_csv=77760_33340_&comment=q" +
                                 std::to_string(t) + "_" + std::to_string(n) + "&" + writer(t);
                      },
                      o),
                  base.perSecond);
    }
    for (auto &s : more)
        s->stop();

    server.stop();
    hello.stop();
    loop.stop();
    loopThread.join();
    pooled.stop();
    pooledThread.join();
    plain.stop();
    helloThread.join();
    plainThread.join();
    if (!dir.empty())
        std::filesystem::remove_all(dir);
    return 0;
}
