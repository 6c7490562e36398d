#include "NetFixture.h"
#include "RecordingHttpServer.h"
#include "core/ZavoniUtil.h"
#include "platform/QtHttpLoader.h"

#include <QSet>
#include <QTcpServer>
#include <QTest>

// The transport and the common steps over real HTTP against a recording server on a
// loopback port.
namespace {
struct NetHttp {
    explicit NetHttp(Random *random = nullptr) : rig(&http, random) {
        listening = server.listen();
        rig.platform.address = server.address();
    }
    RecordingHttpServer server;
    bool listening = false;
    NetRig rig;
    // Goes first, so that no pending reply outlives the steps it would call.
    QtHttpLoader http;
};

// Every request has come back or failed.
#define WAIT_ANSWERED(n) QTRY_COMPARE_WITH_TIMEOUT((n).http.outstanding(), 0, 5000)
} // namespace
Q_DECLARE_METATYPE(RecordingHttpServer::Reply)

class TestTransport : public QObject {
    Q_OBJECT
private slots:
    void wireBytesOfATwiceEncodedText() {
        NetHttp n;
        QVERIFY(n.listening);
        n.rig.random.value = 0.5;
        n.rig.send(ConnectPaths::URL_NEW_LOGIN,
                   Form()
                       .add(QStringLiteral("name"), FormCodec::encodeText(QString::fromUtf8("a%&+ 日本")))
                       .add(QStringLiteral("password"), FormCodec::encodeText(QStringLiteral("p%&+w x"))));
        QTRY_COMPARE_WITH_TIMEOUT(n.server.requests.size(), 1, 5000);
        const auto &req = n.server.requests[0];
        QVERIFY2(req.raw.startsWith("POST /logins/newLogin?50000 HTTP/1.1\r\n"), req.raw.constData());
        QCOMPARE(req.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(req.body, QByteArray("name=a%2525%2526%252B%2520%25E6%2597%25A5%25E6%259C%25AC"
                                      "&password=p%2525%2526%252Bw%2520x&game_id=3"));
        QVERIFY(req.raw.endsWith(req.body));
        WAIT_ANSWERED(n);
    }

    void keyIsReadWhenTheRequestIsBuilt() {
        NetHttp n;
        ZavoniUtil::setSessionKeyFromSo(n.rig.stores, QStringLiteral("old"));
        n.rig.send(ConnectPaths::URL_AUTO_LOGIN);
        QTRY_COMPARE_WITH_TIMEOUT(n.server.requests.size(), 1, 5000);
        ZavoniUtil::setSessionKeyFromSo(n.rig.stores, QStringLiteral("new"));
        n.rig.send(ConnectPaths::URL_BLOCK_OPEN);
        QTRY_COMPARE_WITH_TIMEOUT(n.server.requests.size(), 2, 5000);
        QCOMPARE(n.server.requests[0].body, QByteArray("session_key=old&game_id=3"));
        QCOMPARE(n.server.requests[1].body, QByteArray("session_key=new&game_id=3"));
        WAIT_ANSWERED(n);
    }

    void randomQueryInRangeAndFresh() {
        QtRandom random;
        NetHttp n(&random);
        constexpr int count = 12;
        for (int i = 0; i < count; ++i)
            n.rig.send(ConnectPaths::URL_BLOCK_OPEN);
        QTRY_COMPARE_WITH_TIMEOUT(n.server.requests.size(), count, 5000);
        QSet<int> seen;
        for (const auto &req : n.server.requests) {
            bool ok = false;
            const int r = req.query.toInt(&ok);
            QVERIFY2(ok && QByteArray::number(r) == req.query, req.query.constData());
            QVERIFY(r >= 0 && r <= 99999);
            seen.insert(r);
        }
        QVERIFY2(seen.size() > count / 2, "the query number must be drawn anew for each request");
        WAIT_ANSWERED(n);
    }

    void noAnswer_data() {
        using Reply = RecordingHttpServer::Reply;
        const QByteArray good = "pg=1&rc=1&rk1=1&nm1=abc&pt1=1500&mf1=0&mx=5";
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("refused");
        QTest::newRow("bad escape") << Reply{200, "pg=1&rc=1&nm1=%G1", {}, false, false} << false;
        QTest::newRow("pair without =") << Reply{200, "pg=1&rc=1&junk", {}, false, false} << false;
        QTest::newRow("invalid utf-8") << Reply{200, "pg=1&rc=1&nm1=%FF%FE", {}, false, false} << false;
        QTest::newRow("302") << Reply{302, good, {{"Location", "/rankings/rankingList"}}, false, false} << false;
        QTest::newRow("connection dropped") << Reply{200, good, {}, false, true} << false;
    }
    void noAnswer() {
        QFETCH(RecordingHttpServer::Reply, reply);
        QFETCH(bool, refused);
        NetHttp n;
        QVERIFY(n.listening);
        if (refused) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            n.rig.platform.address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
            closed.close();
        }
        n.server.enqueue("rankings/rankingList", reply);
        // Qt's HTTP stack sends a request once more when the connection closes before any
        // byte of an answer; that attempt is dropped as well.
        if (reply.drop)
            n.server.enqueue("rankings/rankingList", reply);
        n.rig.send(ConnectPaths::URL_RANKING);
        WAIT_ANSWERED(n);
        if (refused)
            QCOMPARE(n.server.requests.size(), 0);
        else if (reply.drop)
            QVERIFY(n.server.requests.size() >= 1);
        else
            QCOMPARE(n.server.requests.size(), 1); // a redirect is not followed
        QVERIFY(n.rig.answers.isEmpty());
        // Nothing is reported until the time-out.
        QCOMPARE(n.rig.ui.log, QStringList{"loading on"});
        QVERIFY(n.rig.net->loadingFlg);
        n.rig.time.advance(ConnectCommon::CONNECT_TIMEOUT_MS - 1);
        QCOMPARE(n.rig.ui.effect(), ZavoniConst::EFFECT_NONE);
        n.rig.time.advance(1);
        QCOMPARE(n.rig.ui.effect(), ZavoniConst::EFFECT_TIMEOUT);
        QVERIFY(!n.rig.ui.loading);
        QCOMPARE(n.rig.ui.log.last(), QStringLiteral("offer first"));
        QVERIFY(n.rig.answers.isEmpty());
    }

    // A refused connection and an HTTP 5xx are known at once for what they are: reported then,
    // with the time-out's steps, and no time-out follows.
    void failureKnownAtOnce_data() {
        using Reply = RecordingHttpServer::Reply;
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("notice");
        const QByteArray good = "pg=1&rc=1&rk1=1&nm1=abc&pt1=1500&mf1=0&mx=5";
        QTest::newRow("http 500") << Reply{500, good, {}, false, false} << false << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("http 503") << Reply{503, {}, {}, false, false} << false << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("connection refused") << Reply{} << true << ZavoniConst::EFFECT_UNREACHABLE;
    }
    void failureKnownAtOnce() {
        QFETCH(RecordingHttpServer::Reply, reply);
        QFETCH(bool, refused);
        QFETCH(int, notice);
        NetHttp n;
        QVERIFY(n.listening);
        if (refused) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            n.rig.platform.address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
            closed.close();
        }
        n.server.enqueue("rankings/rankingList", reply);
        n.rig.send(ConnectPaths::URL_RANKING);
        WAIT_ANSWERED(n);
        QVERIFY(n.rig.answers.isEmpty());
        QCOMPARE(n.rig.ui.effect(), notice);
        QVERIFY(!n.rig.ui.loading);
        QVERIFY(!n.rig.net->loadingFlg);
        QCOMPARE(n.rig.ui.log.last(), QStringLiteral("offer first"));
        const qsizetype logged = n.rig.ui.log.size();
        n.rig.time.advance(ConnectCommon::CONNECT_TIMEOUT_MS);
        QCOMPARE(n.rig.ui.effect(), notice);
        QCOMPARE(n.rig.ui.log.size(), logged);
    }

    void overlappingRequestsEachReachTheirHandler() {
        NetHttp n;
        QVERIFY(n.listening);
        n.server.enqueue("rankings/rankingList", RecordingHttpServer::Reply{200, "pg=2&rc=1", {}, true, false});
        n.server.enqueue("comments/blockOpen", "done=1");
        QList<Record> rankings, blockOpens;
        n.rig.net->send(ConnectPaths::URL_RANKING, Form(), [&](const Record &a) { rankings.append(a); });
        QTRY_COMPARE_WITH_TIMEOUT(n.server.held(), 1, 5000);
        n.rig.time.advance(5000);
        n.rig.net->send(ConnectPaths::URL_BLOCK_OPEN, Form(), [&](const Record &a) { blockOpens.append(a); });
        QTRY_COMPARE_WITH_TIMEOUT(blockOpens.size(), 1, 5000);
        // The first answer ends the shared steps for both.
        QVERIFY(!n.rig.ui.loading);
        QVERIFY(rankings.isEmpty());
        QCOMPARE(blockOpens[0].value("done"), QStringLiteral("1"));
        QVERIFY(n.server.release());
        WAIT_ANSWERED(n);
        QCOMPARE(rankings.size(), 1);
        QCOMPARE(rankings[0].value("pg"), QStringLiteral("2"));
        QCOMPARE(blockOpens.size(), 1);
        n.rig.time.advance(ConnectCommon::CONNECT_TIMEOUT_MS);
        QCOMPARE(n.rig.ui.effect(), ZavoniConst::EFFECT_NONE);
    }
};

QTEST_GUILESS_MAIN(TestTransport)
#include "test_transport.moc"
