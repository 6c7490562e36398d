#include "Server.h"

#include "DemoData.h"
#ifdef ZAVONI_HAS_POSITION
#include "KifuFiles.h"
#endif
#include "Messages.h"
#ifdef ZAVONI_HAS_POSITION
#include "Standards.h"
#endif

#include <httplib.h>
#include <sodium.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace zs {
namespace {

const char *const ANSWER_TYPE = "application/x-www-form-urlencoded";
// The largest form a message may carry: a record of the longest saved length (1,000 moves of
// six bytes) or a 140-character comment with its plan, many times over.
constexpr std::size_t MAX_FORM_BYTES = 256 * 1024;
// Runs of one request that lost a race or a connection before it is answered with error 2.
constexpr int MAX_ATTEMPTS = 5;
// No run starts after this, so that the answer comes well within the client's 9.5 s time-out.
constexpr std::chrono::seconds RETRY_WINDOW{3};
const char *const DEFAULT_MARQUEE = "ようこそZavoniへ。みんなで一手ずつ投票して指しましょう。";

std::string errorAnswer(int code, const std::string &reason, const std::string &marquee) {
    Answer a;
    a.set("error", code);
    a.set("msg", reason);
    if (!marquee.empty())
        a.set("mq", marquee);
    return a.encode();
}

// A path as it may go into the log: the client chooses it, so control characters (a
// forged second line) become "?" and a long one is cut.
std::string loggable(const std::string &path) {
    std::string out = path.substr(0, 200);
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return path.size() > 200 ? out + "..." : out;
}

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Pages are plain documents with their own style sheet: nothing runs, nothing is fetched from
// elsewhere, and no other site may frame them.
const char *const PAGE_POLICY = "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; "
                                "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The host part of a Host header ("name", "name:port", "[v6]:port"), lower-cased.
std::string hostName(const std::string &header) {
    std::string h = header;
    if (!h.empty() && h.front() == '[') {
        auto close = h.find(']');
        h = close == std::string::npos ? std::string() : h.substr(1, close - 1);
    } else if (auto colon = h.find(':'); colon != std::string::npos) {
        h = h.substr(0, colon);
    }
    for (char &c : h)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return h;
}

} // namespace

bool CommunityServer::hostAllowed(const std::string &header) const {
    const std::string h = hostName(header);
    if (h == "127.0.0.1" || h == "localhost" || h == "::1")
        return true;
    for (const std::string &own : options_.hosts)
        if (h == hostName(own))
            return true;
    return false;
}

void tuneHttpServer(httplib::Server &server, int threads) {
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.set_keep_alive_timeout(5);
}

CommunityServer::CommunityServer(ServerOptions options)
    : options_(std::move(options)), storage_(options_.dbPath, options_.storage) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    services_.logins.setGuestLimit(options_.guestsPerAddress);
    addAccountMessages(routes_);
    addRankingMessages(routes_);
#ifdef ZAVONI_HAS_POSITION
    addGameMessages(routes_);
    addKifuMessages(routes_);
    addCommentMessages(routes_);
    // Refuses to start on a line that cannot be played: the error names the standard and the move.
    services_.standards = std::make_shared<const StandardCatalogue>(
        loadStandards(options_.standardsText.empty() ? builtInStandards() : options_.standardsText));
    addStandardMessages(routes_);
#endif
    if (options_.testClock)
        routes_.add("tests/clock", [this](Call &call) {
            // Forward only: a clock that went back would replay deadlines already applied.
            clockOffset_ += call.intField("advance", 0, 10LL * 365 * 86400);
            Answer a;
            a.set("now", now());
            return a;
        });
    addPages(pages_);
    {
        auto db = storage_.acquire();
        if (options_.demoData)
            seedDemoData(*db, now());
        marquee_ = db->queryText("SELECT value FROM settings WHERE key = 'marquee'").value_or(DEFAULT_MARQUEE);
    }

    http_ = std::make_unique<httplib::Server>();
    tuneHttpServer(*http_, options_.threads);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    // Beyond this the library answers 413 itself; the error handler below words it as a form
    // answer. Bodies between the form limit and this are read and answered with error 3.
    http_->set_payload_max_length(16 * MAX_FORM_BYTES);
#ifdef ZAVONI_HAS_POSITION
    addKifuFiles(*http_, storage_, services_); // before the pages, whose route takes every other address
#endif

    http_->set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
        if (hostAllowed(req.get_header_value("Host")))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 421;
        res.set_content(errorAnswer(ERROR_BAD_FORM, "unknown host", ""), ANSWER_TYPE);
        logLine(timestamp() + " refused host " + loggable(req.get_header_value("Host")));
        return httplib::Server::HandlerResponse::Handled;
    });
    http_->set_post_routing_handler([](const httplib::Request &, httplib::Response &res) {
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Content-Security-Policy", PAGE_POLICY);
    });

    // The body is read here rather than by the library, whose own parse of a URL-encoded form
    // refuses anything over 8,192 bytes with an empty answer that the client cannot read.
    http_->Post(R"(/([\s\S]*))", [this](const httplib::Request &req, httplib::Response &res,
                                        const httplib::ContentReader &reader) {
        auto started = std::chrono::steady_clock::now();
        long long userId = 0;
        int error = 0;
        std::string path = req.matches[1];
        std::string body;
        bool tooLarge = false;
        reader([&](const char *data, std::size_t n) {
            // The rest of an oversized body is read and dropped, so that the answer is seen.
            if (tooLarge || body.size() + n > MAX_FORM_BYTES)
                tooLarge = true;
            else
                body.append(data, n);
            return true;
        });
        if (tooLarge) {
            error = ERROR_BAD_FORM;
            res.set_content(errorAnswer(ERROR_BAD_FORM, "form too large", marquee_), ANSWER_TYPE);
        } else {
            res.set_content(answer(path, body, &userId, &error, req.remote_addr), ANSWER_TYPE);
        }
        res.status = error == ERROR_UNKNOWN ? 404 : 200;
        auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
        logLine(timestamp() + " POST /" + loggable(path) + " " + std::to_string(res.status) + " error=" +
                std::to_string(error) + " user=" + std::to_string(userId) + " " + std::to_string(us) + "us");
    });

    http_->Get(R"(/([\s\S]*))", [this](const httplib::Request &req, httplib::Response &res) {
        std::string path = req.matches[1];
        std::string_view rest;
        const PageHandler *page = pages_.find(path, rest);
        if (!page) {
            res.status = routes_.find(path) ? 405 : 404;
            res.set_content(errorAnswer(res.status == 405 ? ERROR_BAD_FORM : ERROR_UNKNOWN,
                                        res.status == 405 ? "messages are POSTed" : "no such page", ""),
                            ANSWER_TYPE);
        } else {
            // httplib has already percent-decoded the path.
            try {
                auto db = storage_.acquire();
                PageCall call{std::string(rest), *db, now(), services_};
                Page p = (*page)(call);
                res.status = p.status;
                res.set_content(p.html, "text/html; charset=utf-8");
            } catch (const std::exception &e) {
                res.status = 500;
                res.set_content("<!DOCTYPE html><html lang=\"ja\"><meta charset=\"utf-8\"><title>エラー</title>"
                                "<p>ただいま表示できません。</p></html>",
                                "text/html; charset=utf-8");
                logLine(timestamp() + " fault: " + e.what());
            }
        }
        logLine(timestamp() + " GET /" + loggable(path) + " " + std::to_string(res.status));
    });

    http_->set_error_handler([this](const httplib::Request &, httplib::Response &res) {
        if (res.status == 413) {
            res.status = 200;
            res.set_content(errorAnswer(ERROR_BAD_FORM, "form too large", marquee_), ANSWER_TYPE);
        }
    });

    http_->set_exception_handler([this](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        res.status = 200;
        res.set_content(errorAnswer(ERROR_SERVER, "server fault", marquee_), ANSWER_TYPE);
    });
}

CommunityServer::~CommunityServer() {
    stop();
}

std::int64_t CommunityServer::now() const {
    if (options_.clock)
        return options_.clock() + clockOffset_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
               .count() +
           clockOffset_;
}

std::string CommunityServer::answer(const std::string &path, const std::string &body, long long *userId, int *error,
                                    const std::string &address) {
    *error = 0;
    const Handler *handler = routes_.find(path);
    if (!handler) {
        *error = ERROR_UNKNOWN;
        return errorAnswer(ERROR_UNKNOWN, "no such message", marquee_);
    }
    auto form = parseForm(body);
    if (!form) {
        *error = ERROR_BAD_FORM;
        return errorAnswer(ERROR_BAD_FORM, "malformed form", marquee_);
    }
    auto gameId = form->find("game_id");
    if (gameId == form->end() || gameId->second != std::to_string(GAME_ID)) {
        *error = ERROR_BAD_FORM;
        return errorAnswer(ERROR_BAD_FORM, "bad game_id", marquee_);
    }
    try {
        Answer a;
        // A request that lost a race to another writer, or whose connection broke before it
        // committed, runs again from its start (its writes were undone), on a fresh lease.
        const auto first = std::chrono::steady_clock::now();
        for (int attempt = 1;; ++attempt) {
            auto db = storage_.acquire();
            Call call(*form, *db, now(), services_, address);
            try {
                a = (*handler)(call);
                *userId = call.loggedUser();
                break;
            } catch (const DbError &e) {
                *userId = call.loggedUser();
                if (!e.retryable || attempt == MAX_ATTEMPTS || std::chrono::steady_clock::now() - first > RETRY_WINDOW)
                    throw;
            } catch (...) {
                *userId = call.loggedUser();
                throw;
            }
        }
        // A refusal that still carries figures (a plan's coin balance) comes as an answer.
        if (const std::string *code = a.get("error"))
            *error = std::atoi(code->c_str());
        a.set("mq", marquee_);
        return a.encode();
    } catch (const ProtocolError &e) {
        *error = e.code;
        if (e.code == ERROR_SERVER)
            logLine(timestamp() + " fault: " + e.what());
        return errorAnswer(e.code, e.what(), marquee_);
    } catch (const std::exception &e) {
        *error = ERROR_SERVER;
        logLine(timestamp() + " fault: " + e.what());
        return errorAnswer(ERROR_SERVER, "server fault", marquee_);
    }
}

int CommunityServer::bind(const std::string &host, int port) {
    if (port == 0)
        return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool CommunityServer::run() {
    started_ = true;
    if (stopRequested_) {
        finished_ = true;
        return true;
    }
    bool ok = http_->listen_after_bind();
    finished_ = true;
    return ok;
}

void CommunityServer::start() {
    thread_ = std::thread([this] { run(); });
}

void CommunityServer::stop() {
    // run() looks at stopRequested_ after it has set started_, so either it returns at
    // once or this waits until its accept loop runs and can be stopped.
    stopRequested_ = true;
    if (started_)
        while (!http_->is_running() && !finished_)
            std::this_thread::yield();
    http_->stop();
    if (thread_.joinable())
        thread_.join();
}

void CommunityServer::logLine(const std::string &line) {
    if (!options_.log)
        return;
    std::lock_guard lock(logMutex_);
    *options_.log << line << '\n';
    options_.log->flush();
}

} // namespace zs
