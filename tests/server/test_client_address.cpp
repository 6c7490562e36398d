// The address that the per-address limits count, and the forwarding header's trust rule.
#include "ClientAddress.h"

#include <QtTest>

#include <stdexcept>

// Checks how a client address is turned into the key that limits count by, and how a proxy rule
// picks the client out of a peer address and a forwarding header. Both work on plain strings, so
// no server is started. Qt Test calls each `_data` slot first and then runs the slot of the same
// name once per row, so a new case is normally just a new row.
class TestClientAddress : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("key");
        QTest::newRow("IPv4 as it is") << "192.0.2.7"
                                       << "192.0.2.7";
        QTest::newRow("IPv6 by its /64") << "2001:db8:1:2:aaaa:bbbb:cccc:dddd"
                                         << "2001:db8:1:2::/64";
        QTest::newRow("another address of that /64") << "2001:db8:1:2::1"
                                                     << "2001:db8:1:2::/64";
        // The third group of the prefix differs by one from the rows above, so these clients must
        // get a different key; a mask shorter than 64 bits would merge them.
        QTest::newRow("the next /64") << "2001:db8:1:3::1"
                                      << "2001:db8:1:3::/64";
        // A dual-stack socket can report an IPv4 peer in this form. It must share the key of the
        // plain form, or one client would be counted twice.
        QTest::newRow("IPv4 in IPv6 form") << "::ffff:192.0.2.7"
                                           << "192.0.2.7";
        QTest::newRow("bracketed") << "[2001:db8::5]"
                                   << "2001:db8::/64";
        QTest::newRow("not an address") << "unknown"
                                        << "unknown";
    }
    void keys() {
        QFETCH(QString, address);
        QFETCH(QString, key);
        QCOMPARE(QString::fromStdString(zs::addressKey(address.toStdString())), key);
    }

    void forwarded_data() {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("forwardedFor");
        QTest::addColumn<QString>("client");
        // Trusted: 127.0.0.1, 10.0.0.0/8 and fd00::/8.
        QTest::newRow("an untrusted peer's header is ignored") << "198.51.100.9"
                                                               << "203.0.113.5"
                                                               << "198.51.100.9";
        QTest::newRow("a trusted proxy names its client") << "127.0.0.1"
                                                          << "203.0.113.5"
                                                          << "203.0.113.5";
        QTest::newRow("a forged entry in front is passed over") << "127.0.0.1"
                                                                << "1.2.3.4, 203.0.113.5"
                                                                << "203.0.113.5";
        QTest::newRow("a chain of trusted proxies") << "10.0.0.2"
                                                    << "203.0.113.5, 10.1.1.1"
                                                    << "203.0.113.5";
        QTest::newRow("IPv6 proxy and client") << "fd00::1"
                                               << "2001:db8::7"
                                               << "2001:db8::7";
        QTest::newRow("no header: the proxy itself") << "127.0.0.1"
                                                     << ""
                                                     << "127.0.0.1";
        QTest::newRow("garbage stops at the hop that wrote it") << "127.0.0.1"
                                                                << "evil, 10.0.0.3"
                                                                << "10.0.0.3";
        QTest::newRow("only proxies: the farthest") << "127.0.0.1"
                                                    << "10.0.0.4, 10.0.0.3"
                                                    << "10.0.0.4";
        QTest::newRow("a network's edge is outside") << "11.0.0.1"
                                                     << "203.0.113.5"
                                                     << "11.0.0.1";
    }
    void forwarded() {
        QFETCH(QString, peer);
        QFETCH(QString, forwardedFor);
        QFETCH(QString, client);
        const zs::ProxyRule rule({"127.0.0.1", "10.0.0.0/8", "fd00::/8"});
        QCOMPARE(QString::fromStdString(rule.client(peer.toStdString(), forwardedFor.toStdString())), client);
    }

    void badProxyEntriesAreRefused() {
        // Prefix lengths may be at most 32 for IPv4 and 128 for IPv6. A host name, an empty length
        // and trailing characters after the number must throw as well, not be read as some other
        // network.
        for (const char *bad : {"10.0.0.0/33", "host.example", "10.0.0.0/", "::/129", "10.0.0.0/8x"})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, zs::ProxyRule({bad}));
        // A zero-length prefix matches the whole of its own address family and nothing of the
        // other one.
        QVERIFY(zs::ProxyRule({"0.0.0.0/0"}).trusted("203.0.113.5"));
        QVERIFY(!zs::ProxyRule({"0.0.0.0/0"}).trusted("2001:db8::1"));
    }
};

QTEST_GUILESS_MAIN(TestClientAddress)
#include "test_client_address.moc"
