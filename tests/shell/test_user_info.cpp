// The user info panel with its block release and reload, and the coin panel with the
// offerwall.
#include "BuildSettings.h"
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "shell/BtnBlockOpenMc.h"
#include "shell/CoinGetMc.h"
#include "shell/LoginFormMc.h"
#include "shell/ShellData.h"
#include "shell/TopPageMc.h"
#include "shell/UserInfoMc.h"

#include <QtTest>

// Drives the user info panel and the coin panel through a whole application built on a fake
// device, without a window. Each test builds its own application, so nothing carries over between
// them. Apart from the offerwall test, they call logIn to write known figures into userData,
// display the panel, then read its text fields and press its buttons by name. Server answers are
// played by hand: a test changes userData and calls the panel's tell method itself. What a press
// causes is read from the fake's recorded posts and opened addresses and from the application's
// caches.
class TestUserInfo : public QObject {
    Q_OBJECT
private slots:
    void panelShowsEveryFigure();
    void blockRelease_data();
    void blockRelease();
    void blockReleaseAnswerClosesThePanel();
    void reloadRefreshesInPlace();
    void changeUserOpensTheChangeForm();
    void rewardCoins_data();
    void rewardCoins();
    void coinPageClosesThePanelFirst();
};

namespace {
// With the tutorial seen and a session key stored, start-up sends the automatic login at once. One
// request is therefore already recorded before a test acts, which is why the tests below compare
// against a count taken earlier and not against zero.
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")},
                                      {QStringLiteral("sessionKey"), QStringLiteral("k1")}};

// A logged-in registered user, as the automatic-login answer leaves it.
void logIn(TestApp &t) {
    // No login answer is delivered here, so the form that start-up puts up is taken down by hand.
    t->login_form_mc->unDisplay();
    // A reference, so the inserts below go straight into the application's own record.
    Record &u = t->userData;
    t->setLoginFlg(true);
    u.insert(QStringLiteral("name"), QStringLiteral("はなこ"));
    // The figures shown as text all differ from each other, so a field fed from the wrong key
    // fails the comparison.
    u.insert(QStringLiteral("winCnt"), QStringLiteral("12"));
    u.insert(QStringLiteral("loseCnt"), QStringLiteral("8"));
    u.insert(QStringLiteral("ratePoint"), QStringLiteral("1530"));
    u.insert(QStringLiteral("mvpCnt"), QStringLiteral("3"));
    u.insert(QStringLiteral("goodCnt"), QStringLiteral("41"));
    u.insert(QStringLiteral("voteCnt"), QStringLiteral("230"));
    u.insert(QStringLiteral("all"), QStringLiteral("5120"));
    u.insert(QStringLiteral("rateRank"), QStringLiteral("87"));
    u.insert(QStringLiteral("winRank"), QStringLiteral("140"));
    u.insert(QStringLiteral("coin"), QStringLiteral("25"));
    u.insert(QStringLiteral("standardCount"), QStringLiteral("17"));
    u.insert(QStringLiteral("standardClearCount"), QStringLiteral("9"));
    u.insert(QStringLiteral("classNum"), QStringLiteral("3"));
    // The account button carries the name while the panel is closed; the tests check that it comes
    // back after closing.
    t->setAcountLabel(u.value(QStringLiteral("name")));
}

// Stands in for the offerwall and only notes the calls, so a test can check how often and with
// what arguments it was used.
class RecordingOfferwall final : public Offerwall {
public:
    void initialize(const QString &id, QObject *receiver, int mode) override {
        inits.append({id, QString::number(mode)});
        // Counts the calls that passed a receiver; the test expects this to stay 0.
        receivers += receiver ? 1 : 0;
    }
    void open(const QString &user, const QString &scenario) override { opens.append({user, scenario}); }
    QList<QPair<QString, QString>> inits;
    QList<QPair<QString, QString>> opens;
    int receivers = 0;
};
} // namespace

void TestUserInfo::panelShowsEveryFigure() {
    TestApp t(SEEN);
    logIn(t);
    t->user_info_mc->display();
    UserInfoMc *p = t->user_info_mc;
    // Pairs each text field with the value logIn stored. The figure 5120 appears twice because
    // allTxt1 and allTxt2 both show the one entry "all".
    const QList<QPair<const char *, const char *>> expect = {
        {"nameTxt", "はなこ"},      {"winCntTxt", "12"},
        {"loseCntTxt", "8"},        {"ratePointTxt", "1530"},
        {"mvpCntTxt", "3"},         {"goodCntTxt", "41"},
        {"voteCntTxt", "230"},      {"allTxt1", "5120"},
        {"allTxt2", "5120"},        {"rateRankTxt", "87"},
        {"winRankTxt", "140"},      {"coinTxt", "25"},
        {"standardCountTxt", "17"}, {"standardClearCountTxt", "9"},
    };
    for (const auto &[field, value] : expect)
        QCOMPARE(p->text(QString::fromLatin1(field)), QString::fromUtf8(value));
    // State 2 is the open panel; after unDisplay below it is back at 1.
    QCOMPARE(p->state(), 2);
    // The class picture takes its state from classNum, which logIn set to 3.
    QCOMPARE(p->classMc()->state(), 3);
    // While the panel is open the account button offers to close it, so its label is replaced.
    QCOMPARE(t->btn_acount_mc->text(QStringLiteral("nameTxt")), QStringLiteral("✕　閉じる"));
    // The stored session key had the info strip attached at start-up, so opening the panel must
    // have detached it; the ad strip stays.
    QVERIFY(!t->infoStrip()->attached());
    QVERIFY(t->adStrip()->attached());
    p->unDisplay();
    QCOMPARE(t->btn_acount_mc->text(QStringLiteral("nameTxt")), QStringLiteral("はなこ"));
    QCOMPARE(p->state(), 1);
}

// The button works only when both flags are "1": the release has to be allowed and there has to be
// a block to release. The other three combinations leave it disabled.
void TestUserInfo::blockRelease_data() {
    QTest::addColumn<QString>("releasable");
    QTest::addColumn<QString>("blockFlg");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("allowed, blocks set") << "1"
                                         << "1" << true;
    QTest::newRow("allowed, no blocks") << "1"
                                        << "0" << false;
    QTest::newRow("not allowed, blocks set") << "0"
                                             << "1" << false;
    QTest::newRow("not allowed, no blocks") << "0"
                                            << "0" << false;
}

void TestUserInfo::blockRelease() {
    QFETCH(QString, releasable);
    QFETCH(QString, blockFlg);
    QFETCH(bool, enabled);
    TestApp t(SEEN);
    logIn(t);
    t->blockReleasable = releasable;
    t->userData.insert(QStringLiteral("blockFlg"), blockFlg);
    // One cached comment row, so that the check for an emptied cache has something to lose.
    t->commentListData.insert(QStringLiteral("5"),
                              Rows{{{1, Record{{QStringLiteral("id"), QStringLiteral("9")}}}}, {}});
    t->user_info_mc->display();
    BtnBlockOpenMc *b = t->user_info_mc->blockOpenBtn();
    // State 1 is the pressable button, 2 the disabled one.
    QCOMPARE(b->state(), enabled ? 1 : 2);
    // Taken after display, so that only requests caused by the press are counted.
    const qsizetype sent = t.device.http.posts.size();

    // press returns whether the button accepted it; a disabled button returns false and must send
    // nothing.
    QCOMPARE(b->press(), enabled);
    QCOMPARE(t.device.http.posts.size(), sent + (enabled ? 1 : 0));
    if (enabled) {
        QCOMPARE(b->state(), 3); // press picture
        QVERIFY(t.device.http.posts.last().url.path().contains(QStringLiteral("blockOpen")));
        // Without waiting for the answer.
        QVERIFY(t->commentListData.isEmpty());
        QCOMPARE(t->userData.value(QStringLiteral("blockFlg")), QStringLiteral("0"));
    } else {
        // A refused press leaves the picture, the cached comments and the flag exactly as they
        // were.
        QCOMPARE(b->state(), 2);
        QVERIFY(!t->commentListData.isEmpty());
        QCOMPARE(t->userData.value(QStringLiteral("blockFlg")), blockFlg);
    }
}

void TestUserInfo::blockReleaseAnswerClosesThePanel() {
    TestApp t(SEEN);
    logIn(t);
    t->blockReleasable = QStringLiteral("1");
    t->userData.insert(QStringLiteral("blockFlg"), QStringLiteral("1"));
    // Hidden first, so that finding it shown at the end proves the answer brought it back.
    t->top_page_mc->unDisplay();
    t->user_info_mc->display();
    // One entry in the ranking cache and one in the game list cache; both must be gone after the
    // answer, because they were loaded while the blocks still held.
    t->shellData().rateRankingListData.rows.insert(1, Record{{QStringLiteral("rank"), QStringLiteral("1")}});
    t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("2"));

    // Called directly without a press, so everything checked below is the work of the answer
    // alone.
    t->user_info_mc->tellBlockOpen();
    QVERIFY(!t->user_info_mc->displayFlg);
    QCOMPARE(t->user_info_mc->blockOpenBtn()->state(), 2);
    QVERIFY(t->top_page_mc->displayFlg);
    QVERIFY(t->shellData().rateRankingListData.isEmpty());
    QVERIFY(t.vote().gameListData.isEmpty());
}

void TestUserInfo::reloadRefreshesInPlace() {
    TestApp t(SEEN);
    logIn(t);
    t->user_info_mc->display();
    // A filled ranking cache, so that the reload can be seen to empty it.
    t->shellData().rateRankingListData.rows.insert(1, Record{{QStringLiteral("rank"), QStringLiteral("1")}});
    t.device.clock.m = 37;
    const qsizetype sent = t.device.http.posts.size();
    QVERIFY(btn(t->user_info_mc, "btn_user_reload_mc")->press());
    // The button's animation child goes to state 2 as soon as the press is taken, before an answer
    // comes.
    QCOMPARE(btn(t->user_info_mc, "btn_user_reload_mc")->child(QStringLiteral("anima_mc"))->state(), 2);
    QVERIFY(t->shellData().rateRankingListData.isEmpty());
    // The value set on the fake clock before the press is now the cache time.
    QCOMPARE(t->cacheTime, 37);
    QCOMPARE(t.device.http.posts.size(), sent + 1);

    // The answer's figures reach the open panel.
    t->userData.insert(QStringLiteral("coin"), QStringLiteral("95"));
    // Together with the coins this changes one text and one picture: 25 becomes 95, and class 3
    // becomes 2.
    t->userData.insert(QStringLiteral("classNum"), QStringLiteral("2"));
    t->user_info_mc->tellReload();
    QCOMPARE(t->user_info_mc->text(QStringLiteral("coinTxt")), QStringLiteral("95"));
    QCOMPARE(t->user_info_mc->classMc()->state(), 2);
    QVERIFY(t->user_info_mc->displayFlg);

    // A hidden panel is not redrawn.
    t->user_info_mc->unDisplay();
    // The record now says "1" while the field still holds "95", so a redraw of the hidden panel
    // would show up below.
    t->userData.insert(QStringLiteral("coin"), QStringLiteral("1"));
    t->user_info_mc->tellReload();
    QCOMPARE(t->user_info_mc->text(QStringLiteral("coinTxt")), QStringLiteral("95"));
}

void TestUserInfo::changeUserOpensTheChangeForm() {
    TestApp t(SEEN);
    logIn(t);
    t->user_info_mc->display();
    QVERIFY(btn(t->user_info_mc, "btn_user_change_mc")->press());
    QVERIFY(!t->user_info_mc->displayFlg);
    // State 6 is the login form's change form.
    QCOMPARE(t->login_form_mc->state(), 6);
    // The panel closed on the way, so the account button shows the name again in place of the
    // close label.
    QCOMPARE(t->btn_acount_mc->text(QStringLiteral("nameTxt")), QStringLiteral("はなこ"));
}

// The user id alone decides where the reward button leads. The last row logs out before pressing
// and still expects the offerwall, so logout must keep the id in userData.
void TestUserInfo::rewardCoins_data() {
    QTest::addColumn<bool>("hasUserId");
    QTest::addColumn<bool>("loggedOutAfter");
    QTest::newRow("no user id in this run") << false << false;
    QTest::newRow("known user id") << true << false;
    QTest::newRow("user id kept after logout") << true << true;
}

void TestUserInfo::rewardCoins() {
    QFETCH(bool, hasUserId);
    QFETCH(bool, loggedOutAfter);
    // This test builds its application by hand because the offerwall has to be in the platform
    // before the constructor runs, which is where it is initialised. The device and the wall are
    // declared before the application, so they outlive it.
    FakeDevice device;
    RecordingOfferwall wall;
    device.platform.offerwall = &wall;
    // Written before construction, because start-up reads the flag to decide whether to show the
    // tutorial.
    ZavoniUtil::setTutorialFlgFromSo(device.stores, QStringLiteral("1"));
    Zavoni app(device.platform);
    // Initialised once at construction, with no receiver and the production mode.
    QCOMPARE(wall.inits.size(), 1);
    // Only the length of the id is checked, not its content.
    QCOMPARE(wall.inits[0].first.size(), 14);
    QCOMPARE(wall.inits[0].second, QStringLiteral("0"));
    QCOMPARE(wall.receivers, 0);

    if (hasUserId)
        app.userData.insert(QStringLiteral("userId"), QStringLiteral("4711"));
    if (loggedOutAfter)
        app.logout();
    app.onCoin();
    QVERIFY(app.coin_get_mc->displayFlg);
    QCOMPARE(app.coin_get_mc->state(), 2);
    QVERIFY(btn(app.coin_get_mc, "btn_reward_coin_mc")->press());
    // The coin panel closes on the press whichever way the button leads.
    QVERIFY(!app.coin_get_mc->displayFlg);
    if (hasUserId) {
        QCOMPARE(wall.opens.size(), 1);
        QCOMPARE(wall.opens[0].first, QStringLiteral("4711"));
        // The scenario is the same for each user; only the first argument varies.
        QCOMPARE(wall.opens[0].second, QStringLiteral("boacrgyjxiqwu"));
        QVERIFY(device.opened.isEmpty());
    } else {
        // Without a user id there is nobody to credit, so the button opens the coin page in the
        // browser instead.
        QVERIFY(wall.opens.isEmpty());
        QCOMPARE(device.opened.size(), 1);
        QCOMPARE(device.opened[0], QUrl(QString::fromUtf8(BuildSettings::COIN_URL)));
    }
}

void TestUserInfo::coinPageClosesThePanelFirst() {
    TestApp t(SEEN);
    // Starts as true so that the test also fails if the browser is never called.
    bool panelOpenWhenBrowsing = true;
    // Notes the panel's state at the very moment the address is handed over, which a check after
    // the press could not tell.
    t.device.browser = Browser([&](const QUrl &) { panelOpenWhenBrowsing = t->coin_get_mc->displayFlg; });
    logIn(t);
    t->user_info_mc->display();
    QVERIFY(btn(t->user_info_mc, "btn_coin_mc")->press());
    QVERIFY(t->coin_get_mc->displayFlg);
    t->unDisplayWindowA(); // the coin panel is not one of the windows
    QVERIFY(t->coin_get_mc->displayFlg);
    QVERIFY(btn(t->coin_get_mc, "btn_game_for_coin_mc")->press());
    QVERIFY(!panelOpenWhenBrowsing);
    // The coin page button closed the panel, so it is opened again to try its own close button.
    t->onCoin();
    QVERIFY(btn(t->coin_get_mc, "btn_close_mini_mc")->press());
    QVERIFY(!t->coin_get_mc->displayFlg);
}

QTEST_GUILESS_MAIN(TestUserInfo)
#include "test_user_info.moc"
