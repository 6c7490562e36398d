#pragma once
// A reference server on a free loopback port over a fresh database, with a clock the
// test moves by hand, and a client that encodes and decodes as the real client does.
#include "Server.h"
#include "TestDatabase.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <memory>
#include <sstream>

struct Reply {
    int status = 0;
    bool parsed = false;
    QString contentType;
    QByteArray body;
    httplib::Headers headers;
    QHash<QString, QString> vars;

    bool has(const QString &k) const { return vars.contains(k); }
    QString operator[](const QString &k) const { return vars.value(k); }
    // A text field that the client decodes a second time.
    QString text(const QString &k) const {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(vars.value(k).toUtf8()));
    }
};

using Form = QList<QPair<QString, QString>>;

class ServerFixture {
public:
    static constexpr std::int64_t START = 1700000000; // a Tuesday, 07:13 in Japan

    explicit ServerFixture(bool demo = false, bool testClock = false) : demo_(demo), testClock_(testClock) { start(); }
    ~ServerFixture() { stop(); }
    // Most tests make guests freely; the limit's own test lowers it and restarts.
    int guestsPerAddress = 100000;
    int passwordChangesPerHour = 10;
    // The HTTP limits and trusted proxies of the next start().
    zs::HttpLimits http;
    std::vector<std::string> trustedProxies;
    // Sent as X-Forwarded-For with every message when not empty: the client a trusted proxy
    // would name.
    std::string forwardedFor;

    void start() {
        zs::ServerOptions o;
        o.dbPath = db_.target();
        o.clock = [this] { return now.load(); };
        o.log = &log;
        o.demoData = demo_;
        o.testClock = testClock_;
        o.threads = 8;
        o.guestsPerAddress = guestsPerAddress;
        o.passwordChangesPerHour = passwordChangesPerHour;
        o.standardsText = standardsText;
        o.http = http;
        o.trustedProxies = trustedProxies;
        server_ = std::make_unique<zs::CommunityServer>(o);
        port_ = server_->bind("127.0.0.1", 0);
        server_->start();
    }
    void stop() {
        if (server_)
            server_->stop();
        server_.reset();
    }
    void restart() {
        stop();
        start();
    }
    int port() const { return port_; }
    zs::CommunityServer &server() { return *server_; }

    // As the client: each name and value percent-encoded, joined with "&" and "=".
    static QByteArray encodeForm(const Form &form) {
        QByteArray out;
        for (const auto &[k, v] : form) {
            if (!out.isEmpty())
                out += '&';
            out += QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v);
        }
        return out;
    }
    // A typed text that the client encodes once before the form encoding.
    static QString once(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

    // A busy machine (a sanitizer build beside other builds) can hold an answer past the
    // client library's 5 s default; the tests wait for the answer, not for a deadline.
    static constexpr int ANSWER_WAIT_S = 60;

    Reply postRaw(const std::string &path, const std::string &body) {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(ANSWER_WAIT_S);
        httplib::Headers headers;
        if (!forwardedFor.empty())
            headers.emplace("X-Forwarded-For", forwardedFor);
        auto res = c.Post((path + "?" + std::to_string(++counter_)).c_str(), headers, body,
                          "application/x-www-form-urlencoded");
        return toReply(res, true);
    }
    Reply post(const std::string &path, const Form &form) { return postRaw(path, encodeForm(form).toStdString()); }
    Reply get(const std::string &path, const httplib::Headers &headers = {}) {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(ANSWER_WAIT_S);
        return toReply(c.Get(path.c_str(), headers), false);
    }

    // Common messages.
    Reply guestLogin() { return post("/logins/guestLogin", {{"session_key", ""}, {"game_id", "3"}}); }
    Reply autoLogin(const QString &key) { return post("/logins/autoLogin", {{"session_key", key}, {"game_id", "3"}}); }
    Reply account(const char *path, const QString &name, const QString &password, const QString *key = nullptr) {
        Form f{{"name", once(name)}, {"password", once(password)}};
        if (key)
            f.append(QPair<QString, QString>(QStringLiteral("session_key"), *key));
        f.append(QPair<QString, QString>(QStringLiteral("game_id"), QStringLiteral("3")));
        return post(path, f);
    }
    Reply ranking(const QString &key, int code, int page) {
        return post("/rankings/rankingList", {{"rank_code", QString::number(code)},
                                              {"page", QString::number(page)},
                                              {"session_key", key},
                                              {"game_id", "3"}});
    }
    // Runs SQL against the server's database, as an operator would.
    void sql(const std::string &statement) { (*server_->storage().acquire()).exec(statement.c_str()); }

    std::atomic<std::int64_t> now{START};
    // The standard openings the next start() loads; the built-in ones when empty.
    std::string standardsText;
    std::ostringstream log;

private:
    static Reply toReply(const httplib::Result &res, bool vars) {
        Reply r;
        if (!res)
            return r;
        r.status = res->status;
        r.contentType = QString::fromStdString(res->get_header_value("Content-Type"));
        r.headers = res->headers;
        r.body = QByteArray::fromStdString(res->body);
        if (!vars)
            return r;
        r.parsed = true;
        for (const QByteArray &pair : r.body.split('&')) {
            if (pair.isEmpty())
                continue;
            int eq = pair.indexOf('=');
            QByteArray k = pair.left(eq), v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            k.replace('+', ' ');
            v.replace('+', ' ');
            if (r.vars.contains(QString::fromUtf8(QByteArray::fromPercentEncoding(k))))
                r.parsed = false;
            r.vars.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(k)),
                          QString::fromUtf8(QByteArray::fromPercentEncoding(v)));
        }
        return r;
    }

    bool demo_;
    bool testClock_;
    TestDatabase db_;
    std::unique_ptr<zs::CommunityServer> server_;
    int port_ = -1;
    std::atomic<int> counter_{0};
};

// What the random-body sweep draws from: field names, values of any kind, the values that make
// sense for some names, and the session keys of the players.
struct RandomBodies {
    QStringList names;
    QStringList values;
    QHash<QString, QStringList> plausible;
    QStringList keys;
    quint32 seed = 1;
    int maxFields = 5;     // fields a body draws before game_id and session_key
    int plausibleOdds = 2; // one in this many draws takes an arbitrary value instead
};

// Posts `count` random bodies at each path: mostly well-formed pairs, now and then a repeated
// name or a raw pair with its escapes, with or without a session. Each must be answered as a
// form and never with a server fault, and at least one of each path's bodies must get through
// every check to the message itself. Fails the calling test on the first fault.
inline void postRandomBodies(ServerFixture &f, const QStringList &paths, const RandomBodies &b, int count = 400) {
    QRandomGenerator rng(b.seed);
    for (const QString &path : paths) {
        int handled = 0;
        for (int i = 0; i < count; ++i) {
            QByteArray body;
            QSet<QString> used;
            const bool session = rng.bounded(3) != 0;
            const int fields = rng.bounded(b.maxFields + 1);
            for (int k = 0; k < fields; ++k) {
                const QString name = b.names[rng.bounded(b.names.size())];
                // A repeated name (a malformed body) now and then, not every other time.
                if ((used.contains(name) || (session && (name == "game_id" || name == "session_key"))) &&
                    rng.bounded(8) != 0)
                    continue;
                used.insert(name);
                const QStringList &pool =
                    rng.bounded(b.plausibleOdds) && b.plausible.contains(name) ? b.plausible[name] : b.values;
                const QString value = pool[rng.bounded(pool.size())];
                if (!body.isEmpty())
                    body += '&';
                // Mostly well-formed pairs; now and then the raw text, escapes and all.
                if (rng.bounded(4) == 0)
                    body += name.toUtf8() + '=' + value.toUtf8();
                else
                    body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
            }
            if (session)
                body += "&game_id=3&session_key=" + b.keys[rng.bounded(b.keys.size())].toUtf8();
            Reply r = f.postRaw("/" + path.toStdString(), body.toStdString());
            QVERIFY2(r.status == 200 && r.parsed, qPrintable(path + " " + body));
            QVERIFY2(r["error"] != "2", qPrintable(path + " " + body));
            handled += r.has("error") ? 0 : 1;
        }
        // Some bodies get through every check and are answered by the message itself.
        QVERIFY2(handled >= 1, qPrintable(path + " " + QString::number(handled)));
    }
}
