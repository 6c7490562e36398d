#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MgrConnectMc.h"
#include "shell/ShellData.h"

#include <QTest>

// The common steps of every message as the application object shows them: the loading
// indicator, the notices, the login form after a time-out, over the fake loader and virtual time.
class TestConnectUi : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(t->loading_mc->state(), 1);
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
        QVERIFY(t->shellData().rateRankingListData.isEmpty());
    }
};

QTEST_MAIN(TestConnectUi)
#include "test_connect_ui.moc"
