#include "Server.h"

#include "DemoData.h"
#ifdef ZAVONI_HAS_POSITION
#include "KifuFiles.h"
#endif
#include "Messages.h"
#ifdef ZAVONI_HAS_POSITION
#include "Standards.h"
#endif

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
    a.set(proto::answer::ERROR, code);
    a.set(proto::answer::MESSAGE, reason);
    if (!marquee.empty())
        a.set(proto::answer::MARQUEE, marquee);
    return a.encode();
}

// A text from the client as it may go into the log: control characters (a forged second
// line) and bytes that are not UTF-8 become "?", so that every line is valid UTF-8 text, and
// a long one is cut.
std::string loggable(std::string_view text) {
    constexpr std::size_t MOST = 200;
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && out.size() < MOST) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        if (n == 1) {
            out += lead < 0x20 || lead == 0x7f ? '?' : static_cast<char>(lead);
            ++i;
        } else if (i + n <= text.size() && isValidUtf8(text.substr(i, n))) {
            // C1 controls (U+0080 to U+009F) end lines on some terminals as well.
            const bool c1 = lead == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
            out += c1 ? std::string("?") : std::string(text.substr(i, n));
            i += n;
        } else {
            out += '?';
            ++i;
        }
    }
    return i < text.size() ? out + "..." : out;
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

CommunityServer::CommunityServer(ServerOptions options)
    : options_(std::move(options)), storage_(options_.dbPath, options_.storage) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    services_.logins.setGuestLimit(options_.guestsPerAddress);
    services_.logins.setHashLimit(options_.passwordChangesPerHour);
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
            clockOffset_ += call.intField(proto::form::ADVANCE, 0, 10LL * 365 * 86400);
            Answer a;
            a.set(proto::answer::NOW, now());
            return a;
        });
    addPages(pages_);
    {
        auto db = storage_.acquire();
        if (options_.demoData)
            seedDemoData(*db, now());
        marquee_ = db->queryText("SELECT value FROM settings WHERE key = 'marquee'").value_or(DEFAULT_MARQUEE);
    }

#ifdef ZAVONI_HAS_POSITION
    addKifuFiles(files_, storage_, services_);
#endif
    HttpLimits limits = options_.http;
    limits.workers = options_.threads;
    limits.bodyBytes = MAX_FORM_BYTES;
    http_ = std::make_unique<HttpServer>(limits, ProxyRule(options_.trustedProxies),
                                         [this](const HttpRequest &req, HttpResponse &res) { handle(req, res); });
}

void CommunityServer::handle(const HttpRequest &req, HttpResponse &res) {
    const std::string host = req.header("Host");
    if (!hostAllowed(host)) {
        res.status = 421;
        res.set_content(errorAnswer(ERROR_BAD_FORM, "unknown host", ""), ANSWER_TYPE);
        logLine(timestamp() + " refused host " + loggable(host));
    } else if (req.path.empty() || req.path.front() != '/') {
        res.status = 400;
        res.set_content(errorAnswer(ERROR_BAD_FORM, "bad request target", ""), ANSWER_TYPE);
    } else if (req.method == "POST") {
        message(req, req.path.substr(1), res);
    } else if (req.method == "GET" || req.method == "HEAD") {
        const std::string path = req.path.substr(1);
        if (!files_.dispatch(req.path, res))
            page(path, res);
        logLine(timestamp() + " GET /" + loggable(path) + " " + std::to_string(res.status));
    } else {
        res.status = 405;
        res.set_content(errorAnswer(ERROR_BAD_FORM, "messages are POSTed", ""), ANSWER_TYPE);
    }
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Content-Security-Policy", PAGE_POLICY);
}

void CommunityServer::message(const HttpRequest &req, const std::string &path, HttpResponse &res) {
    auto started = std::chrono::steady_clock::now();
    long long userId = 0;
    int error = 0;
    if (req.bodyTooLarge || req.bodyCut) {
        // A body cut short is never taken for the whole message: a saved record would lose
        // its last moves without a word.
        error = ERROR_BAD_FORM;
        res.set_content(errorAnswer(ERROR_BAD_FORM, req.bodyCut ? "form cut short" : "form too large", marquee_),
                        ANSWER_TYPE);
    } else {
        try {
            res.set_content(answer(path, req.body, &userId, &error, req.client), ANSWER_TYPE);
        } catch (const std::exception &) {
            error = ERROR_SERVER;
            res.set_content(errorAnswer(ERROR_SERVER, "server fault", marquee_), ANSWER_TYPE);
        }
    }
    res.status = error == ERROR_UNKNOWN ? 404 : 200;
    // Login answers carry the session key, and every answer is the user's own.
    res.set_header("Cache-Control", "no-store");
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    logLine(timestamp() + " POST /" + loggable(path) + " " + std::to_string(res.status) +
            " error=" + std::to_string(error) + " user=" + std::to_string(userId) + " " + std::to_string(us) + "us");
}

void CommunityServer::page(const std::string &path, HttpResponse &res) {
    std::string_view rest;
    const PageHandler *page = pages_.find(path, rest);
    if (!page) {
        res.status = routes_.find(path) ? 405 : 404;
        res.set_content(errorAnswer(res.status == 405 ? ERROR_BAD_FORM : ERROR_UNKNOWN,
                                    res.status == 405 ? "messages are POSTed" : "no such page", ""),
                        ANSWER_TYPE);
        return;
    }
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
        logLine(timestamp() + " fault: " + loggable(e.what()));
    }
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
    auto gameId = form->find(proto::form::GAME_ID);
    if (gameId == form->end() || gameId->second != std::to_string(proto::GAME_ID)) {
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
        if (const std::string *code = a.get(proto::answer::ERROR))
            *error = std::atoi(code->c_str());
        a.set(proto::answer::MARQUEE, marquee_);
        return a.encode();
    } catch (const ProtocolError &e) {
        *error = e.code;
        if (e.code == ERROR_SERVER)
            logLine(timestamp() + " fault: " + loggable(e.what()));
        return errorAnswer(e.code, e.what(), marquee_);
    } catch (const std::exception &e) {
        *error = ERROR_SERVER;
        logLine(timestamp() + " fault: " + loggable(e.what()));
        return errorAnswer(ERROR_SERVER, "server fault", marquee_);
    }
}

int CommunityServer::bind(const std::string &host, int port) {
    return http_->bind(host, port);
}

bool CommunityServer::run() {
    return http_->run();
}

void CommunityServer::start() {
    thread_ = std::thread([this] { run(); });
}

void CommunityServer::stop() {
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
