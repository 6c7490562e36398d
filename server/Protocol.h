#pragma once
// What every message handler works with: the decoded form, a database connection, the
// clock, and the checks that turn bad input into a clear error answer.
#include "Db.h"
#include "FormCodec.h"
#include "protocol/Protocol.h"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace zs {

struct Services;

// The values of the answer field `error`, as the client reads them.
using proto::ErrorCode;
using enum proto::ErrorCode;

struct ProtocolError : std::runtime_error {
    ProtocolError(int code, const std::string &reason) : std::runtime_error(reason), code(code) {}
    int code;
};

// Seconds since the epoch; tests and demo seeding pass their own.
using Clock = std::function<std::int64_t()>;

// Days are counted in Japan time: the community lives there, and login bonuses turn over
// at its midnight.
inline std::int64_t dayOf(std::int64_t seconds) {
    constexpr std::int64_t offset = 9 * 3600;
    std::int64_t t = seconds + offset;
    return t >= 0 ? t / 86400 : (t - 86399) / 86400;
}

class Call {
public:
    Call(const Fields &form, Db &db, std::int64_t now, Services &services, std::string address = {})
        : form_(form), db_(db), now_(now), services_(services), address_(std::move(address)) {}

    Db &db() { return db_; }
    Services &services() { return services_; }
    std::int64_t now() const { return now_; }
    std::int64_t today() const { return dayOf(now_); }

    bool has(std::string_view name) const { return form_.find(name) != form_.end(); }
    // A field as it came out of the form decoding; missing is a bad form.
    const std::string &field(std::string_view name) const;
    // A decimal whole number within [min, max].
    long long intField(std::string_view name, long long min, long long max) const;
    // A text the client percent-encoded before the form encoding: decoded once more,
    // and it must be UTF-8.
    std::string textField(std::string_view name) const;

    // The user of the request's session key; throws a session error otherwise.
    long long user();
    const std::string &sessionKey() const { return field(proto::form::SESSION_KEY); }
    long long loggedUser() const { return userId_; }
    // The client's network address, for the limits on logins and new guests.
    const std::string &address() const { return address_; }
    // For the request log: the account a login message logged into.
    void setLoggedUser(long long id) { userId_ = id; }

private:
    const Fields &form_;
    Db &db_;
    std::int64_t now_;
    Services &services_;
    std::string address_;
    long long userId_ = 0;
};

using Handler = std::function<Answer(Call &)>;

class Routes {
public:
    void add(std::string path, Handler handler) { handlers_[std::move(path)] = std::move(handler); }
    const Handler *find(std::string_view path) const {
        auto it = handlers_.find(path);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

// A page for the browser or a web strip.
struct Page {
    int status = 200;
    std::string html;
};

class PageCall {
public:
    PageCall(std::string rest, Db &db, std::int64_t now, Services &services)
        : rest_(std::move(rest)), db_(db), now_(now), services_(services) {}
    // The part of the path after the page's prefix, percent-decoded.
    const std::string &rest() const { return rest_; }
    Db &db() { return db_; }
    std::int64_t now() const { return now_; }
    Services &services() { return services_; }

private:
    std::string rest_;
    Db &db_;
    std::int64_t now_;
    Services &services_;
};

using PageHandler = std::function<Page(PageCall &)>;

// Pages are found by the longest matching prefix ("webs/coinHistory/" + id); a prefix
// without a trailing "/" matches only exactly.
class PageRoutes {
public:
    void add(std::string prefix, PageHandler handler) { pages_[std::move(prefix)] = std::move(handler); }
    const PageHandler *find(std::string_view path, std::string_view &rest) const;

private:
    std::map<std::string, PageHandler, std::less<>> pages_;
};

} // namespace zs
