#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/MgrConnectMc.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"

#include <QSet>
#include <QTest>
#include <cstring>

// The steps every request and answer share, over the fake loader and virtual time.
class TestConnectSteps : public QObject {
    Q_OBJECT
private slots:
    void pathTable() {
        // One path per message, each relative and unique; only the three login paths
        // change how session_key travels.
        QSet<QString> seen;
        int absent = 0, empty = 0;
        for (const char *path : CONNECT_MESSAGE_PATHS) {
            QVERIFY(path[0] != '/');
            QVERIFY2(!seen.contains(QString::fromLatin1(path)), path);
            seen.insert(QString::fromLatin1(path));
            switch (ConnectPaths::sessionKeyRule(path)) {
            case ConnectPaths::SessionKey::Absent:
                ++absent;
                QVERIFY(!std::strcmp(path, "logins/newLogin") || !std::strcmp(path, "logins/yesLogin"));
                break;
            case ConnectPaths::SessionKey::Empty:
                ++empty;
                QCOMPARE(QString::fromLatin1(path), QStringLiteral("logins/guestLogin"));
                break;
            case ConnectPaths::SessionKey::Stored:
                break;
            }
        }
        QCOMPARE(seen.size(), 38);
        QCOMPARE(absent, 2);
        QCOMPARE(empty, 1);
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
        TestApp t({{"tutorial_flg", "1"}});
        t.device.random.value = fraction;
        t->mgr_connect_mc->blockOpen();
        QCOMPARE(t.device.http.posts.size(), 1);
        const QUrl url = t.device.http.posts[0].url;
        QCOMPARE(url.query(), query);
        QCOMPARE(url.toString(QUrl::RemoveQuery), t->platform().address + QStringLiteral("comments/blockOpen"));
    }

    void requestStepShowsLoadingAndClearsTopFlag() {
        TestApp t({{"tutorial_flg", "1"}});
        t->displayTop();
        QVERIFY(t->topDisplayFlg);
        t->mgr_connect_mc->ranking(1, 1);
        QVERIFY(!t->topDisplayFlg);
        QVERIFY(t->mgr_connect_mc->loadingFlg);
        QCOMPARE(t->loading_mc->state(), 2);
        QVERIFY(t.device.http.answer("pg=1&rc=1&mq=hello"));
        QVERIFY(!t->mgr_connect_mc->loadingFlg);
        QCOMPARE(t->loading_mc->state(), 1);
        QCOMPARE(t->mgr_connect_mc->connectTimer, Timers::Id(0));
    }

    void runningTimerIsNotRestarted() {
        TestApp t({{"tutorial_flg", "1"}});
        t->mgr_connect_mc->ranking(1, 1);
        t.device.time.advance(6000);
        t->mgr_connect_mc->ranking(1, 2); // the first request's timer goes on
        t.device.time.advance(3499);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_NONE);
        t.device.time.advance(1);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_TIMEOUT);
        QCOMPARE(t->loading_mc->state(), 1);
        // The next request starts a fresh one.
        t->effect_mc->setCode(ZavoniConst::EFFECT_NONE);
        t->mgr_connect_mc->ranking(1, 3);
        t.device.time.advance(9499);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_NONE);
        t.device.time.advance(1);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_TIMEOUT);
    }

    void answerStopsTheTimer() {
        TestApp t({{"tutorial_flg", "1"}});
        t->mgr_connect_mc->ranking(1, 1);
        t.device.time.advance(9000);
        QVERIFY(t.device.http.answer("pg=1&rc=1"));
        t.device.time.advance(60000);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_NONE);
    }

    void timeOutByLoginState_data() {
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("formState");
        QTest::newRow("logged in: notice only") << "abc" << true << int(LoginFormMc::HIDDEN);
        QTest::newRow("no key stored (0)") << "0" << false << int(LoginFormMc::FIRST);
        QTest::newRow("no key stored (empty)") << "" << false << int(LoginFormMc::FIRST);
        QTest::newRow("key stored, not logged in") << "abc" << false << int(LoginFormMc::RELOGIN);
    }
    void timeOutByLoginState() {
        QFETCH(QString, storedKey);
        QFETCH(bool, loggedIn);
        QFETCH(int, formState);
        TestApp t({{"tutorial_flg", "1"}});
        ZavoniUtil::setSessionKeyFromSo(t.device.stores, storedKey);
        t->setLoginFlg(loggedIn);
        t->login_form_mc->unDisplay();
        t->mgr_connect_mc->ranking(1, 1);
        t.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_TIMEOUT);
        QCOMPARE(t->login_form_mc->state(), formState);
    }

    void timeOutDuringStartUpLoginOffersRelogin() {
        TestApp t({{"tutorial_flg", "1"}, {"sessionKey", "abc"}});
        QCOMPARE(t.device.http.posts.size(), 1);
        QCOMPARE(t->login_form_mc->state(), int(LoginFormMc::AUTO_LOGIN));
        t.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_TIMEOUT);
        QCOMPARE(t->login_form_mc->state(), int(LoginFormMc::RELOGIN));
        // The relogin control starts the automatic login again.
        QVERIFY(t.press("login_form_mc/btn_re_auto_login_mc"));
        QCOMPARE(t->login_form_mc->state(), int(LoginFormMc::AUTO_LOGIN));
        QVERIFY(t->topDisplayFlg == false); // cleared by the request that followed displayTop
        QCOMPARE(t.device.http.posts.size(), 2);
        QCOMPARE(t.device.http.posts[1].url.path(), QStringLiteral("/logins/autoLogin"));
        QVERIFY(t.device.http.answer("error=9")); // the first, late answer: ignored
        QVERIFY(t.device.http.answer("name=abc&key=k2&lb=0"));
        QCOMPARE(t->login_form_mc->state(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_LOGIN);
    }

    void errorAsNumber_data() {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<int>("effect");
        QTest::newRow("1") << QByteArray("1") << ZavoniConst::EFFECT_ERROR_SESSION;
        QTest::newRow("2") << QByteArray("2") << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("02 reads as 2") << QByteArray("02") << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("3") << QByteArray("3") << ZavoniConst::EFFECT_NONE;
        QTest::newRow("empty") << QByteArray("") << ZavoniConst::EFFECT_NONE;
        QTest::newRow("text") << QByteArray("x") << ZavoniConst::EFFECT_NONE;
    }
    void errorAsNumber() {
        QFETCH(QByteArray, error);
        QFETCH(int, effect);
        TestApp t({{"tutorial_flg", "1"}});
        t->mgr_connect_mc->ranking(1, 1);
        QVERIFY(t.device.http.answer("error=" + error + "&pg=1&rc=1&rk1=1"));
        QCOMPARE(t->effect_mc->code(), effect);
        // Any error, whatever its value, stops the handler.
        QVERIFY(t->rateRankingListData.isEmpty());
    }
};

QTEST_MAIN(TestConnectSteps)
#include "test_connect_steps.moc"
