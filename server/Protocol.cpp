#include "Protocol.h"

#include "Sessions.h"

#include <charconv>

namespace zs {

const std::string &Call::field(std::string_view name) const {
    auto it = form_.find(name);
    if (it == form_.end())
        throw ProtocolError(ERROR_BAD_FORM, "missing field " + std::string(name));
    return it->second;
}

long long Call::intField(std::string_view name, long long min, long long max) const {
    const std::string &text = field(name);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw ProtocolError(ERROR_BAD_FORM, "bad number in field " + std::string(name));
    return value;
}

std::string Call::textField(std::string_view name) const {
    auto decoded = percentDecode(field(name), false);
    if (!decoded || !isValidUtf8(*decoded))
        throw ProtocolError(ERROR_BAD_FORM, "bad text in field " + std::string(name));
    return *decoded;
}

long long Call::user() {
    if (userId_ != 0)
        return userId_;
    auto it = form_.find(proto::form::SESSION_KEY);
    if (it == form_.end() || it->second.empty())
        throw ProtocolError(ERROR_SESSION, "no session key");
    auto id = findSession(db_, it->second, now_);
    if (!id)
        throw ProtocolError(ERROR_SESSION, "unknown or expired session");
    userId_ = *id;
    return userId_;
}

const PageHandler *PageRoutes::find(std::string_view path, std::string_view &rest) const {
    const PageHandler *best = nullptr;
    std::size_t bestLength = 0;
    for (const auto &[prefix, handler] : pages_) {
        bool isPrefix = !prefix.empty() && prefix.back() == '/';
        bool match = isPrefix ? path.substr(0, prefix.size()) == prefix : path == prefix;
        if (match && prefix.size() >= bestLength) {
            best = &handler;
            bestLength = prefix.size();
        }
    }
    if (best)
        rest = path.substr(bestLength);
    return best;
}

} // namespace zs
