#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "shell/ConfirmMc.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MgrConnectMc.h"
#include "shell/NoticeMc.h"
#include "shell/RankingListMc.h"
#include "shell/TopPageMc.h"

#include <QTest>
#include <QUrlQuery>

// The login form driven through its controls, as the user does, over the fake loader.
namespace {
enum class Reach { Sent, Error1, Error2 };

struct LoginApp : TestApp {
    explicit LoginApp(const QHash<QString, QString> &store = {{"tutorial_flg", "1"}}) : TestApp(store) {}
    LoginFormMc *form() const { return app->login_form_mc; }
    int state() const { return form()->state(); }
    bool press(const char *control) { return TestApp::press(QStringLiteral("login_form_mc/") + control); }
    void type(const QString &name, const QString &password) {
        form()->typed("nameTxt", name);
        form()->typed("passwordTxt", password);
    }
    // The path of the last post and its fields after the form decoding.
    QString lastPath() const { return device.http.posts.isEmpty() ? QString() : device.http.posts.last().url.path(); }
    QString lastField(const QString &name) const {
        const QUrlQuery q(QString::fromLatin1(device.http.posts.last().body));
        return q.queryItemValue(name, QUrl::FullyDecoded);
    }
    // Everything the device has been told to keep, as one text.
    QString storedText() const {
        QString all;
        for (const QVariantHash &store : device.stores.data)
            for (const QVariant &v : store)
                all += v.toString() + u'\n';
        return all;
    }
};

QString repeat(const char *utf8, int n) {
    return QString::fromUtf8(utf8).repeated(n);
}
} // namespace
Q_DECLARE_METATYPE(Reach)

class TestLoginForm : public QObject {
    Q_OBJECT
private slots:
    void checkOfNameAndPassword_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Reach>("reach");
        const QString pass = QStringLiteral("secret");
        QTest::newRow("name of 2") << "ab" << pass << Reach::Error1;
        QTest::newRow("name of 3") << "abc" << pass << Reach::Sent;
        QTest::newRow("name of 20, password of 3") << repeat("a", 20) << "pwd" << Reach::Sent;
        QTest::newRow("name of 21") << repeat("a", 21) << pass << Reach::Error1;
        QTest::newRow("password of 2") << "abc"
                                       << "pw" << Reach::Error1;
        QTest::newRow("password of 20") << "abc" << repeat("p", 20) << Reach::Sent;
        QTest::newRow("password of 21") << "abc" << repeat("p", 21) << Reach::Error1;
        QTest::newRow("empty fields") << ""
                                      << "" << Reach::Error1;
        // Lengths count characters, not bytes or UTF-16 units.
        QTest::newRow("three kanji") << QString::fromUtf8("山田花") << pass << Reach::Sent;
        QTest::newRow("20 kanji") << repeat("将", 20) << pass << Reach::Sent;
        QTest::newRow("21 kanji") << repeat("将", 21) << pass << Reach::Error1;
        QTest::newRow("3 emoji outside the BMP") << repeat("😀", 3) << pass << Reach::Sent;
        QTest::newRow("20 emoji outside the BMP") << repeat("😀", 20) << pass << Reach::Sent;
        QTest::newRow("2 emoji outside the BMP") << repeat("😀", 2) << pass << Reach::Error1;
        QTest::newRow("% in the name") << "ab%c" << pass << Reach::Error1;
        QTest::newRow("& in the password") << "abc"
                                           << "pa&ss" << Reach::Error1;
        QTest::newRow("% in the password") << "abc"
                                           << "pa%ss" << Reach::Sent;
        QTest::newRow("& in the name") << "a&b c+d" << pass << Reach::Sent;
        QTest::newRow("admin name") << QString::fromUtf8("管理人") << pass << Reach::Error2;
        QTest::newRow("longer name beginning with admin") << QString::fromUtf8("管理人です") << pass << Reach::Sent;
        QTest::newRow("guest at the start") << QString::fromUtf8("ゲスト123") << pass << Reach::Error2;
        QTest::newRow("guest in the middle") << QString::fromUtf8("aゲストb") << pass << Reach::Error2;
        QTest::newRow("guest at the end") << QString::fromUtf8("abcゲスト") << pass << Reach::Error2;
        QTest::newRow("length before name rules") << QString::fromUtf8("ゲスト") << "pw" << Reach::Error1;
        QTest::newRow("% before name rules") << QString::fromUtf8("ゲスト%") << pass << Reach::Error1;
    }
    void checkOfNameAndPassword() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(Reach, reach);
        // The same check guards the login (states 4, 3) and the change of account (8, 7).
        for (const bool change : {false, true}) {
            LoginApp t;
            if (change) {
                QVERIFY(t.press("btn_guest_login_mc"));
                QVERIFY(t.device.http.answer("name=guest9&key=g1&lb=0"));
                t->login_form_mc->displayChange();
            } else {
                t->login_form_mc->displayFirst();
            }
            const qsizetype posts = t.device.http.posts.size();
            const int shownBefore = t.state();
            t.type(name, password);
            QVERIFY(t.press(change ? "btn_change_acount_mc" : "btn_new_login_mc"));
            const int error1 = change ? LoginFormMc::CHANGE_ERROR1 : LoginFormMc::LOGIN_ERROR1;
            const int error2 = change ? LoginFormMc::CHANGE_ERROR2 : LoginFormMc::LOGIN_ERROR2;
            switch (reach) {
            case Reach::Sent:
                QCOMPARE(t.device.http.posts.size(), posts + 1);
                QCOMPARE(t.lastPath(),
                         change ? QStringLiteral("/logins/changeAcount") : QStringLiteral("/logins/newLogin"));
                // One layer of encoding is left once the form's own is undone.
                QCOMPARE(t.lastField("name"), QString::fromLatin1(QUrl::toPercentEncoding(name)));
                QCOMPARE(t.lastField("password"), QString::fromLatin1(QUrl::toPercentEncoding(password)));
                QCOMPARE(t.state(), shownBefore);
                break;
            case Reach::Error1:
            case Reach::Error2:
                QCOMPARE(t.device.http.posts.size(), posts);
                QCOMPARE(t.state(), reach == Reach::Error1 ? error1 : error2);
                // The fields show what was just typed.
                QCOMPARE(t.form()->nameTxt(), name);
                QCOMPARE(t.form()->passwordTxt(), password);
                break;
            }
            QCOMPARE(t.form()->username, name);
        }
    }

    void correctingAfterAnErrorSendsTheNewValues() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("ab", "secret");
        QVERIFY(t.press("btn_new_login_mc"));
        QCOMPARE(t.state(), int(LoginFormMc::LOGIN_ERROR1));
        t.type("abc", "secret");
        QVERIFY(t.press("btn_new_login_mc"));
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/newLogin"));
        QCOMPARE(t.lastField("name"), QStringLiteral("abc"));
    }

    void newAccountAskedThenCreated() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type(QString::fromUtf8("山田"), "pass%1");
        QVERIFY(t.press("btn_new_login_mc"));
        QCOMPARE(t.state(), int(LoginFormMc::LOGIN_ERROR1)); // two characters
        t.type(QString::fromUtf8("山田花子"), "pass%1");
        QVERIFY(t.press("btn_new_login_mc"));
        QVERIFY(t.device.http.answer("lc=2"));
        // Create it? The typed values are still in the fields; nobody is logged in.
        QCOMPARE(t.state(), int(LoginFormMc::YES_NO));
        QVERIFY(!t->loginFlg());
        QCOMPARE(t.form()->nameTxt(), QString::fromUtf8("山田花子"));
        QCOMPARE(t.form()->passwordTxt(), QStringLiteral("pass%1"));
        // Only yes and no can be pressed in this state.
        QVERIFY(!t.press("btn_new_login_mc"));
        QVERIFY(!t.press("btn_guest_login_mc"));
        QVERIFY(t.press("btn_yes_login_mc"));
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/yesLogin"));
        QCOMPARE(t.lastField("name"), QStringLiteral("%E5%B1%B1%E7%94%B0%E8%8A%B1%E5%AD%90"));
        QCOMPARE(t.lastField("password"), QStringLiteral("pass%251"));
        QVERIFY(!QUrlQuery(QString::fromLatin1(t.device.http.posts.last().body)).hasQueryItem("session_key"));
        QVERIFY(t.device.http.answer("lc=2&name=%25E5%25B1%25B1%25E7%2594%25B0%25E8%258A%25B1%25E5%25AD%2590&key=n1"));
        QCOMPARE(t.state(), int(LoginFormMc::HIDDEN));
        QVERIFY(t->loginFlg());
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_LOGIN);
        QCOMPARE(t->btn_acount_mc->text("nameTxt"), QString::fromUtf8("山田花子"));
    }

    void yesSendsTheFieldsWithoutCheckingAgain() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "pass");
        QVERIFY(t.press("btn_new_login_mc"));
        QVERIFY(t.device.http.answer("lc=2"));
        t.type("ab", "pw");
        QVERIFY(t.press("btn_yes_login_mc"));
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/yesLogin"));
        QCOMPARE(t.lastField("name"), QStringLiteral("ab"));
        QVERIFY(t.device.http.answer("lc=3"));
        QCOMPARE(t.state(), int(LoginFormMc::LOGIN_ERROR2));
        QCOMPARE(t.form()->nameTxt(), QStringLiteral("ab"));
    }

    // A keychain that did not answer at start may still hold a guest's only key: the start
    // offers the login by name, never the first form whose new guest would replace that key.
    void unknownKeychainOffersTheLoginByName() {
        LoginApp t;
        t.device.stores.unknownSecrets = true;
        t.app = std::make_unique<Zavoni>(t.device.platform);
        QCOMPARE(t.state(), int(LoginFormMc::RELOGIN));
        t->login_form_mc->displayFirst();
        QCOMPARE(t.state(), int(LoginFormMc::RELOGIN));
        t.device.stores.unknownSecrets = false;
        t->login_form_mc->displayFirst();
        QCOMPARE(t.state(), int(LoginFormMc::FIRST));
    }

    // The server turns a login away for a while (error 5): the form stays, and says so.
    void refusedLoginSaysToTryLater_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::newRow("login") << QByteArray("btn_new_login_mc");
        QTest::newRow("guest") << QByteArray("btn_guest_login_mc");
    }
    void refusedLoginSaysToTryLater() {
        QFETCH(QByteArray, control);
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "pass");
        QVERIFY(t.press(control.constData()));
        QVERIFY(t.device.http.answer("error=5&msg=busy"));
        QCOMPARE(t.state(), int(LoginFormMc::FIRST));
        QVERIFY(t->notice_mc->displayFlg);
        QVERIFY(t->notice_mc->text(QStringLiteral("noticeTxt")).contains(QStringLiteral("しばらくしてから")));
    }

    void noReturnsToTheFirstState() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "pass");
        QVERIFY(t.press("btn_new_login_mc"));
        QVERIFY(t.device.http.answer("lc=2"));
        QVERIFY(t.press("btn_no_login_mc"));
        QCOMPARE(t.state(), int(LoginFormMc::FIRST));
        QCOMPARE(t.device.http.posts.size(), 1);
        QCOMPARE(t.form()->username, QStringLiteral("taro"));
        QVERIFY(!t.press("btn_yes_login_mc"));
    }

    void wrongPasswordShowsTheSecondError() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "wrong");
        QVERIFY(t.press("btn_new_login_mc"));
        QVERIFY(t.device.http.answer("lc=3"));
        QCOMPARE(t.state(), int(LoginFormMc::LOGIN_ERROR2));
        QCOMPARE(t.form()->passwordTxt(), QStringLiteral("wrong"));
        // From there the user corrects the fields and logs in.
        t.type("taro", "right");
        QVERIFY(t.press("btn_new_login_mc"));
        QVERIFY(t.device.http.answer("lc=1&name=taro&key=t1&lb=1"));
        QCOMPARE(t.state(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_LOGIN_BONUS);
    }

    void serverErrorKeepsStateAndFields_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("control");
        QTest::newRow("login") << int(LoginFormMc::FIRST) << QByteArray("btn_new_login_mc");
        QTest::newRow("yes") << int(LoginFormMc::YES_NO) << QByteArray("btn_yes_login_mc");
        QTest::newRow("change") << int(LoginFormMc::CHANGE) << QByteArray("btn_change_acount_mc");
    }
    void serverErrorKeepsStateAndFields() {
        QFETCH(int, state);
        QFETCH(QByteArray, control);
        LoginApp t;
        if (state == LoginFormMc::CHANGE) {
            QVERIFY(t.press("btn_guest_login_mc"));
            QVERIFY(t.device.http.answer("name=guest9&key=g1"));
            t->login_form_mc->displayChange();
        } else if (state == LoginFormMc::YES_NO) {
            t->login_form_mc->displayYesNo();
        } else {
            t->login_form_mc->displayFirst();
        }
        const bool loggedIn = t->loginFlg();
        t.type("taro", "pass");
        QVERIFY(t.press(control.constData()));
        QVERIFY(t.device.http.answer("error=2&lc=1&sn=1&name=x&key=x"));
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_ERROR_SERVER);
        QCOMPARE(t.state(), state);
        QCOMPARE(t.form()->nameTxt(), QStringLiteral("taro"));
        QCOMPARE(t.form()->passwordTxt(), QStringLiteral("pass"));
        QCOMPARE(t->loginFlg(), loggedIn);
    }

    void timeOutWhileLoggedOutShowsTheFirstStateAndKeepsTheCopy() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "pass");
        QVERIFY(t.press("btn_new_login_mc"));
        t.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_TIMEOUT);
        QCOMPARE(t.state(), int(LoginFormMc::FIRST));
        QCOMPARE(t.form()->username, QStringLiteral("taro"));
        QCOMPARE(t.form()->password, QStringLiteral("pass"));
    }

    void sessionErrorHidesTheForm() {
        LoginApp t({{"tutorial_flg", "1"}, {"sessionKey", "old"}});
        t->login_form_mc->displayChange();
        t.type("taro", "pass");
        QVERIFY(t.press("btn_change_acount_mc"));
        QVERIFY(t.device.http.answer("error=9"));      // the automatic login of start-up
        QVERIFY(t.device.http.answer("error=1&sn=1")); // the change of account
        QCOMPARE(t.state(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_ERROR_SESSION);
        QCOMPARE(ZavoniUtil::getSessionKeyFromSo(t.device.stores), QString());
    }

    void changeStateForAGuestShowsTheNameAndAnEmptyPassword() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "pass"); // typed, then the user chose the guest login instead
        QVERIFY(t.press("btn_guest_login_mc"));
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/guestLogin"));
        QVERIFY(t.device.http.answer("name=%25E3%2582%25B2%25E3%2582%25B9%25E3%2583%2588123&key=g1&lb=0"));
        QCOMPARE(t.state(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_LOGIN);
        // The account control of a guest opens the change of account.
        QVERIFY(t->btn_acount_mc->press());
        QCOMPARE(t.state(), int(LoginFormMc::CHANGE));
        QCOMPARE(t.form()->nameTxt(), QString::fromUtf8("ゲスト123"));
        QCOMPARE(t.form()->passwordTxt(), QString());
        QCOMPARE(t.form()->btn_logout_mc->x(), LoginFormMc::LOGOUT_X_GUEST);
        QVERIFY(t.form()->guestChange());
        QVERIFY(!t.press("btn_new_login_mc"));

        // Renamed: the form hides and the change notice plays.
        t.type(QString::fromUtf8("山田"), "pass");
        QVERIFY(t.press("btn_change_acount_mc"));
        QCOMPARE(t.state(), int(LoginFormMc::CHANGE_ERROR1));
        t.type(QString::fromUtf8("山田太郎"), "pass");
        QVERIFY(t.press("btn_change_acount_mc"));
        QVERIFY(QUrlQuery(QString::fromLatin1(t.device.http.posts.last().body)).queryItemValue("session_key") == "g1");
        QVERIFY(t.device.http.answer("sn=1"));
        QCOMPARE(t.state(), int(LoginFormMc::CHANGE_ERROR2));
        QCOMPARE(t.form()->nameTxt(), QString::fromUtf8("山田太郎"));
        QVERIFY(t.press("btn_change_acount_mc"));
        QVERIFY(t.device.http.answer("name=%25E5%25B1%25B1%25E7%2594%25B0%25E5%25A4%25AA%25E9%2583%258E&key=g1"));
        QCOMPARE(t.state(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_CHANGE_ACOUNT);
        QCOMPARE(t->btn_acount_mc->text("nameTxt"), QString::fromUtf8("山田太郎"));

        // A registered user reaches the change from the user info panel; logout stands apart.
        t->login_form_mc->displayChange();
        QCOMPARE(t.form()->btn_logout_mc->x(), LoginFormMc::LOGOUT_X_REGISTERED);
        QVERIFY(!t.form()->guestChange());
    }

    // A guest's logout loses the account for good: it is asked first, and only yes logs out.
    void aGuestsLogoutAsksFirst() {
        LoginApp t;
        QVERIFY(t.press("btn_guest_login_mc"));
        QVERIFY(t.device.http.answer("name=%25E3%2582%25B2%25E3%2582%25B9%25E3%2583%2588123&key=g1&lb=0"));
        QVERIFY(t->btn_acount_mc->press());
        QCOMPARE(t.state(), int(LoginFormMc::CHANGE));
        const int posts = t.device.http.posts.size();
        QVERIFY(t.press("btn_logout_mc"));
        QCOMPARE(t->confirm_mc->state(), int(ConfirmMc::GuestLogout));
        QVERIFY(t->loginFlg());
        QCOMPARE(t.device.http.posts.size(), posts);
        QVERIFY(t.TestApp::press("confirm_mc/btn_no_mc"));
        QVERIFY(t->loginFlg());
        QCOMPARE(t.state(), int(LoginFormMc::CHANGE));
        QCOMPARE(ZavoniUtil::getSessionKeyFromSo(t.device.stores), QStringLiteral("g1"));

        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(t.press("btn_logout_mc"));
        QVERIFY(t.TestApp::press("confirm_mc/btn_yes_mc"));
        QVERIFY(!t->loginFlg());
        QCOMPARE(t.state(), int(LoginFormMc::FIRST));
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/logout"));
    }

    void logoutShowsTheFirstState() {
        LoginApp t;
        QVERIFY(t.press("btn_guest_login_mc"));
        QVERIFY(t.device.http.answer("name=guest1&key=g1"));
        t->login_form_mc->displayChange();
        QVERIFY(t.press("btn_logout_mc"));
        QCOMPARE(t.state(), int(LoginFormMc::FIRST));
        QVERIFY(!t->loginFlg());
        // The server is told to end the session, with the key the device has just forgotten.
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/logout"));
        QCOMPARE(t.lastField(QStringLiteral("session_key")), QStringLiteral("g1"));
        QCOMPARE(ZavoniUtil::getSessionKeyFromSo(t.device.stores), QString());
        QCOMPARE(t->btn_acount_mc->text("nameTxt"), QStringLiteral("-"));
    }

    void autoLoginAndRelogin() {
        LoginApp t({{"tutorial_flg", "1"}, {"sessionKey", "k1"}});
        QCOMPARE(t.state(), int(LoginFormMc::AUTO_LOGIN));
        // No control can be pressed while the automatic login runs.
        for (const char *c : {"btn_guest_login_mc", "btn_new_login_mc", "btn_re_auto_login_mc", "btn_logout_mc"})
            QVERIFY2(!t.press(c), c);
        t.device.time.advance(MgrConnectMc::CONNECT_TIMEOUT_MS);
        QCOMPARE(t.state(), int(LoginFormMc::RELOGIN));
        t->ranking_list_mc->Screen::display();
        QVERIFY(t.press("btn_re_auto_login_mc"));
        QCOMPARE(t.state(), int(LoginFormMc::AUTO_LOGIN));
        QVERIFY(!t->ranking_list_mc->displayFlg);
        QVERIFY(t->top_page_mc->displayFlg);
        QCOMPARE(t.lastPath(), QStringLiteral("/logins/autoLogin"));
        QCOMPARE(t.lastField("session_key"), QStringLiteral("k1"));
    }

    void thePasswordStaysInTheForm() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t.type("taro", "hunter22");
        QVERIFY(t.press("btn_new_login_mc"));
        QVERIFY(t.device.http.answer("lc=2"));
        QVERIFY(t.press("btn_yes_login_mc"));
        QVERIFY(t.device.http.answer("lc=2&name=taro&key=t1&lb=0"));
        // Logged in: the form has let go of the password, and keeps the name.
        QCOMPARE(t.form()->password, QString());
        QCOMPARE(t.form()->passwordTxt(), QString());
        QCOMPARE(t.form()->nameTxt(), QStringLiteral("taro"));
        t->login_form_mc->displayChange();
        QCOMPARE(t.form()->passwordTxt(), QString());
        QCOMPARE(t->userData.value("password"), QString());
        for (const QString &v : t->userData)
            QVERIFY(!v.contains("hunter22"));
        QVERIFY(!t.storedText().contains("hunter22"));
        // Dumps show the form's flags and the typed name, never the password's copy.
        const QVariantMap fields = t.form()->fields();
        for (const QVariant &v : fields)
            QVERIFY(!v.toString().contains("hunter22"));
        QCOMPARE(fields.value("username").toString(), QStringLiteral("taro"));
    }

    void onlyTheTwoFieldsTakeTyping() {
        LoginApp t;
        t->login_form_mc->displayFirst();
        t->login_form_mc->typed("otherTxt", "x");
        QVERIFY(!t->login_form_mc->texts().contains("otherTxt"));
    }
};

QTEST_MAIN(TestLoginForm)
#include "test_login_form.moc"
