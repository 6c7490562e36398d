/*
 * Turns address text into 16-byte values, and uses them to build the keys for per-address limits
 * and to find the client behind trusted proxies. Both tasks go through the same parser, so an IPv4
 * address and its mapped IPv6 spelling end up as equal bytes. The rule's constructor fills the
 * network list and rejects the whole configuration at the first bad entry; afterwards the list is
 * only read. The walk along the forwarding header asks the same trust test about the peer and then
 * about each entry it reaches.
 */
#include "ClientAddress.h"

#include <arpa/inet.h>

#include <cstring>
#include <stdexcept>

namespace zs {
namespace {

using Bytes = std::array<unsigned char, 16>;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// IPv4 addresses are kept in their IPv6-mapped form, so that one comparison serves both.
std::optional<Bytes> parse(std::string_view text) {
    // IPv6 may come in brackets, as "[::1]". Anything after the closing bracket, such as a port,
    // leaves the text as it is, and it then fails to parse.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    // INET6_ADDRSTRLEN counts the terminating null, so the longest text let through has one
    // character less.
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN)
        return std::nullopt;
    const std::string s(text);
    Bytes b{};
    in_addr v4{};
    if (inet_pton(AF_INET, s.c_str(), &v4) == 1) {
        b[10] = b[11] = 0xff;
        std::memcpy(b.data() + 12, &v4, 4);
        return b;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, s.c_str(), &v6) == 1) {
        std::memcpy(b.data(), &v6, 16);
        return b;
    }
    return std::nullopt;
}

bool mappedV4(const Bytes &b) {
    static const unsigned char prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(b.data(), prefix, 12) == 0;
}

} // namespace

std::string addressKey(std::string_view address) {
    const auto b = parse(address);
    if (!b)
        return std::string(address);
    char out[INET6_ADDRSTRLEN] = {};
    if (mappedV4(*b)) {
        inet_ntop(AF_INET, b->data() + 12, out, sizeof out);
        return out;
    }
    Bytes prefix{};
    // Only the first 8 bytes are copied and the rest stay zero, so 2001:db8:1:2:3:4:5:6 gives
    // "2001:db8:1:2::/64".
    std::memcpy(prefix.data(), b->data(), 8);
    inet_ntop(AF_INET6, prefix.data(), out, sizeof out);
    return std::string(out) + "/64";
}

ProxyRule::ProxyRule(const std::vector<std::string> &trusted) {
    for (const std::string &entry : trusted) {
        std::string_view text = trim(entry);
        int bits = -1;
        if (auto slash = text.find('/'); slash != std::string_view::npos) {
            const std::string_view digits = text.substr(slash + 1);
            bits = 0;
            for (char c : digits) {
                // Testing the size before each further digit keeps bits at 1289 or less, so a long
                // run of digits cannot overflow it.
                if (c < '0' || c > '9' || bits > 128)
                    throw std::invalid_argument("not a network: " + entry);
                bits = bits * 10 + (c - '0');
            }
            if (digits.empty())
                throw std::invalid_argument("not a network: " + entry);
            text = text.substr(0, slash);
        }
        const auto b = parse(text);
        if (!b)
            throw std::invalid_argument("not an address: " + entry);
        const bool v4 = mappedV4(*b) && text.find(':') == std::string_view::npos;
        if (bits < 0)
            bits = 128;
        else if (v4)
            bits = bits > 32 ? 129 : bits + 96;
        if (bits > 128)
            throw std::invalid_argument("not a network: " + entry);
        nets_.push_back({*b, bits});
    }
}

bool ProxyRule::trusted(std::string_view address) const {
    const auto b = parse(trim(address));
    if (!b)
        return false;
    for (const Net &n : nets_) {
        // Whole bytes are compared first, then the leading bits of the next one: 116 bits are 14
        // bytes and 4 bits, mask 0xf0. At 128 bits rest is 0, so no byte past the end is read.
        const int whole = n.bits / 8, rest = n.bits % 8;
        if (std::memcmp(b->data(), n.bytes.data(), static_cast<std::size_t>(whole)) != 0)
            continue;
        if (rest) {
            const auto mask = static_cast<unsigned char>(0xff << (8 - rest));
            if ((((*b)[static_cast<std::size_t>(whole)] ^ n.bytes[static_cast<std::size_t>(whole)]) & mask) != 0)
                continue;
        }
        return true;
    }
    return false;
}

std::string ProxyRule::client(std::string_view peer, std::string_view forwardedFor) const {
    std::string nearest(peer);
    if (!trusted(peer))
        return nearest;
    // From the nearest hop outwards: each entry was written by the hop to its right, which
    // is trusted as long as the walk goes on.
    while (!forwardedFor.empty()) {
        const auto comma = forwardedFor.rfind(',');
        const std::string_view entry =
            trim(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
        forwardedFor = comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
        if (!parse(entry))
            break;
        nearest = std::string(entry);
        // parse() accepted the entry, so an opening bracket has its closing one.
        if (nearest.front() == '[')
            nearest = nearest.substr(1, nearest.size() - 2);
        if (!trusted(entry))
            break;
    }
    return nearest;
}

} // namespace zs
