#include "NetFixture.h"
#include "core/ZavoniUtil.h"

#include <QSet>
#include <QTest>
#include <cstring>

namespace {
// How a room adds its messages: a class that holds the common steps, one send line a message.
struct RoomMessages {
    ConnectCommon &net;
    QList<Record> told;
    void gameList(int page) {
        net.send(ConnectPaths::URL_GAME_LIST, Form().add(QStringLiteral("page"), page), this,
                 &RoomMessages::tellGameList);
    }
    void tellGameList(const Record &answer) { told.append(answer); }
};
} // namespace

// The steps every request and answer share, over the fake loader, virtual time and a fake
// user interface.
class TestConnectSteps : public QObject {
    Q_OBJECT
private slots:
    void pathTable() {
        // One path per message, each relative and unique; only the three login paths
        // change how session_key travels.
        QSet<QString> seen;
        int absent = 0, empty = 0;
        for (const ConnectPath &message : CONNECT_MESSAGE_PATHS) {
            const char *path = message.path;
            QVERIFY(path[0] != '/');
            QVERIFY2(!seen.contains(QString::fromLatin1(path)), path);
            seen.insert(QString::fromLatin1(path));
            switch (message.sessionKey) {
            case ConnectPath::SessionKey::Absent:
                ++absent;
                QVERIFY(!std::strcmp(path, "logins/newLogin") || !std::strcmp(path, "logins/yesLogin"));
                break;
            case ConnectPath::SessionKey::Empty:
                ++empty;
                QCOMPARE(QString::fromLatin1(path), QStringLiteral("logins/guestLogin"));
                break;
            case ConnectPath::SessionKey::Stored:
                break;
            }
        }
        // The protocol's 38 messages, the logout, which ends the session on the server, and the
        // three counts that open screens and the top page ask for by themselves.
        QCOMPARE(seen.size(), 42);
        QVERIFY(seen.contains(QStringLiteral("logins/logout")));
        QCOMPARE(absent, 2);
        QCOMPARE(empty, 1);
    }

    void formBySessionKeyRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("stored, read at the request")
            << "games/gameList" << QByteArray("page=2&session_key=k%2B1&game_id=3");
        QTest::newRow("present, empty") << "logins/guestLogin" << QByteArray("page=2&session_key=&game_id=3");
        QTest::newRow("absent") << "logins/newLogin" << QByteArray("page=2&game_id=3");
    }
    void formBySessionKeyRule() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        const auto message = std::find_if(std::begin(CONNECT_MESSAGE_PATHS), std::end(CONNECT_MESSAGE_PATHS),
                                          [&](const ConnectPath &m) { return path == QLatin1String(m.path); });
        QVERIFY(message != std::end(CONNECT_MESSAGE_PATHS));
        NetRig n;
        ZavoniUtil::setSessionKeyFromSo(n.stores, QStringLiteral("old"));
        n.send(*message, Form().add(QStringLiteral("page"), 2)); // the form of one request
        ZavoniUtil::setSessionKeyFromSo(n.stores, QStringLiteral("k+1"));
        n.send(*message, Form().add(QStringLiteral("page"), 2));
        QCOMPARE(n.http.posts.size(), 2);
        QCOMPARE(n.http.posts[1].body, body);
        QCOMPARE(n.http.posts[1].url.path(), QLatin1Char('/') + path);
    }

    void aRoomAddsAMessageInOneLine() {
        NetRig n;
        ZavoniUtil::setSessionKeyFromSo(n.stores, QStringLiteral("k"));
        RoomMessages room{*n.net, {}};
        room.gameList(3);
        QCOMPARE(n.http.posts.size(), 1);
        QCOMPARE(n.http.posts[0].url.path(), QStringLiteral("/games/gameList"));
        QCOMPARE(n.http.posts[0].body, QByteArray("page=3&session_key=k&game_id=3"));
        QVERIFY(n.http.answer("pg=3&mq=x"));
        QCOMPARE(room.told.size(), 1);
        QCOMPARE(room.told[0].value("pg"), QStringLiteral("3"));
        QCOMPARE(n.ui.log.last(), QStringLiteral("marquee x"));
    }

    void queryNumber_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("query");
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("floor, not round") << 0.123456 << "12345";
        QTest::newRow("just below 1") << 0.9999999 << "99999";
    }
    void queryNumber() {
        QFETCH(double, fraction);
        QFETCH(QString, query);
        NetRig n;
        n.random.value = fraction;
        n.send(ConnectPaths::URL_BLOCK_OPEN);
        QCOMPARE(n.http.posts.size(), 1);
        const QUrl url = n.http.posts[0].url;
        QCOMPARE(url.query(), query);
        QCOMPARE(url.toString(QUrl::RemoveQuery), n.net->address() + QStringLiteral("comments/blockOpen"));
    }

    void requestAndAnswerSteps() {
        NetRig n;
        n.send(ConnectPaths::URL_RANKING);
        QVERIFY(n.net->loadingFlg);
        QCOMPARE(n.ui.log, QStringList{"loading on"});
        QVERIFY(n.answers.isEmpty());
        QVERIFY(n.http.answer("pg=1&rc=1&mq=hello"));
        QVERIFY(!n.net->loadingFlg);
        QCOMPARE(n.ui.log, (QStringList{"loading on", "loading off", "marquee hello"}));
        QCOMPARE(n.net->connectTimer, Timers::Id(0));
        // The handler runs after the common steps, with the whole answer.
        QCOMPARE(n.answers.size(), 1);
        QCOMPARE(n.answers[0].value("mq"), QStringLiteral("hello"));
    }

    void runningTimerIsNotRestarted() {
        NetRig n;
        n.send(ConnectPaths::URL_RANKING);
        n.time.advance(6000);
        n.send(ConnectPaths::URL_RANKING); // the first request's timer goes on
        n.time.advance(3499);
        QCOMPARE(n.ui.effect(), ZavoniConst::EFFECT_NONE);
        n.time.advance(1);
        QCOMPARE(n.ui.effect(), ZavoniConst::EFFECT_TIMEOUT);
        QVERIFY(!n.ui.loading);
        // The next request starts a fresh one.
        n.ui.log.clear();
        n.send(ConnectPaths::URL_RANKING);
        n.time.advance(9499);
        QCOMPARE(n.ui.effect(), ZavoniConst::EFFECT_NONE);
        n.time.advance(1);
        QCOMPARE(n.ui.effect(), ZavoniConst::EFFECT_TIMEOUT);
    }

    void answerStopsTheTimer() {
        NetRig n;
        n.send(ConnectPaths::URL_RANKING);
        n.time.advance(9000);
        QVERIFY(n.http.answer("pg=1&rc=1"));
        n.time.advance(60000);
        QCOMPARE(n.ui.effect(), ZavoniConst::EFFECT_NONE);
    }

    void timeOutByLoginState_data() {
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("log");
        const QString timeout = QStringLiteral("effect %1").arg(ZavoniConst::EFFECT_TIMEOUT);
        QTest::newRow("logged in: notice only") << "abc" << true << QStringList{"loading off", timeout};
        QTest::newRow("no key stored (0)") << "0" << false << QStringList{"loading off", timeout, "offer first"};
        QTest::newRow("no key stored (empty)") << "" << false << QStringList{"loading off", timeout, "offer first"};
        QTest::newRow("key stored, not logged in")
            << "abc" << false << QStringList{"loading off", timeout, "offer relogin"};
    }
    void timeOutByLoginState() {
        QFETCH(QString, storedKey);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, log);
        NetRig n;
        ZavoniUtil::setSessionKeyFromSo(n.stores, storedKey);
        n.ui.loggedIn = loggedIn;
        n.send(ConnectPaths::URL_RANKING);
        n.ui.log.clear();
        n.time.advance(ConnectCommon::CONNECT_TIMEOUT_MS - 1);
        QVERIFY(n.ui.log.isEmpty());
        n.time.advance(1);
        QCOMPARE(n.ui.log, log);
        QCOMPARE(n.net->connectTimer, Timers::Id(0));
        // A late answer is handled as if it had come in time.
        QVERIFY(n.http.answer("pg=1"));
        QCOMPARE(n.answers.size(), 1);
    }

    void errorAsNumber_data() {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("logout");
        QTest::newRow("1") << QByteArray("1") << ZavoniConst::EFFECT_ERROR_SESSION << true;
        QTest::newRow("2") << QByteArray("2") << ZavoniConst::EFFECT_ERROR_SERVER << false;
        QTest::newRow("02 reads as 2") << QByteArray("02") << ZavoniConst::EFFECT_ERROR_SERVER << false;
        QTest::newRow("3") << QByteArray("3") << ZavoniConst::EFFECT_NONE << false;
        QTest::newRow("empty") << QByteArray("") << ZavoniConst::EFFECT_NONE << false;
        QTest::newRow("text") << QByteArray("x") << ZavoniConst::EFFECT_NONE << false;
    }
    void errorAsNumber() {
        QFETCH(QByteArray, error);
        QFETCH(int, effect);
        QFETCH(bool, logout);
        NetRig n;
        n.ui.loggedIn = true;
        n.send(ConnectPaths::URL_RANKING);
        QVERIFY(n.http.answer("error=" + error + "&mq=m"));
        QCOMPARE(n.ui.effect(), effect);
        QCOMPARE(n.ui.log.contains("logout"), logout);
        // The notice comes before the logout, and the marquee still follows the answer.
        QCOMPARE(n.ui.log.last(), QStringLiteral("marquee m"));
        if (logout)
            QVERIFY(n.ui.log.indexOf(QStringLiteral("effect %1").arg(effect)) < n.ui.log.indexOf("logout"));
        // The handler is still called: it stops by its own first rule.
        QCOMPARE(n.answers.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestConnectSteps)
#include "test_connect_steps.moc"
