#pragma once
// The server's HTTP/1.1 engine: a few event loops, one thread each, hold every connection, so
// an idle or slow client costs a few hundred bytes rather than a thread, and the handlers, which
// do blocking database work and password hashing, run on a fixed pool of worker threads beside
// them. A request the server knows cannot block (see HttpServer::answerOnLoop) is answered on
// the loop that read it, which saves the two thread wake-ups of a trip through the pool.
//
// Every request is bounded: its head must arrive within `head` of its first byte and within
// `headBytes` (else 431), its body within `body`; a connection that waits longer than `idle`
// for the next request is closed. One address holds at most `perAddress` connections.
#include "ClientAddress.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zs {

struct HttpLimits {
    using ms = std::chrono::milliseconds;
    ms idle{5000};  // a kept-alive connection waits this long for the first byte of the next request
    ms head{10000}; // from the first byte of a request to the end of its head
    ms body{30000}; // the whole body, from the end of the head
    ms write{10000};
    std::size_t headBytes = 16 * 1024;
    // Bodies up to `bodyBytes` reach the handler; longer ones up to `dropBytes` are read and
    // dropped (the handler sees `bodyTooLarge`, and its answer is read by the client); beyond
    // that the handler answers without the body being read and the connection closes.
    std::size_t bodyBytes = 256 * 1024;
    std::size_t dropBytes = 64 * 1024 * 1024;
    // Connections at once from one address (an IPv6 /64 counts as one); trusted proxies are
    // exempt, since all their clients share their address.
    int perAddress = 64;
    // Handlers running at once on the workers; `waitingWorkers` more threads take over the turns
    // of workers that wait off the processors (WorkerPool.h), so that up to workers +
    // waitingWorkers writes can share one flush of the disk.
    int workers = 16;
    int waitingWorkers = 48;
    // Event loops, a thread each, that read, parse and time out the connections (each connection
    // stays on one); 0 gives one per core, at most 16.
    int ioThreads = 0;
};

struct HttpRequest {
    std::string method;
    std::string target; // as sent
    std::string path;   // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool bodyTooLarge = false;
    bool bodyCut = false; // the client closed before the body's announced end
    std::string peer;     // the socket's peer
    std::string client;   // the client as the per-address limits count it (ClientAddress.h)

    // The first header of that name (any case), empty when there is none.
    std::string header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    void set_header(std::string name, std::string value);
    void set_content(std::string content, std::string contentType);
    std::string header(std::string_view name) const;
};

using HttpHandler = std::function<void(const HttpRequest &, HttpResponse &)>;

class HttpServer {
public:
    HttpServer(HttpLimits limits, ProxyRule proxies, HttpHandler handler);
    // Requests for which `quick` holds run the handler on the event loop that read them, not on
    // a worker: only for handlers that never wait (no database, no hashing, no lock held long),
    // since every other connection of that loop waits while they run. Set before run().
    using QuickRule = std::function<bool(const HttpRequest &)>;
    void answerOnLoop(QuickRule quick);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Binds and listens with the system's largest backlog; port 0 picks a free one. Returns
    // the port, or -1. Connections made after this wait in the backlog until run().
    int bind(const std::string &host, int port);
    // Serves on this thread until stop() (from any thread). False when nothing was bound.
    bool run();
    void stop();
    bool running() const;

    // Connections open now (for tests and the operator).
    int connections() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// GET addresses matched by a regular expression over the decoded path, the captures in
// `matches`.
struct RouteRequest {
    std::string path;
    std::smatch matches;
};
using RouteHandler = std::function<void(const RouteRequest &, HttpResponse &)>;

class GetRoutes {
public:
    void Get(const std::string &pattern, RouteHandler handler);
    // True when a route took the path and filled the answer.
    bool dispatch(const std::string &path, HttpResponse &res) const;

private:
    std::vector<std::pair<std::regex, RouteHandler>> routes_;
};

// The path of a request target, percent-decoded (a "+" stays itself), without the query.
std::string decodePath(std::string_view target);

} // namespace zs
