#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MgrConnectMc.h"
#include "shell/RankingListMc.h"
#include "shell/ShellData.h"
#include "shell/UserInfoMc.h"

#include <QTest>

// The account, user and ranking answers, over the fake loader: each message is sent, its
// answer given as the body the server would send.
namespace {
using Send = std::function<void(MgrConnectMc *)>;

// A started client with no request outstanding: the tutorial is done, no key stored.
struct App : TestApp {
    explicit App(const QHash<QString, QString> &store = {{"tutorial_flg", "1"}}) : TestApp(store) {}
    // Sends and answers one message; false when no request went out.
    bool exchange(const Send &send, const QByteArray &body) {
        const qsizetype before = device.http.posts.size();
        send(app->mgr_connect_mc);
        if (device.http.posts.size() != before + 1)
            return false;
        return device.http.answer(body);
    }
    QString storedKey() { return ZavoniUtil::getSessionKeyFromSo(device.stores); }
    QString label() const { return app->btn_acount_mc->text("nameTxt"); }
    int effect() const { return app->effect_mc->code(); }
    int form() const { return app->login_form_mc->state(); }
};

const Send GUEST = [](MgrConnectMc *m) { m->guestLogin(); };
const Send AUTO = [](MgrConnectMc *m) { m->autoLogin(); };
const Send RE_AUTO = [](MgrConnectMc *m) { m->reAutoLogin(); };
const Send NEW = [](MgrConnectMc *m) { m->newLogin("taro", "pass"); };
const Send YES = [](MgrConnectMc *m) { m->yesLogin("taro", "pass"); };
const Send CHANGE = [](MgrConnectMc *m) { m->changeAcount("taro", "pass"); };
const Send BLOCK_OPEN = [](MgrConnectMc *m) { m->blockOpen(); };
const Send RANKING = [](MgrConnectMc *m) { m->ranking(1, 1); };

// "山田" encoded twice, as the server sends a name.
const QByteArray YAMADA = "%25E5%25B1%25B1%25E7%2594%25B0";
} // namespace
Q_DECLARE_METATYPE(Send)

class TestAccountMessages : public QObject {
    Q_OBJECT
private slots:
    void saveUserDataCopiesEveryField() {
        App t;
        const QByteArray body = "name=" + YAMADA +
                                "&userId=77&key=s3cr3t&rp=1520&wcnt=12&lcnt=3&mvpcnt=2&cls=4&all=40"
                                "&vcnt=90&gcnt=8&bl=1&rrank=5&wrank=9&coin=130&planCount=6"
                                "&todayPlanCount=1&standardClearCount=11&standardCount=50&lc=1&lb=0";
        QVERIFY(t.exchange(GUEST, body));
        const Record &u = t->userData;
        const QList<QPair<const char *, QString>> expected = {
            {"name", QString::fromUtf8("山田")},
            {"userId", "77"},
            {"sessionKey", "s3cr3t"},
            {"ratePoint", "1520"},
            {"winCnt", "12"},
            {"loseCnt", "3"},
            {"mvpCnt", "2"},
            {"classNum", "4"},
            {"all", "40"},
            {"voteCnt", "90"},
            {"goodCnt", "8"},
            {"blockFlg", "1"},
            {"rateRank", "5"},
            {"winRank", "9"},
            {"coin", "130"},
            {"planCount", "6"},
            {"todayPlanCount", "1"},
            {"standardClearCount", "11"},
            {"standardCount", "50"},
        };
        for (const auto &[key, value] : expected)
            QVERIFY2(u.value(key) == value, key);
        QVERIFY(t->loginFlg());
        QCOMPARE(t.storedKey(), QStringLiteral("s3cr3t"));
        // Fields that are not user fields do not enter the record.
        QVERIFY(!u.contains("lc") && !u.contains("lb") && !u.contains("key"));
        QCOMPARE(t.label(), QString::fromUtf8("山田"));
    }

    void absentFieldsKeepTheirValues() {
        App t;
        t->userData.insert("coin", "55");
        QVERIFY(t.exchange(GUEST, "name=guest7&rp=1500"));
        QCOMPARE(t->userData.value("coin"), QStringLiteral("55"));
        QCOMPARE(t->userData.value("ratePoint"), QStringLiteral("1500"));
        // No key: not logged in, and nothing is stored on the device.
        QVERIFY(!t->loginFlg());
        QCOMPARE(t.storedKey(), QStringLiteral("0"));
        QCOMPARE(t.label(), QStringLiteral("guest7"));
    }

    void anErrorStopsEveryHandler_data() {
        QTest::addColumn<Send>("send");
        QTest::newRow("guestLogin") << GUEST;
        QTest::newRow("autoLogin") << AUTO;
        QTest::newRow("reAutoLogin") << RE_AUTO;
        QTest::newRow("newLogin") << NEW;
        QTest::newRow("yesLogin") << YES;
        QTest::newRow("changeAcount") << CHANGE;
        QTest::newRow("blockOpen") << BLOCK_OPEN;
        QTest::newRow("ranking") << RANKING;
    }
    void anErrorStopsEveryHandler() {
        QFETCH(Send, send);
        App t;
        t->login_form_mc->displayFirst();
        t->blockReleasable = "1";
        t->userKifu.rows.insert(1, {{"id", "4"}});
        // An answer that would act on every handler, but for its error.
        QVERIFY(t.exchange(send, "error=3&name=x%25&key=k&lc=1&lb=1&sn=0&pg=1&rc=1&rk1=1&blr=0&cls=1"));
        QCOMPARE(t.effect(), ZavoniConst::EFFECT_NONE);
        QVERIFY(!t->loginFlg());
        QCOMPARE(t.storedKey(), QStringLiteral("0"));
        QCOMPARE(t.label(), QStringLiteral("-"));
        QCOMPARE(t.form(), int(LoginFormMc::FIRST));
        QCOMPARE(t->blockReleasable, QStringLiteral("1"));
        QCOMPARE(t->userKifu.rows.size(), 1);
        QVERIFY(t->shellData().rateRankingListData.isEmpty());
        QCOMPARE(ZavoniUtil::getClassFromSo(t.device.stores), QStringLiteral("6"));
    }

    void loginEffects_data() {
        QTest::addColumn<Send>("send");
        QTest::addColumn<QByteArray>("bonus");
        QTest::addColumn<int>("effect");
        const int none = ZavoniConst::EFFECT_NONE, login = ZavoniConst::EFFECT_LOGIN,
                  bonus = ZavoniConst::EFFECT_LOGIN_BONUS, bonus2 = ZavoniConst::EFFECT_LOGIN_BONUS2;
        QTest::newRow("guest") << GUEST << QByteArray("lb=1&lbs=1") << login;
        QTest::newRow("auto, lb 0") << AUTO << QByteArray("lb=0") << login;
        QTest::newRow("auto, lb 1") << AUTO << QByteArray("lb=1") << bonus;
        QTest::newRow("auto, lb 1 lbs 0") << AUTO << QByteArray("lb=1&lbs=0") << bonus;
        QTest::newRow("auto, lb 1 lbs 1") << AUTO << QByteArray("lb=1&lbs=1") << bonus2;
        QTest::newRow("auto, lb 0 lbs 1") << AUTO << QByteArray("lb=0&lbs=1") << login;
        QTest::newRow("auto, no lb") << AUTO << QByteArray("lbs=1") << none;
        QTest::newRow("reAuto, lb 0") << RE_AUTO << QByteArray("lb=0") << none;
        QTest::newRow("reAuto, lb 1") << RE_AUTO << QByteArray("lb=1") << bonus;
        QTest::newRow("reAuto, lb 1 lbs 1") << RE_AUTO << QByteArray("lb=1&lbs=1") << bonus2;
        QTest::newRow("new, lc 1 lb 0") << NEW << QByteArray("lc=1&lb=0") << login;
        QTest::newRow("new, lc 1 lb 1") << NEW << QByteArray("lc=1&lb=1") << bonus;
        QTest::newRow("new, lc 1 lb 1 lbs 1: first kind") << NEW << QByteArray("lc=1&lb=1&lbs=1") << bonus;
        QTest::newRow("yes, lc 2") << YES << QByteArray("lc=2&lb=1") << login;
    }
    void loginEffects() {
        QFETCH(Send, send);
        QFETCH(QByteArray, bonus);
        QFETCH(int, effect);
        App t;
        QVERIFY(t.exchange(send, "name=taro&key=k9&" + bonus));
        QCOMPARE(t.effect(), effect);
        QVERIFY(t->loginFlg());
        QCOMPARE(t.label(), QStringLiteral("taro"));
    }

    void loginCodes_data() {
        QTest::addColumn<Send>("send");
        QTest::addColumn<QByteArray>("lc");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("form");
        QTest::newRow("newLogin 1: logged in") << NEW << QByteArray("1") << true << int(LoginFormMc::HIDDEN);
        QTest::newRow("newLogin 2: create it?") << NEW << QByteArray("2") << false << int(LoginFormMc::YES_NO);
        QTest::newRow("newLogin 3: wrong") << NEW << QByteArray("3") << false << int(LoginFormMc::LOGIN_ERROR2);
        QTest::newRow("newLogin other: nothing") << NEW << QByteArray("4") << false << int(LoginFormMc::FIRST);
        QTest::newRow("yesLogin 2: created") << YES << QByteArray("2") << true << int(LoginFormMc::HIDDEN);
        QTest::newRow("yesLogin 1: not created") << YES << QByteArray("1") << false << int(LoginFormMc::LOGIN_ERROR2);
        QTest::newRow("yesLogin 3: not created") << YES << QByteArray("3") << false << int(LoginFormMc::LOGIN_ERROR2);
    }
    void loginCodes() {
        QFETCH(Send, send);
        QFETCH(QByteArray, lc);
        QFETCH(bool, loggedIn);
        QFETCH(int, form);
        App t;
        t->login_form_mc->displayFirst();
        t->ranking_list_mc->Screen::display(); // shown, without fetching a page
        // The typed values the form shows again on its error and question states.
        t->login_form_mc->username = "taro";
        t->login_form_mc->password = "pass";
        QVERIFY(t.exchange(send, "lc=" + lc + "&name=" + YAMADA + "&key=k1&lb=0"));
        QCOMPARE(t->loginFlg(), loggedIn);
        QCOMPARE(t.form(), form);
        // Logging in hides every window; a miss leaves them and the user record alone.
        QCOMPARE(t->ranking_list_mc->displayFlg, !loggedIn);
        QCOMPARE(t.label(), loggedIn ? QString::fromUtf8("山田") : QStringLiteral("-"));
        QCOMPARE(t->userData.value("name"), loggedIn ? QString::fromUtf8("山田") : QStringLiteral("-"));
        QCOMPARE(t.storedKey(), loggedIn ? QStringLiteral("k1") : QStringLiteral("0"));
        if (form != int(LoginFormMc::HIDDEN) && form != int(LoginFormMc::FIRST)) {
            QCOMPARE(t->login_form_mc->nameTxt(), QStringLiteral("taro"));
            QCOMPARE(t->login_form_mc->passwordTxt(), QStringLiteral("pass"));
        }
    }

    void autoLoginHidesWindowsAndTakesFlagsAndClass() {
        App t({{"tutorial_flg", "1"}, {"sessionKey", "abc"}, {"classId", "3"}});
        QCOMPARE(t.device.http.posts.size(), 1); // the automatic login of start-up
        QCOMPARE(t.form(), int(LoginFormMc::AUTO_LOGIN));
        QVERIFY(t.device.http.answer("name=" + YAMADA + "&key=abc&lb=0&blr=1&cls=2"));
        QCOMPARE(t.form(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t->blockReleasable, QStringLiteral("1"));
        // Class 3 to class 2 is a promotion; it replaces the login notice.
        QCOMPARE(t.effect(), ZavoniConst::EFFECT_CLASS_UP);
        QCOMPARE(ZavoniUtil::getClassFromSo(t.device.stores), QStringLiteral("2"));
        QCOMPARE(t->userData.value("classNum"), QStringLiteral("2"));
    }

    void classAndBlockFlagOnlyWhenSent_data() {
        QTest::addColumn<Send>("send");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("blockReleasable");
        QTest::addColumn<QString>("storedClass");
        QTest::addColumn<int>("effect");
        QTest::newRow("auto, neither") << AUTO << QByteArray() << "1"
                                       << "3" << ZavoniConst::EFFECT_LOGIN;
        QTest::newRow("auto, same class") << AUTO << QByteArray("&cls=3&blr=0") << "0"
                                          << "3" << ZavoniConst::EFFECT_LOGIN;
        QTest::newRow("auto, lower class") << AUTO << QByteArray("&cls=5") << "1"
                                           << "5" << ZavoniConst::EFFECT_LOGIN;
        QTest::newRow("reAuto, promotion") << RE_AUTO << QByteArray("&cls=1&blr=0") << "0"
                                           << "1" << ZavoniConst::EFFECT_CLASS_UP;
        // The name and password logins carry figures but no class-up step.
        QTest::newRow("new, promotion ignored") << NEW << QByteArray("&lc=1&cls=1&blr=0") << "1"
                                                << "3" << ZavoniConst::EFFECT_LOGIN;
    }
    void classAndBlockFlagOnlyWhenSent() {
        QFETCH(Send, send);
        QFETCH(QByteArray, extra);
        QFETCH(QString, blockReleasable);
        QFETCH(QString, storedClass);
        QFETCH(int, effect);
        App t({{"tutorial_flg", "1"}, {"classId", "3"}});
        t->blockReleasable = "1";
        QVERIFY(t.exchange(send, "name=taro&key=k&lb=0" + extra));
        QCOMPARE(t->blockReleasable, blockReleasable);
        QCOMPARE(ZavoniUtil::getClassFromSo(t.device.stores), storedClass);
        QCOMPARE(t.effect(), effect);
    }

    void reAutoLoginKeepsWindowsAndRedrawsTheUserInfo() {
        App t;
        QVERIFY(t.exchange(GUEST, "name=taro&key=k&coin=10"));
        t->user_info_mc->display();
        QCOMPARE(t->user_info_mc->text("coinTxt"), QStringLiteral("10"));
        QVERIFY(t.exchange(RE_AUTO, "name=taro&key=k&coin=25&lb=0"));
        QVERIFY(t->user_info_mc->displayFlg);
        QCOMPARE(t->user_info_mc->text("coinTxt"), QStringLiteral("25"));
    }

    void changeAcount_data() {
        QTest::addColumn<QByteArray>("sn");
        QTest::addColumn<bool>("changed");
        QTest::newRow("sn 1: name in use") << QByteArray("&sn=1") << false;
        QTest::newRow("sn 0") << QByteArray("&sn=0") << true;
        QTest::newRow("no sn") << QByteArray() << true;
    }
    void changeAcount() {
        QFETCH(QByteArray, sn);
        QFETCH(bool, changed);
        App t;
        QVERIFY(t.exchange(GUEST, "name=%25E3%2582%25B2%25E3%2582%25B9%25E3%2583%2588123&key=g1&coin=5"));
        t->userKifu.rows.insert(1, {{"id", "4"}});
        t->userKifuDetail[4].answerCsv = "77760_";
        t->effect_mc->setCode(ZavoniConst::EFFECT_NONE);
        t->login_form_mc->displayChange();
        t->login_form_mc->username = "yamada";
        t->login_form_mc->password = "pass";
        const Record before = t->userData;
        QVERIFY(t.exchange(CHANGE, "name=" + YAMADA + "&key=g2&coin=7" + sn));
        if (!changed) {
            QCOMPARE(t.form(), int(LoginFormMc::CHANGE_ERROR2));
            QCOMPARE(t->login_form_mc->nameTxt(), QStringLiteral("yamada"));
            QCOMPARE(t->userData, before);
            QCOMPARE(t.storedKey(), QStringLiteral("g1"));
            QCOMPARE(t->userKifu.rows.size(), 1);
            QCOMPARE(t.effect(), ZavoniConst::EFFECT_NONE);
            return;
        }
        QCOMPARE(t.form(), int(LoginFormMc::HIDDEN));
        QCOMPARE(t.effect(), ZavoniConst::EFFECT_CHANGE_ACOUNT);
        QCOMPARE(t.label(), QString::fromUtf8("山田"));
        QCOMPARE(t->userData.value("coin"), QStringLiteral("7"));
        QCOMPARE(t.storedKey(), QStringLiteral("g2"));
        // The personal records were the other account's.
        QVERIFY(t->userKifu.isEmpty());
        QVERIFY(t->userKifuDetail.isEmpty());
        QVERIFY(!t->userData.contains("sn"));
    }

    void blockOpen_data() {
        QTest::addColumn<bool>("topShown");
        QTest::addColumn<QString>("blockReleasable");
        QTest::newRow("released") << false << "0";
        QTest::newRow("top page shown meanwhile") << true << "1";
    }
    void blockOpen() {
        QFETCH(bool, topShown);
        QFETCH(QString, blockReleasable);
        App t;
        t->blockReleasable = "1";
        t->user_info_mc->display();
        t->mgr_connect_mc->blockOpen();
        if (topShown)
            t->displayTop();
        QVERIFY(t.device.http.answer("done=1"));
        QCOMPARE(t->blockReleasable, blockReleasable);
        // The panel's answer hook hides the windows; it is not called behind the top page.
        QCOMPARE(t->user_info_mc->displayFlg, topShown);
    }

    void rankingFillsItsPageOfTheChosenCache_data() {
        QTest::addColumn<QByteArray>("rc");
        QTest::addColumn<bool>("rate");
        QTest::newRow("rc 1: rate") << QByteArray("1") << true;
        QTest::newRow("rc 2: win count") << QByteArray("2") << false;
        QTest::newRow("rc 01 reads as 1") << QByteArray("01") << true;
        QTest::newRow("no rc: win count") << QByteArray() << false;
    }
    void rankingFillsItsPageOfTheChosenCache() {
        QFETCH(QByteArray, rc);
        QFETCH(bool, rate);
        App t;
        for (Rows *rows : {&t->shellData().rateRankingListData, &t->shellData().winRankingListData})
            for (int i = 1; i <= 20; ++i)
                rows->rows.insert(i, {{"rank", QString::number(i)}});
        QByteArray body = "pg=3&mx=7&mp=2&date=%25E6%2598%25A8%25E6%2597%25A5" + (rc.isNull() ? "" : "&rc=" + rc);
        for (int i = 1; i <= 9; ++i) { // row 10 is missing from the answer
            const QByteArray n = QByteArray::number(i);
            body += "&rk" + n + "=" + QByteArray::number(20 + i) + "&pt" + n + "=" + QByteArray::number(1600 - i) +
                    "&mf" + n + "=" + (i == 4 ? "1" : "0") + "&nm" + n + "=" + (i == 1 ? YAMADA : "p" + n);
        }
        QVERIFY(t.exchange([](MgrConnectMc *m) { m->ranking(1, 3); }, body));
        Rows &chosen = rate ? t->shellData().rateRankingListData : t->shellData().winRankingListData;
        Rows &other = rate ? t->shellData().winRankingListData : t->shellData().rateRankingListData;
        QCOMPARE(other.rows.size(), 20);
        QVERIFY(other.info.isEmpty());
        QCOMPARE(chosen.rows.size(), 30);
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(chosen.rows.value(i), Record({{"rank", QString::number(i)}}));
        QCOMPARE(chosen.rows.value(21),
                 Record({{"rank", "21"}, {"name", QString::fromUtf8("山田")}, {"point", "1599"}, {"mineFlg", "0"}}));
        QCOMPARE(chosen.rows.value(24).value("mineFlg"), QStringLiteral("1"));
        // A row the answer lacks is written all the same, with its fields absent.
        QVERIFY(chosen.rows.contains(30));
        QVERIFY(chosen.rows.value(30).isEmpty());
        // The date travels as a display text and is decoded only by the screen that shows it.
        QCOMPARE(chosen.info, Record({{"mx", "7"}, {"mp", "2"}, {"date", QStringLiteral("%E6%98%A8%E6%97%A5")}}));
        QCOMPARE(t->ranking_list_mc->page, 3);
    }

    void rankingRulesThatStop_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("topShown");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("effect");
        QTest::newRow("error 2") << QByteArray("error=2&pg=1&rc=1&rk1=1") << false << false
                                 << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("no pg") << QByteArray("rc=1&rk1=1") << false << false << ZavoniConst::EFFECT_NONE;
        QTest::newRow("pg not a page") << QByteArray("pg=x&rc=1&rk1=1") << false << false << ZavoniConst::EFFECT_NONE;
        QTest::newRow("top page shown: stored, not drawn")
            << QByteArray("pg=2&rc=1&rk1=11") << true << true << ZavoniConst::EFFECT_NONE;
    }
    void rankingRulesThatStop() {
        QFETCH(QByteArray, body);
        QFETCH(bool, topShown);
        QFETCH(bool, stored);
        QFETCH(int, effect);
        App t;
        t->mgr_connect_mc->ranking(1, 2);
        if (topShown)
            t->displayTop();
        QVERIFY(t.device.http.answer(body));
        QCOMPARE(t.effect(), effect);
        QVERIFY(t->shellData().winRankingListData.isEmpty());
        QCOMPARE(t->shellData().rateRankingListData.rows.value(11).value("rank"),
                 stored ? QStringLiteral("11") : QString());
        QCOMPARE(t->ranking_list_mc->page, 1); // not told to draw
    }
};

QTEST_MAIN(TestAccountMessages)
#include "test_account_messages.moc"
