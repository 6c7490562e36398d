#pragma once
#include <QUrl>
#include <functional>

// Hands addresses to the system browser. Only http and https go out: anything else
// (file:, javascript:, custom schemes) is refused quietly.
class Browser {
public:
    using Backend = std::function<void(const QUrl &)>;
    explicit Browser(Backend backend) : backend_(std::move(backend)) {}
    bool open(const QUrl &url) const;
    static bool allowed(const QUrl &url);
    static Backend systemBackend();

private:
    Backend backend_;
};
