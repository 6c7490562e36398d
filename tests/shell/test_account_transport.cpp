#include "RecordingHttpServer.h"
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/QtHttpLoader.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MarqueeMc.h"
#include "shell/MgrConnectMc.h"
#include "shell/ShellData.h"

#include <QTcpServer>
#include <QTest>

// The account, user and ranking messages over real HTTP against a recording server on a
// loopback port.
namespace {
struct NetApp {
    // The tutorial is done; a session key is stored only when given.
    explicit NetApp(const QString &sessionKey = QString(), Random *random = nullptr) {
        listening = server.listen();
        http = std::make_unique<QtHttpLoader>();
        device.platform.http = http.get();
        device.platform.address = server.address();
        if (random)
            device.platform.random = random;
        ZavoniUtil::setTutorialFlgFromSo(device.stores, QStringLiteral("1"));
        if (!sessionKey.isNull())
            ZavoniUtil::setSessionKeyFromSo(device.stores, sessionKey);
        app = std::make_unique<Zavoni>(device.platform);
    }
    ~NetApp() {
        // Pending replies go first, while the application object still stands.
        http.reset();
        app.reset();
    }
    MgrConnectMc *mgr() const { return app->mgr_connect_mc; }
    int effect() const { return app->effect_mc->code(); }
    QString storedKey() { return ZavoniUtil::getSessionKeyFromSo(device.stores); }

    RecordingHttpServer server;
    bool listening = false;
    FakeDevice device;
    std::unique_ptr<QtHttpLoader> http;
    std::unique_ptr<Zavoni> app;
};

// Every request of the client has come back or failed.
#define WAIT_ANSWERED(n) QTRY_COMPARE_WITH_TIMEOUT((n).http->outstanding(), 0, 5000)

using Send = std::function<void(MgrConnectMc *)>;
} // namespace
Q_DECLARE_METATYPE(Send)
Q_DECLARE_METATYPE(RecordingHttpServer::Reply)

class TestAccountTransport : public QObject {
    Q_OBJECT
private slots:
    void wireBytesOfATwiceEncodedName() {
        NetApp n;
        QVERIFY(n.listening);
        n.device.random.value = 0.5;
        n.mgr()->newLogin(QString::fromUtf8("a%&+ 日本"), QStringLiteral("p%&+w x"));
        QTRY_COMPARE_WITH_TIMEOUT(n.server.requests.size(), 1, 5000);
        const auto &req = n.server.requests[0];
        QVERIFY2(req.raw.startsWith("POST /logins/newLogin?50000 HTTP/1.1\r\n"), req.raw.constData());
        QCOMPARE(req.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(req.body, QByteArray("name=a%2525%2526%252B%2520%25E6%2597%25A5%25E6%259C%25AC"
                                      "&password=p%2525%2526%252Bw%2520x&game_id=3"));
        QVERIFY(req.raw.endsWith(req.body));
        WAIT_ANSWERED(n);
    }

    void sessionKeyByMessage_data() {
        QTest::addColumn<Send>("send");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("guestLogin: present, empty")
            << Send([](MgrConnectMc *m) { m->guestLogin(); }) << QByteArray("logins/guestLogin")
            << QByteArray("session_key=&game_id=3");
        QTest::newRow("autoLogin: stored")
            << Send([](MgrConnectMc *m) { m->autoLogin(); }) << QByteArray("logins/autoLogin")
            << QByteArray("session_key=k%2B1%2Fz&game_id=3");
        QTest::newRow("reAutoLogin: stored")
            << Send([](MgrConnectMc *m) { m->reAutoLogin(); }) << QByteArray("logins/autoLogin")
            << QByteArray("session_key=k%2B1%2Fz&game_id=3");
        QTest::newRow("newLogin: absent")
            << Send([](MgrConnectMc *m) { m->newLogin("abc", "pwd"); }) << QByteArray("logins/newLogin")
            << QByteArray("name=abc&password=pwd&game_id=3");
        QTest::newRow("yesLogin: absent")
            << Send([](MgrConnectMc *m) { m->yesLogin("abc", "pwd"); }) << QByteArray("logins/yesLogin")
            << QByteArray("name=abc&password=pwd&game_id=3");
        QTest::newRow("changeAcount: stored")
            << Send([](MgrConnectMc *m) { m->changeAcount("abc", "pwd"); }) << QByteArray("logins/changeAcount")
            << QByteArray("name=abc&password=pwd&session_key=k%2B1%2Fz&game_id=3");
        QTest::newRow("blockOpen: stored")
            << Send([](MgrConnectMc *m) { m->blockOpen(); }) << QByteArray("comments/blockOpen")
            << QByteArray("session_key=k%2B1%2Fz&game_id=3");
        QTest::newRow("ranking: stored") << Send([](MgrConnectMc *m) { m->ranking(2, 3); })
                                         << QByteArray("rankings/rankingList")
                                         << QByteArray("rank_code=2&page=3&session_key=k%2B1%2Fz&game_id=3");
    }
    void sessionKeyByMessage() {
        QFETCH(Send, send);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        NetApp n;
        QVERIFY(n.listening);
        // Stored after start-up, so no automatic login went out first.
        ZavoniUtil::setSessionKeyFromSo(n.device.stores, QStringLiteral("k+1/z"));
        send(n.mgr());
        QTRY_COMPARE_WITH_TIMEOUT(n.server.requests.size(), 1, 5000);
        QCOMPARE(n.server.requests[0].method, QByteArray("POST"));
        QCOMPARE(n.server.requests[0].path, path);
        QCOMPARE(n.server.requests[0].body, body);
        WAIT_ANSWERED(n);
    }

    void errorCodes_data() {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("1: session error") << QByteArray("1") << ZavoniConst::EFFECT_ERROR_SESSION << true;
        QTest::newRow("2: server error") << QByteArray("2") << ZavoniConst::EFFECT_ERROR_SERVER << false;
        QTest::newRow("3: no common reaction") << QByteArray("3") << ZavoniConst::EFFECT_NONE << false;
    }
    void errorCodes() {
        QFETCH(QByteArray, error);
        QFETCH(int, effect);
        QFETCH(bool, loggedOut);
        NetApp n(QStringLiteral("abc"));
        n.server.enqueue("logins/autoLogin", "name=%25E5%25A4%25AA%25E9%2583%258E&key=abc&lb=9");
        WAIT_ANSWERED(n);
        QVERIFY(n.app->loginFlg());
        QCOMPARE(n.app->btn_acount_mc->text("nameTxt"), QString::fromUtf8("太郎"));
        n.app->blockReleasable = QStringLiteral("1");

        n.server.enqueue("comments/blockOpen", "error=" + error + "&mq=%E6%B3%A8%E6%84%8F+now");
        n.mgr()->blockOpen();
        WAIT_ANSWERED(n);
        QCOMPARE(n.effect(), effect);
        QCOMPARE(n.app->marquee_mc->text("marqueeTxt"), QString::fromUtf8("注意 now"));
        QCOMPARE(n.app->loading_mc->state(), 1);
        QVERIFY(!n.mgr()->loadingFlg);
        // The handler stops at its first rule in every case.
        QCOMPARE(n.app->blockReleasable, QStringLiteral("1"));
        QCOMPARE(!n.app->loginFlg(), loggedOut);
        QCOMPARE(n.storedKey(), loggedOut ? QString() : QStringLiteral("abc"));
        QCOMPARE(n.app->btn_acount_mc->text("nameTxt"), loggedOut ? QStringLiteral("-") : QString::fromUtf8("太郎"));
        // The session error shows no login form; nothing replaces the notice later.
        QCOMPARE(n.app->login_form_mc->state(), int(LoginFormMc::HIDDEN));
        n.device.time.advance(20000);
        QCOMPARE(n.effect(), effect);
    }

    void noAnswer_data() {
        using Reply = RecordingHttpServer::Reply;
        const QByteArray good = "pg=1&rc=1&rk1=1&nm1=abc&pt1=1500&mf1=0&mx=5";
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("refused");
        // The notice shown at once when the failure is known for what it is; else the time-out's.
        QTest::addColumn<int>("atOnce");
        const int wait = ZavoniConst::EFFECT_NONE;
        QTest::newRow("bad escape") << Reply{200, "pg=1&rc=1&nm1=%G1", {}, false, false} << false << wait;
        QTest::newRow("pair without =") << Reply{200, "pg=1&rc=1&junk", {}, false, false} << false << wait;
        QTest::newRow("invalid utf-8") << Reply{200, "pg=1&rc=1&nm1=%FF%FE", {}, false, false} << false << wait;
        QTest::newRow("http 500") << Reply{500, good, {}, false, false} << false << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("302") << Reply{302, good, {{"Location", "/rankings/rankingList"}}, false, false} << false
                             << wait;
        QTest::newRow("connection dropped") << Reply{200, good, {}, false, true} << false << wait;
        QTest::newRow("connection refused") << Reply{} << true << ZavoniConst::EFFECT_UNREACHABLE;
    }
    void noAnswer() {
        QFETCH(RecordingHttpServer::Reply, reply);
        QFETCH(bool, refused);
        QFETCH(int, atOnce);
        NetApp n;
        QVERIFY(n.listening);
        n.app->shellData().winRankingListData.rows.insert(1, Record{{"rank", "1"}});
        if (refused) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            n.app->platform().address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
            closed.close();
        }
        n.server.enqueue("rankings/rankingList", reply);
        // Qt's HTTP stack sends a request once more when the connection closes before any
        // byte of an answer; that attempt is dropped as well.
        if (reply.drop)
            n.server.enqueue("rankings/rankingList", reply);
        n.mgr()->ranking(1, 1);
        WAIT_ANSWERED(n);
        if (refused)
            QCOMPARE(n.server.requests.size(), 0);
        else if (reply.drop)
            QVERIFY(n.server.requests.size() >= 1);
        else
            QCOMPARE(n.server.requests.size(), 1); // a redirect is not followed
        QVERIFY(n.app->shellData().rateRankingListData.isEmpty());
        QCOMPARE(n.app->shellData().winRankingListData.rows.size(), 1);
        if (atOnce != ZavoniConst::EFFECT_NONE) {
            // Reported as it is known, and no time-out follows.
            QCOMPARE(n.effect(), atOnce);
            QCOMPARE(n.app->loading_mc->state(), 1);
            n.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
            QCOMPARE(n.effect(), atOnce);
        } else {
            // Nothing is reported until the time-out.
            QCOMPARE(n.effect(), ZavoniConst::EFFECT_NONE);
            QCOMPARE(n.app->loading_mc->state(), 2);
            n.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS - 1);
            QCOMPARE(n.effect(), ZavoniConst::EFFECT_NONE);
            n.device.time.advance(1);
            QCOMPARE(n.effect(), ZavoniConst::EFFECT_TIMEOUT);
            QCOMPARE(n.app->loading_mc->state(), 1);
        }
        QCOMPARE(n.app->login_form_mc->state(), int(LoginFormMc::FIRST));
        QVERIFY(n.app->shellData().rateRankingListData.isEmpty());
    }

    void lateAnswerAfterTheTimeOutLogsIn() {
        NetApp n(QStringLiteral("abc"), nullptr);
        // The automatic login of start-up is held back by the server.
        n.server.enqueue("logins/autoLogin", RecordingHttpServer::Reply{200, "name=taro&key=k2&lb=0", {}, true, false});
        QTRY_COMPARE_WITH_TIMEOUT(n.server.held(), 1, 5000);
        QCOMPARE(n.app->login_form_mc->state(), int(LoginFormMc::AUTO_LOGIN));
        n.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
        QCOMPARE(n.effect(), ZavoniConst::EFFECT_TIMEOUT);
        QCOMPARE(n.app->login_form_mc->state(), int(LoginFormMc::RELOGIN));
        QVERIFY(n.server.release());
        WAIT_ANSWERED(n);
        QCOMPARE(n.effect(), ZavoniConst::EFFECT_LOGIN);
        QCOMPARE(n.app->login_form_mc->state(), int(LoginFormMc::HIDDEN));
        QVERIFY(!n.app->login_form_mc->displayFlg);
        QVERIFY(n.app->loginFlg());
        QCOMPARE(n.storedKey(), QStringLiteral("k2"));
        QCOMPARE(n.app->btn_acount_mc->text("nameTxt"), QStringLiteral("taro"));
    }

    void overlappingRequestsEachReachTheirHandler() {
        NetApp n;
        QVERIFY(n.listening);
        n.app->blockReleasable = QStringLiteral("1");
        n.server.enqueue(
            "rankings/rankingList",
            RecordingHttpServer::Reply{200, "pg=2&rc=1&rk1=11&nm1=abc&pt1=1500&mf1=1&mx=4", {}, true, false});
        n.server.enqueue("comments/blockOpen", "done=1");
        n.mgr()->ranking(1, 2);
        QTRY_COMPARE_WITH_TIMEOUT(n.server.held(), 1, 5000);
        n.device.time.advance(5000);
        n.mgr()->blockOpen();
        QTRY_COMPARE_WITH_TIMEOUT(n.app->blockReleasable, QStringLiteral("0"), 5000);
        // The first answer ends the shared steps for both.
        QCOMPARE(n.app->loading_mc->state(), 1);
        QVERIFY(n.app->shellData().rateRankingListData.isEmpty());
        QVERIFY(n.server.release());
        WAIT_ANSWERED(n);
        QCOMPARE(n.app->shellData().rateRankingListData.rows.value(11).value("rank"), QStringLiteral("11"));
        QCOMPARE(n.app->shellData().rateRankingListData.rows.value(11).value("mineFlg"), QStringLiteral("1"));
        QCOMPARE(n.app->shellData().rateRankingListData.info.value("mx"), QStringLiteral("4"));
        QVERIFY(n.app->shellData().winRankingListData.isEmpty());
        n.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
        QCOMPARE(n.effect(), ZavoniConst::EFFECT_NONE);
    }
};

QTEST_MAIN(TestAccountTransport)
#include "test_account_transport.moc"
