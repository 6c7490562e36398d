// zavoni-server [--listen HOST:PORT] [--host NAME]... [--trust-proxy ADDRESS[/BITS]]... [--db FILE|URI]
//               [--db-pool N] [--no-demo] [--quiet] [--test-clock]
// zavoni-server --copy-from FILE --db postgresql://…
#include "BuildSettings.h"
#include "Copy.h"
#include "Server.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Starts the server process, or copies a database and exits. The options are read first; a copy
// runs by itself, before the listening address is even parsed. For serving, the stop signals are
// blocked, the server is made and bound, and a second thread runs it while the main thread sleeps
// in sigwait. A signal from outside and a serving thread that ends by itself both wake that wait,
// so stopping, joining and the exit status are settled in one place. The status is 0 after a
// normal stop or copy, 1 when the work fails and 2 for a command line that is refused.
int usage() {
    std::cerr << "usage: zavoni-server [--listen HOST:PORT] [--host NAME]... [--trust-proxy ADDRESS[/BITS]]... "
                 "[--db FILE|URI] [--db-pool N] [--no-demo] [--quiet] [--test-clock]\n"
                 "       zavoni-server --copy-from FILE --db postgresql://...\n"
                 "  --listen  address to serve on (default 127.0.0.1:"
              << BuildSettings::SERVER_PORT
              << ")\n"
                 "  --host    a name clients reach the server by, besides the loopback names and the\n"
                 "            listening address (may be given more than once)\n"
                 "  --trust-proxy  a proxy (address or network) whose X-Forwarded-For names the client\n"
                 "            for the limits per address (may be given more than once)\n"
                 "  --db      SQLite database file, created if missing (default data/zavoni.db), or a\n"
                 "            postgresql:// URI of a database that several servers may share\n"
                 "  --no-demo do not seed demo data into an empty database\n"
                 "  --quiet   no request log\n"
                 "  --test-clock  accept tests/clock, which moves the clock forward (loopback only)\n"
                 "  --db-pool N  PostgreSQL connections of this server at most (default "
              << zs::StorageLimits{}.poolSize
              << ")\n"
                 "  --copy-from FILE  copy the SQLite database FILE into the empty PostgreSQL database\n"
                 "            that --db names, then exit\n";
    return 2;
}

// "127.0.0.1:8573", "[::1]:8573", "localhost:0" (0 picks a free port).
bool parseListen(const std::string &listen, std::string &host, int &port) {
    // The last colon splits, so an IPv6 address keeps its own colons: "[::1]:8573" gives "[::1]"
    // and "8573". A colon at the very start leaves no host and is refused.
    auto colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    host = listen.substr(0, colon);
    // The brackets belong to the written form only; main puts them back when it prints the URL.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string digits = listen.substr(colon + 1);
    // The end check refuses trailing text: "80x" stops at the x. A minus sign is read as part of
    // the number, so the range test has to catch it; a number too big for an int fails through ec.
    // On a false result host may already have been overwritten.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && port >= 0 && port <= 65535 &&
           !host.empty();
}

} // namespace

int main(int argc, char **argv) {
    std::string listen = std::string("127.0.0.1:") + BuildSettings::SERVER_PORT;
    std::string dbPath = "data/zavoni.db";
    bool demo = true, quiet = false, testClock = false;
    std::vector<std::string> hosts, proxies;
    std::string copyFrom;
    int pool = zs::StorageLimits{}.poolSize;
    // An option that needs a value matches only when another argument follows, so a trailing
    // --listen falls through to usage(), as does a --db-pool value that atoi reads as zero or
    // less. Repeated options overwrite, except --host and --trust-proxy, which collect.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--listen" && i + 1 < argc)
            listen = argv[++i];
        else if (arg == "--host" && i + 1 < argc)
            hosts.push_back(argv[++i]);
        else if (arg == "--trust-proxy" && i + 1 < argc)
            proxies.push_back(argv[++i]);
        else if (arg == "--db" && i + 1 < argc)
            dbPath = argv[++i];
        else if (arg == "--no-demo")
            demo = false;
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "--test-clock")
            testClock = true;
        else if (arg == "--copy-from" && i + 1 < argc)
            copyFrom = argv[++i];
        else if (arg == "--db-pool" && i + 1 < argc && std::atoi(argv[i + 1]) > 0)
            pool = std::atoi(argv[++i]);
        else
            return usage();
    }
    // Here dbPath is the target of the copy, not a database to serve.
    if (!copyFrom.empty()) {
        try {
            zs::copyDatabase(copyFrom, dbPath, std::cerr);
            std::cerr << "zavoni-server: copied " << copyFrom << " to PostgreSQL\n";
            return 0;
        } catch (const std::exception &e) {
            std::cerr << "zavoni-server: " << e.what() << "\n";
            return 1;
        }
    }
    std::string host;
    int port = 0;
    if (!parseListen(listen, host, port))
        return usage();
    // Anyone who can reach the clock can end every running turn: loopback alone.
    if (testClock && host != "127.0.0.1" && host != "::1" && host != "localhost") {
        std::cerr << "zavoni-server: --test-clock listens on loopback only\n";
        return 2;
    }

    // SIGINT and SIGTERM are taken by one waiting thread rather than a handler, so that
    // stopping runs as ordinary code; every thread started later inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs its signals blocked in every thread: one thread with SIGTERM open would take
    // it with the default action and end the process without the orderly stop below. So this stays
    // ahead of everything that may start a thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that its peer has closed would otherwise end the process; ignored,
    // the signal leaves a failed write to deal with.
    std::signal(SIGPIPE, SIG_IGN);

    // The database holds password hashes: its folder and files are the owner's alone.
    umask(077);
    try {
        const bool postgres = zs::engineOf(dbPath) == zs::Engine::Postgres;
        // Only a SQLite path names a folder to create: data/zavoni.db needs data, while a bare
        // zavoni.db has an empty parent and needs nothing.
        std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
        if (!postgres && !parent.empty())
            std::filesystem::create_directories(parent);
        zs::ServerOptions options;
        options.dbPath = dbPath;
        options.hosts = hosts;
        options.trustedProxies = proxies;
        // A wildcard address is not a name that clients ask for, so it is left out of the host
        // names.
        if (host != "0.0.0.0" && host != "::")
            options.hosts.push_back(host);
        options.log = quiet ? nullptr : &std::cerr;
        options.demoData = demo;
        options.testClock = testClock;
        options.storage.poolSize = pool;
        zs::CommunityServer server(options);
        // Bound on this thread, so that a failure can still be returned as the exit status. The
        // result is the port really taken, which differs from the one asked for when that is 0.
        int bound = server.bind(host, port);
        if (bound < 0) {
            std::cerr << "zavoni-server: cannot listen on " << listen << "\n";
            return 1;
        }
        // Serving runs beside the waiting thread; should it end by itself, it wakes the wait.
        const pthread_t waiter = pthread_self();
        // Shared by both threads: stopping marks an end that was asked for, failed carries the
        // result of run() to the exit status.
        std::atomic<bool> stopping{false}, failed{false};
        std::thread serving([&] {
            bool ok = server.run();
            if (!stopping) {
                failed = !ok;
                // SIGTERM is blocked in the main thread, so it stays pending until sigwait takes
                // it; the wake-up is not lost even if run() returns before the wait begins.
                pthread_kill(waiter, SIGTERM);
            }
        });
        // Printed once the socket listens. With port 0 this line is the only place the port is
        // told: the test launcher and the gallery read it, so keep its form.
        std::cerr << "zavoni-server: serving http://" << (host.find(':') != std::string::npos ? "[" + host + "]" : host)
                  << ":" << bound << "/ from " << (postgres ? std::string("PostgreSQL") : dbPath) << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Set before stop(), so that the return of run() which follows is not taken for the server
        // ending by itself.
        stopping = true;
        std::cerr << "zavoni-server: stopping" << std::endl;
        server.stop();
        // The thread uses server and the flags by reference, so it has to end before they go out
        // of scope.
        serving.join();
        return failed ? 1 : 0;
    } catch (const std::exception &e) {
        std::cerr << "zavoni-server: " << e.what() << "\n";
        return 1;
    }
}
