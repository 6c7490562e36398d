#pragma once
#include <QByteArray>
#include <QUrl>
#include <functional>

// What came back for one POST. Anything but a 2xx answer with a body is a failure.
struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    // No connection could be made: refused, no such host, no network.
    bool unreachable = false;
};

class HttpLoader {
public:
    using Done = std::function<void(const HttpResult &)>;
    virtual ~HttpLoader() = default;
    // Posts a URL-encoded form body; `done` is called exactly once, later, on the same thread.
    virtual void post(const QUrl &url, const QByteArray &formBody, Done done) = 0;
    virtual int outstanding() const = 0;
};
