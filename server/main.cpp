// zavoni-server --listen 127.0.0.1:PORT --db FILE
#include "BuildSettings.h"
#include "Server.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

zs::CommunityServer *running = nullptr;

void onSignal(int) {
    // stop() only flips a flag and shuts the listening socket down.
    if (running)
        running->stop();
}

int usage() {
    std::cerr << "usage: zavoni-server [--listen HOST:PORT] [--db FILE] [--no-demo] [--quiet]\n"
                 "  --listen  address to serve on (default 127.0.0.1:"
              << BuildSettings::SERVER_PORT
              << ")\n"
                 "  --db      SQLite database file, created if missing (default data/zavoni.db)\n"
                 "  --no-demo do not seed demo data into an empty database\n"
                 "  --quiet   no request log\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::string listen = std::string("127.0.0.1:") + BuildSettings::SERVER_PORT;
    std::string dbPath = "data/zavoni.db";
    bool demo = true, quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--listen" && i + 1 < argc)
            listen = argv[++i];
        else if (arg == "--db" && i + 1 < argc)
            dbPath = argv[++i];
        else if (arg == "--no-demo")
            demo = false;
        else if (arg == "--quiet")
            quiet = true;
        else
            return usage();
    }
    auto colon = listen.rfind(':');
    if (colon == std::string::npos)
        return usage();
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    int port = 0;
    try {
        port = std::stoi(listen.substr(colon + 1));
    } catch (const std::exception &) {
        return usage();
    }
    if (port < 0 || port > 65535 || host.empty())
        return usage();

    try {
        std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent);
        zs::ServerOptions options;
        options.dbPath = dbPath;
        options.log = quiet ? nullptr : &std::cerr;
        options.demoData = demo;
        zs::CommunityServer server(options);
        int bound = server.bind(host, port);
        if (bound < 0) {
            std::cerr << "zavoni-server: cannot listen on " << listen << "\n";
            return 1;
        }
        running = &server;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::cerr << "zavoni-server: serving http://" << host << ":" << bound << "/ from " << dbPath << std::endl;
        bool ok = server.run();
        running = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::cerr << "zavoni-server: " << e.what() << "\n";
        return 1;
    }
}
