#pragma once
// The reference community server: HTTP in front, the message and page tables behind.
#include "HttpServer.h"
#include "Protocol.h"
#include "Services.h"
#include "Storage.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace zs {

struct ServerOptions {
    std::string dbPath;
    Clock clock;                 // the system clock when empty
    std::ostream *log = nullptr; // one line per request; none when null
    bool demoData = true;        // seed a small community into an empty database
    int threads = 16;            // the workers that run the handlers; connections need none
    // Deadlines and sizes of requests, and connections per address (HttpServer.h).
    HttpLimits http;
    // The proxies whose X-Forwarded-For names the client (addresses or networks); behind one,
    // the limits per address count the clients rather than the proxy.
    std::vector<std::string> trustedProxies;
    // Adds the message "tests/clock", which moves the server's clock forward, for end-to-end
    // tests that need a deadline to pass. Never on in ordinary runs.
    bool testClock = false;
    // The host names that requests may name in their Host header, besides the loopback names
    // (127.0.0.1, localhost, ::1). A request for another name is refused, so that a web page
    // elsewhere cannot reach a loopback server through a name it points at 127.0.0.1.
    std::vector<std::string> hosts;
    // New guest accounts that one address may make in ten minutes.
    int guestsPerAddress = 20;
    // Changes of name and password (each a password hash) that one account may make in an hour.
    int passwordChangesPerHour = 10;
    // The standard openings in the form of server/standards.txt; the built-in text when empty.
    std::string standardsText;
    // The database's time-outs and connection pool (PostgreSQL).
    StorageLimits storage;
};

class CommunityServer {
public:
    explicit CommunityServer(ServerOptions options);
    ~CommunityServer();

    // Binds the listening socket; port 0 picks a free one. Returns the port, or -1.
    // Connections made after this wait in the backlog until the server runs.
    int bind(const std::string &host, int port);
    // Serves until stop() (from any thread); returns false if it could not. A server runs
    // once.
    bool run();
    // Runs on a thread of its own (tests, benchmarks).
    void start();
    void stop();

    // One message, as the HTTP layer hands it over: path without the leading "/", raw body.
    std::string answer(const std::string &path, const std::string &body, long long *userId, int *error,
                       const std::string &address = {});

    Storage &storage() { return storage_; }
    HttpServer &http() { return *http_; }

private:
    void handle(const HttpRequest &req, HttpResponse &res);
    void message(const HttpRequest &req, const std::string &path, HttpResponse &res);
    void page(const std::string &path, HttpResponse &res);
    void logLine(const std::string &line);
    bool hostAllowed(const std::string &header) const;
    std::int64_t now() const;

    ServerOptions options_;
    Storage storage_;
    Services services_;
    Routes routes_;
    PageRoutes pages_;
    std::string marquee_;
    std::atomic<std::int64_t> clockOffset_{0}; // seconds added by "tests/clock"
    GetRoutes files_;
    std::unique_ptr<HttpServer> http_;
    std::thread thread_;
    std::mutex logMutex_;
};

} // namespace zs
