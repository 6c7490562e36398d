#include "TestApp.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/QtHttpLoader.h"
#include "shell/EffectMc.h"
#include "shell/MgrConnectMc.h"
#include "shell/ShellData.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>

// The faults of a network and a server, each against the real transport (the Qt loader, the
// connector and the common steps) and the application's ranking cache: the notice the user
// sees, the cache untouched unless an answer came, and the next request answered.
namespace {

// What the scripted server does with one request once its body has arrived.
struct Script {
    enum Kind {
        Answer, // write the bytes, then close
        Close,  // close at once, without a byte
        Reset,  // write the bytes, then reset the connection
        Hold,   // keep the request until released, then write the bytes and close
    };
    Kind kind = Answer;
    QByteArray bytes;
};

QByteArray httpAnswer(int status, const QByteArray &body, const QByteArray &extra = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
}

// A loopback server that plays one script a request, in order, and the good answer after them.
class ScriptedServer : public QObject {
public:
    ScriptedServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool listen() {
        const bool ok = server_.listen(QHostAddress::LocalHost, 0);
        port_ = server_.serverPort();
        return ok;
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    void close() { server_.close(); }

    void play(const Script &s) { scripts_.append(s); }
    int held() const { return int(held_.size()); }
    // Answers the request held last (newest) or first; with no bytes, closes its connection.
    void release(bool newest) {
        const auto [socket, bytes] = newest ? held_.takeLast() : held_.takeFirst();
        if (!socket)
            return;
        if (bytes.isEmpty()) {
            socket->close();
            return;
        }
        socket->write(bytes);
        socket->disconnectFromHost();
    }
    int requests = 0;
    QByteArray good;

private:
    void onData(QTcpSocket *socket) {
        QByteArray &buf = buffers_[socket];
        buf += socket->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const qsizetype at = buf.toLower().indexOf("content-length:");
        const qsizetype length = at < 0 ? 0 : buf.mid(at + 15, buf.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        if (buf.size() < end + 4 + length)
            return;
        buffers_.remove(socket);
        ++requests;
        const Script s = scripts_.isEmpty() ? Script{Script::Answer, good} : scripts_.takeFirst();
        switch (s.kind) {
        case Script::Answer:
            socket->write(s.bytes);
            socket->disconnectFromHost();
            break;
        case Script::Close:
            socket->close();
            break;
        case Script::Reset:
            socket->write(s.bytes);
            socket->flush();
            socket->abort();
            break;
        case Script::Hold:
            held_.append({socket, s.bytes});
            break;
        }
    }
    QTcpServer server_;
    quint16 port_ = 0;
    QList<Script> scripts_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> held_;
};

const QByteArray RATE_PAGE_1 = "pg=1&rc=1&rk1=1&nm1=%25E5%25A4%25AA%25E9%2583%258E&pt1=1500&mf1=0&mx=3&mp=21";
const QByteArray RATE_PAGE_2 = "pg=2&rc=1&rk1=11&nm1=jiro&pt1=1400&mf1=0&mx=3&mp=21";
const QByteArray WIN_PAGE_1 = "pg=1&rc=2&rk1=1&nm1=saburo&pt1=30&mf1=0&mx=1&mp=5";

// A logged-in user: a time-out shows its notice and nothing else.
struct MatrixApp {
    MatrixApp() {
        listening = server.listen();
        server.good = httpAnswer(200, RATE_PAGE_2);
        http = std::make_unique<QtHttpLoader>();
        device.platform.http = http.get();
        device.platform.address = server.address();
        ZavoniUtil::setTutorialFlgFromSo(device.stores, QStringLiteral("1"));
        app = std::make_unique<Zavoni>(device.platform);
        app->setLoginFlg(true);
    }
    ~MatrixApp() {
        // Pending replies go first, while the application object still stands.
        http.reset();
        app.reset();
    }
    MgrConnectMc *mgr() const { return app->mgr_connect_mc; }
    int effect() const { return app->effect_mc->code(); }
    Rows &rate() const { return app->shellData().rateRankingListData; }
    Zavoni *operator->() const { return app.get(); }
    void goTo(const QString &address) { app->platform().address = address; }
    void advance(int ms) { device.time.advance(ms); }

    ScriptedServer server;
    bool listening = false;
    FakeDevice device;
    std::unique_ptr<QtHttpLoader> http;
    std::unique_ptr<Zavoni> app;
};

#define WAIT_ANSWERED(m) QTRY_COMPARE_WITH_TIMEOUT((m).http->outstanding(), 0, 5000)

// Where the request goes: the scripted server, a port where nothing listens, or the port of a
// server that answered before and has gone.
enum class Address { Server, Refused, Gone };
} // namespace
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(Address)

class TestFaultMatrix : public QObject {
    Q_OBJECT
private slots:
    void fault_data() {
        QTest::addColumn<Address>("address");
        QTest::addColumn<QList<Script>>("scripts");
        // The loading indicator is still on when the time-out comes; else the answer was handled.
        QTest::addColumn<bool>("timesOut");
        QTest::addColumn<int>("notice"); // EffectMc's code once every answer is in
        QTest::addColumn<int>("rate");   // the rate page the cache then holds, 0 for none
        // A second request (the win ranking) goes out while the first is held; the held
        // answers are released newest first.
        QTest::addColumn<bool>("overlap");

        const auto answer = [](const QByteArray &bytes) { return QList<Script>{{Script::Answer, bytes}}; };
        const QByteArray head = httpAnswer(200, RATE_PAGE_1);
        const int timeout = ZavoniConst::EFFECT_TIMEOUT;
        const QList<Script> none;
        // Known at once: nobody listens, or the server says it is in trouble.
        const int unreachable = ZavoniConst::EFFECT_UNREACHABLE;
        QTest::newRow("server down") << Address::Gone << none << false << unreachable << 0 << false;
        QTest::newRow("connection refused") << Address::Refused << none << false << unreachable << 0 << false;
        // Qt sends a request once more when a connection closes before any byte of an answer.
        QTest::newRow("closed without an answer")
            << Address::Server << QList<Script>{{Script::Close, {}}, {Script::Close, {}}} << true << timeout << 0
            << false;
        QTest::newRow("reset mid-answer")
            << Address::Server << QList<Script>{{Script::Reset, head.left(head.size() - 20)}} << true << timeout << 0
            << false;
        // The length promises the whole page; the connection ends after a part that parses.
        QTest::newRow("truncated body") << Address::Server << answer(head.left(head.indexOf("&pt1"))) << true << timeout
                                        << 0 << false;
        QTest::newRow("http 500") << Address::Server << answer(httpAnswer(500, RATE_PAGE_1)) << false
                                  << ZavoniConst::EFFECT_ERROR_SERVER << 0 << false;
        QTest::newRow("http 502") << Address::Server << answer(httpAnswer(502, "")) << false
                                  << ZavoniConst::EFFECT_ERROR_SERVER << 0 << false;
        QTest::newRow("302") << Address::Server
                             << answer(httpAnswer(302, RATE_PAGE_1, "Location: /rankings/rankingList\r\n")) << true
                             << timeout << 0 << false;
        QTest::newRow("body that does not parse")
            << Address::Server << answer(httpAnswer(200, "<html>busy</html>")) << true << timeout << 0 << false;
        QTest::newRow("bad escape") << Address::Server << answer(httpAnswer(200, RATE_PAGE_1 + "&date=%G1")) << true
                                    << timeout << 0 << false;
        QTest::newRow("server error answer") << Address::Server << answer(httpAnswer(200, "error=2&mq=x")) << false
                                             << ZavoniConst::EFFECT_ERROR_SERVER << 0 << false;
        // Held past the time-out, then the server gives up without a byte.
        QTest::newRow("slow answer past 9.5 s")
            << Address::Server << QList<Script>{{Script::Hold, {}}} << true << timeout << 0 << false;
        // Handled as if it had come in time: the page is stored, the notice stays.
        QTest::newRow("late answer after the time-out")
            << Address::Server << QList<Script>{{Script::Hold, head}} << true << timeout << 1 << false;
        QTest::newRow("overlapping, answered in reverse order")
            << Address::Server << QList<Script>{{Script::Hold, head}, {Script::Hold, httpAnswer(200, WIN_PAGE_1)}}
            << false << ZavoniConst::EFFECT_NONE << 1 << true;
    }
    void fault() {
        QFETCH(Address, address);
        QFETCH(QList<Script>, scripts);
        QFETCH(bool, timesOut);
        QFETCH(int, notice);
        QFETCH(int, rate);
        QFETCH(bool, overlap);
        MatrixApp m;
        QVERIFY(m.listening);
        for (const Script &s : scripts)
            m.server.play(s);
        ScriptedServer gone;
        if (address == Address::Gone) {
            // The server answered a page before and has stopped since.
            QVERIFY(gone.listen());
            gone.good = httpAnswer(200, RATE_PAGE_2);
            m.goTo(gone.address());
            m.mgr()->ranking(1, 2);
            WAIT_ANSWERED(m);
            QVERIFY(m.rate().has(11));
            gone.close();
        } else if (address == Address::Refused) {
            // A port that was free a moment ago: nothing listens there now.
            QTcpServer elsewhere;
            QVERIFY(elsewhere.listen(QHostAddress::LocalHost, 0));
            m.goTo(QStringLiteral("http://127.0.0.1:%1/").arg(elsewhere.serverPort()));
        }
        if (address != Address::Gone) {
            // What an earlier page left, which a failure must not touch.
            m.rate().rows.insert(15, Record{{QStringLiteral("name"), QStringLiteral("kept")}});
            m.rate().info.insert(QStringLiteral("mx"), QStringLiteral("9"));
        }
        const Rows before = m.rate();
        const int held =
            int(std::count_if(scripts.begin(), scripts.end(), [](const Script &s) { return s.kind == Script::Hold; }));

        m.mgr()->ranking(1, 1);
        if (overlap) {
            QTRY_COMPARE_WITH_TIMEOUT(m.server.held(), 1, 5000);
            m.advance(5000);
            m.mgr()->ranking(2, 1);
        }
        if (held)
            QTRY_COMPARE_WITH_TIMEOUT(m.server.held(), held, 5000);
        else
            WAIT_ANSWERED(m);
        if (timesOut) {
            // Nothing is shown before the time-out, and nothing stored.
            QCOMPARE(m.effect(), ZavoniConst::EFFECT_NONE);
            QCOMPARE(m->loading_mc->state(), 2);
            m.advance(ConnectCommon::CONNECT_TIMEOUT_MS - 1);
            QCOMPARE(m.effect(), ZavoniConst::EFFECT_NONE);
            m.advance(1);
            QCOMPARE(m.effect(), ZavoniConst::EFFECT_TIMEOUT);
            QCOMPARE(m->loading_mc->state(), 1);
        }
        QCOMPARE(m.rate().rows, before.rows);
        QCOMPARE(m.rate().info, before.info);
        QVERIFY(m->shellData().winRankingListData.isEmpty());
        while (m.server.held())
            m.server.release(true);
        WAIT_ANSWERED(m);
        QCOMPARE(m.effect(), notice);
        QCOMPARE(m->loading_mc->state(), 1);
        QCOMPARE(m.rate().has(1), rate == 1);
        if (rate == 1)
            QCOMPARE(m.rate().rows[1].value("name"), QString::fromUtf8("太郎"));
        QCOMPARE(m->shellData().winRankingListData.has(1), overlap);
        if (overlap)
            QCOMPARE(m->shellData().winRankingListData.rows[1].value("name"), QStringLiteral("saburo"));

        // The next request goes out and its answer is stored; no time-out is left running.
        m.goTo(m.server.address());
        m.rate().clear();
        m.mgr()->ranking(1, 2);
        WAIT_ANSWERED(m);
        QVERIFY(m.rate().has(11));
        QCOMPARE(m.rate().info.value("mx"), QStringLiteral("3"));
        QCOMPARE(m->loading_mc->state(), 1);
        m.advance(ConnectCommon::CONNECT_TIMEOUT_MS);
        QCOMPARE(m.effect(), notice);
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "test_fault_matrix.moc"
