#pragma once
#include <QUrl>
#include <functional>
#include <type_traits>

// Hands addresses to the system browser. Only http and https go out: anything else
// (file:, javascript:, custom schemes) is refused quietly.
class Browser {
public:
    // Returns whether the system took the address (false: no browser could open it).
    using Backend = std::function<bool(const QUrl &)>;
    // A backend that returns nothing is taken to open every address it is given.
    template <class F>
    requires std::is_invocable_v<F &, const QUrl &>
    explicit Browser(F backend) {
        if constexpr (std::is_void_v<std::invoke_result_t<F &, const QUrl &>>)
            backend_ = [f = std::move(backend)](const QUrl &u) mutable {
                f(u);
                return true;
            };
        else
            backend_ = std::move(backend);
    }
    // False when the address is refused or the system could not open it.
    bool open(const QUrl &url) const;
    static bool allowed(const QUrl &url);
    static Backend systemBackend();

private:
    Backend backend_;
};
