#pragma once
// Which client a request comes from, for the limits that count per address. Behind a proxy
// the socket's peer is the proxy, shared by the whole community, so the forwarding header
// names the client; it is believed only when the peer is a proxy the operator trusts, since
// anyone else may write any address into it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

// An address as the limits count it: IPv4 as it is ("192.0.2.7"), IPv6 by its /64 prefix
// ("2001:db8:1:2::/64"), since one home or host is given a whole /64 to pick addresses from.
// An IPv4 address in IPv6 form (::ffff:192.0.2.7) counts as the IPv4 one. Text that is no
// address comes back unchanged.
std::string addressKey(std::string_view address);

class ProxyRule {
public:
    ProxyRule() = default;
    // Addresses ("10.0.0.5", "::1") and networks ("10.0.0.0/8", "fd00::/8"). Throws
    // std::invalid_argument for an entry that is neither.
    explicit ProxyRule(const std::vector<std::string> &trusted);

    bool trusted(std::string_view address) const;
    // The client of a request from `peer` carrying `forwardedFor` (X-Forwarded-For, entries
    // joined by commas, the nearest hop last): the peer itself unless it is trusted; else the
    // nearest entry that is not a trusted proxy. A malformed entry ends the walk at the hop
    // that wrote it, so a client cannot slip a forged address past its own proxy.
    std::string client(std::string_view peer, std::string_view forwardedFor) const;

private:
    struct Net {
        std::array<unsigned char, 16> bytes{};
        int bits = 128;
    };
    std::vector<Net> nets_;
};

} // namespace zs
