// The application object: start-up decision, guest rule, class-up rule, web strips, window manager.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/Screen.h"
#include "shell/CoinGetMc.h"
#include "shell/ConfirmMc.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"
#include "shell/NoticeMc.h"
#include "shell/TopPageMc.h"
#include "shell/TutorialMc.h"
#include "vote/GameListMc.h"

#include <QtTest>

class TestZavoni : public QObject {
    Q_OBJECT
private slots:
    void startUpDecision_data();
    void startUpDecision();
    void splashSpeedLoadedAtStart();
    void isGuest_data();
    void isGuest();
    void exeUpClass_data();
    void exeUpClass();
    void infoStripHandsEveryTapToTheBrowser();
    void stripLeavesOnlyWhenTheUserAsked_data();
    void stripLeavesOnlyWhenTheUserAsked();
    void adStripHandsOnlyTheFirstTap();
    void unDisplayWindowALeavesTheTopAlone();
    void unDisplayWindowAHidesInItsOrder();
    void closeControlQuits();
    void noticeWhereNothingCanOpen_data();
    void noticeWhereNothingCanOpen();
    void everyScreenIsAMember();
};

void TestZavoni::startUpDecision_data() {
    QTest::addColumn<QString>("tutorial");
    QTest::addColumn<QString>("key"); // "absent" for a fresh device
    QTest::addColumn<bool>("tutorialShown");
    QTest::addColumn<int>("loginState");
    QTest::addColumn<bool>("adStrip");
    QTest::addColumn<bool>("infoStrip");
    QTest::addColumn<int>("posts");
    QTest::newRow("fresh device") << "absent"
                                  << "absent" << true << 1 << false << false << 0;
    QTest::newRow("never logged in") << "1"
                                     << "0" << false << 2 << true << false << 0;
    QTest::newRow("logged out") << "1"
                                << "" << false << 2 << true << false << 0;
    QTest::newRow("key stored") << "1"
                                << "abc" << false << 9 << true << true << 1;
    QTest::newRow("tutorial reset, key stored") << "0"
                                                << "abc" << true << 1 << false << false << 0;
}

void TestZavoni::startUpDecision() {
    QFETCH(QString, tutorial);
    QFETCH(QString, key);
    QFETCH(bool, tutorialShown);
    QFETCH(int, loginState);
    QFETCH(bool, adStrip);
    QFETCH(bool, infoStrip);
    QFETCH(int, posts);
    QHash<QString, QString> store;
    if (tutorial != u"absent")
        store.insert("tutorial_flg", tutorial);
    if (key != u"absent")
        store.insert("sessionKey", key);
    TestApp t(store);
    QCOMPARE(t->tutorial_mc->displayFlg, tutorialShown);
    QCOMPARE(t->login_form_mc->state(), loginState);
    QCOMPARE(t->adStrip()->attached(), adStrip);
    QCOMPARE(t->infoStrip()->attached(), infoStrip);
    QVERIFY(t->top_page_mc->displayFlg);
    // displayTop sets the top-page flag, and the automatic login's request clears it again.
    QVERIFY(!t->topDisplayFlg);
    // The automatic login is the one request of start-up.
    QCOMPARE(t.device.http.posts.size(), qsizetype(posts));
}

void TestZavoni::splashSpeedLoadedAtStart() {
    TestApp fresh;
    QCOMPARE(fresh->splashSpeed, 700);
    TestApp stored({{"splashspeed", "1300"}});
    QCOMPARE(stored->splashSpeed, 1300);
}

void TestZavoni::isGuest_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("guest");
    QTest::newRow("logged out") << "-" << true;
    QTest::newRow("two letters") << "ab" << true;
    QTest::newRow("two kanji") << "将棋" << true;
    QTest::newRow("guest at start") << "ゲスト1234" << true;
    QTest::newRow("guest in middle") << "私ゲスト君" << true;
    QTest::newRow("guest at end") << "太郎ゲスト" << true;
    QTest::newRow("three letters") << "abc" << false;
    QTest::newRow("registered") << "将棋太郎" << false;
    QTest::newRow("katakana alike") << "ゲス卜" << false; // 卜 is a kanji, not ト
}

void TestZavoni::isGuest() {
    QFETCH(QString, name);
    QFETCH(bool, guest);
    TestApp t({{"tutorial_flg", "1"}});
    t->userData.insert("name", name);
    QCOMPARE(t->isGuest(), guest);
}

void TestZavoni::exeUpClass_data() {
    QTest::addColumn<QString>("stored"); // "absent" reads as "6"
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("effect");
    QTest::newRow("4 to 3 is a promotion") << "4"
                                           << "3" << true;
    QTest::newRow("3 to 3") << "3"
                            << "3" << false;
    QTest::newRow("2 to 3 is no promotion") << "2"
                                            << "3" << false;
    QTest::newRow("fresh device, 6 to 5") << "absent"
                                          << "5" << true;
    QTest::newRow("fresh device, 6 to 6") << "absent"
                                          << "6" << false;
    QTest::newRow("stored 0 never shows") << "0"
                                          << "1" << false;
}

void TestZavoni::exeUpClass() {
    QFETCH(QString, stored);
    QFETCH(QString, cls);
    QFETCH(bool, effect);
    QHash<QString, QString> store{{"tutorial_flg", "1"}};
    if (stored != u"absent")
        store.insert("classId", stored);
    TestApp t(store);
    t->exeUpClass(cls);
    QCOMPARE(t->effect_mc->state() == 11, effect);
    QCOMPARE(t.stored("classId"), cls);
}

void TestZavoni::infoStripHandsEveryTapToTheBrowser() {
    TestApp t({{"tutorial_flg", "1"}, {"sessionKey", "k"}});
    WebStrip *info = t->infoStrip();
    QVERIFY(info->attached());
    const QUrl own = t->infoUrl;
    // Before the first finished load nothing is watched.
    QVERIFY(info->navigationRequested(QUrl("https://elsewhere.example/a")));
    QVERIFY(t.device.opened.isEmpty());
    info->loadFinished();
    QVERIFY(info->navigationRequested(own));
    for (const char *to : {"https://elsewhere.example/a", "https://elsewhere.example/b"}) {
        const int serial = info->loadSerial();
        QVERIFY(!info->navigationRequested(QUrl(to)));
        QCOMPARE(t.device.opened.last(), QUrl(to));
        QCOMPARE(info->loadSerial(), serial + 1);
        QCOMPARE(info->url(), own);
        QVERIFY(!t->infoJumpFlg); // displayInfo cleared it again
    }
    QCOMPARE(t.device.opened.size(), 2);
}

Q_DECLARE_METATYPE(WebStrip::Navigation)

void TestZavoni::stripLeavesOnlyWhenTheUserAsked_data() {
    QTest::addColumn<WebStrip::Navigation>("kind");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("staysInStrip");
    QTest::newRow("tapped link") << WebStrip::LinkClicked << true << false;
    QTest::newRow("submitted form") << WebStrip::FormSubmitted << true << false;
    QTest::newRow("new window from a tap") << WebStrip::NewWindowByUser << true << false;
    QTest::newRow("redirect") << WebStrip::Redirect << false << true;
    QTest::newRow("meta refresh or script") << WebStrip::Other << false << true;
    QTest::newRow("reload") << WebStrip::Reload << false << true;
    QTest::newRow("back or forward") << WebStrip::BackForward << false << true;
    QTest::newRow("own load") << WebStrip::Typed << false << true;
    QTest::newRow("window a script opens") << WebStrip::NewWindowByScript << false << false;
}

// A page that refreshes or redirects itself must not open the browser again and again.
void TestZavoni::stripLeavesOnlyWhenTheUserAsked() {
    QFETCH(WebStrip::Navigation, kind);
    QFETCH(bool, opens);
    QFETCH(bool, staysInStrip);
    TestApp t({{"tutorial_flg", "1"}, {"sessionKey", "k"}});
    WebStrip *info = t->infoStrip();
    info->loadFinished();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(info->navigationRequested(QUrl("https://elsewhere.example/a"), kind), staysInStrip);
    QCOMPARE(t.device.opened.size(), opens ? 3 : 0);
}

void TestZavoni::adStripHandsOnlyTheFirstTap() {
    TestApp t({{"tutorial_flg", "1"}});
    WebStrip *ad = t->adStrip();
    QVERIFY(ad->attached());
    ad->loadFinished();
    QVERIFY(!ad->navigationRequested(QUrl("https://ads.example/offer")));
    QCOMPARE(t.device.opened.size(), 1);
    QCOMPARE(ad->url(), t->url);
    QVERIFY(t->adJumpFlg);
    // The second tap before any screen calls displayAd stays inside the strip.
    QVERIFY(ad->navigationRequested(QUrl("https://ads.example/offer2")));
    QCOMPARE(t.device.opened.size(), 1);
    t->displayAd();
    QVERIFY(!ad->navigationRequested(QUrl("https://ads.example/offer3")));
    QCOMPARE(t.device.opened.size(), 2);
}

void TestZavoni::unDisplayWindowALeavesTheTopAlone() {
    TestApp t({{"tutorial_flg", "1"}});
    t->game_list_mc->display();
    t->effect_mc->setCode(4);
    t->unDisplayWindowA();
    QVERIFY(!t->game_list_mc->displayFlg);
    QVERIFY(!t->login_form_mc->displayFlg);
    QVERIFY(t->top_page_mc->displayFlg);
    QCOMPARE(t->effect_mc->state(), 4);
    QVERIFY(t->adStrip()->attached());
}

void TestZavoni::unDisplayWindowAHidesInItsOrder() {
    TestApp t({{"tutorial_flg", "1"}});
    const QStringList order = {
        "tutorial_mc",
        "login_form_mc",
        "user_info_mc",
        "game_list_mc",
        "game_detail_mc",
        "under_game_list_mc",
        "old_game_list_mc",
        "comment_list_mc",
        "ranking_list_mc",
        "play_field_mc",
        "vote_field_mc",
        "help_mc",
        "vote_shogi_page_mc",
        "joseki_page_mc",
        "input_kifu_page_mc",
        "standard_top_mc",
        "standard_category_mc",
        "standard_list_mc",
        "standard_detail_mc",
        "standard_challenge_mc",
        "standard_description_mc",
        "error_standard_game_mc",
        "standard_comment_mc",
        "kifu_regist_mc",
        "kifu_top_mc",
        "plan_field_mc",
    };
    const QStringList untouched = {"top_page_mc", "coin_get_mc", "review_mc", "marquee_mc"};
    // Every screen is marked shown without running its display, so no screen loads anything.
    QStringList hidden;
    for (const QString &m : order + untouched) {
        auto *s = qobject_cast<Screen *>(t->child(m));
        QVERIFY2(s, qPrintable(m));
        s->displayFlg = true;
        connect(s, &Clip::changed, s, [&hidden, s, m] {
            if (!s->displayFlg && !hidden.contains(m))
                hidden.append(m);
        });
    }
    t->unDisplayWindowA();
    QCOMPARE(hidden, order);
    for (const QString &m : untouched)
        QVERIFY2(qobject_cast<Screen *>(t->child(m))->displayFlg, qPrintable(m));
}

// The close control asks first; only yes ends the run, and no leaves everything as it was.
void TestZavoni::closeControlQuits() {
    TestApp t({{"tutorial_flg", "1"}});
    QSignalSpy asked(t.app.get(), &Zavoni::quitRequested);
    QVERIFY(t->btn_game_close_mc->press());
    QVERIFY(t->confirm_mc->displayFlg);
    QCOMPARE(t->confirm_mc->state(), int(ConfirmMc::Quit));
    QCOMPARE(t.device.quits, 0);
    QVERIFY(t.press("confirm_mc/btn_no_mc"));
    QVERIFY(!t->confirm_mc->displayFlg);
    QCOMPARE(t.device.quits, 0);
    QVERIFY(t->top_page_mc->displayFlg);

    t.device.time.frames(Btn::PRESS_FRAMES);
    QVERIFY(t->btn_game_close_mc->press());
    QVERIFY(t.press("confirm_mc/btn_yes_mc"));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(t.device.quits, 1);
    QVERIFY(!t->confirm_mc->displayFlg);
}

void TestZavoni::noticeWhereNothingCanOpen_data() {
    QTest::addColumn<QString>("control");   // pressed on the coin panel
    QTest::addColumn<bool>("userId");       // the user record knows the user
    QTest::addColumn<bool>("browserOpens"); // the system has a browser that takes the address
    QTest::addColumn<int>("opened");        // addresses handed to the browser
    QTest::addColumn<bool>("notice");
    QTest::newRow("free coins, no offerwall") << "btn_reward_coin_mc" << true << true << 0 << true;
    QTest::newRow("free coins, no user id: the coin page") << "btn_reward_coin_mc" << false << true << 1 << false;
    QTest::newRow("coin page, no browser") << "btn_game_for_coin_mc" << false << false << 0 << true;
    QTest::newRow("coin page opened") << "btn_game_for_coin_mc" << false << true << 1 << false;
}

// A control that can do nothing on this device says so, briefly, instead of doing nothing.
void TestZavoni::noticeWhereNothingCanOpen() {
    QFETCH(QString, control);
    QFETCH(bool, userId);
    QFETCH(bool, browserOpens);
    QFETCH(int, opened);
    QFETCH(bool, notice);
    TestApp t({{"tutorial_flg", "1"}});
    if (userId)
        t->userData.insert(QStringLiteral("userId"), QStringLiteral("5"));
    QList<QUrl> handed;
    t.device.browser = Browser([&](const QUrl &u) {
        if (browserOpens)
            handed.append(u);
        return browserOpens;
    });
    t->onCoin();
    QVERIFY(t.press(QStringLiteral("coin_get_mc/") + control));
    QVERIFY(!t->coin_get_mc->displayFlg);
    QCOMPARE(handed.size(), opened);
    QCOMPARE(t->notice_mc->displayFlg, notice);
    QCOMPARE(t->notice_mc->text(QStringLiteral("noticeTxt")).isEmpty(), !notice);
    t.device.time.advance(NoticeMc::SHOW_MS);
    QVERIFY(!t->notice_mc->displayFlg);
}

void TestZavoni::everyScreenIsAMember() {
    TestApp t;
    const QStringList members = {
        "top_page_mc",
        "vote_shogi_page_mc",
        "joseki_page_mc",
        "input_kifu_page_mc",
        "tutorial_mc",
        "help_mc",
        "review_mc",
        "marquee_mc",
        "wait_mc",
        "login_form_mc",
        "user_info_mc",
        "effect_mc",
        "notice_mc",
        "coin_get_mc",
        "ranking_list_mc",
        "game_list_mc",
        "under_game_list_mc",
        "old_game_list_mc",
        "vote_field_mc",
        "game_detail_mc",
        "play_field_mc",
        "comment_list_mc",
        "plan_field_mc",
        "standard_top_mc",
        "standard_category_mc",
        "standard_list_mc",
        "standard_challenge_mc",
        "error_standard_game_mc",
        "standard_detail_mc",
        "standard_description_mc",
        "standard_comment_mc",
        "kifu_top_mc",
        "kifu_regist_mc",
        "btn_acount_mc",
        "btn_top_mc",
        "btn_game_close_mc",
        "loading_mc",
    };
    for (const QString &m : members) {
        Clip *c = t->child(m);
        QVERIFY2(c, qPrintable(m));
        // Class names are the system's own: top_page_mc is a TopPageMc.
        QString expected;
        for (const QString &part : m.split(u'_'))
            expected += part.left(1).toUpper() + part.mid(1);
        if (m == u"loading_mc")
            continue;
        QCOMPARE(c->systemClass(), expected);
    }
}

QTEST_GUILESS_MAIN(TestZavoni)
#include "test_zavoni.moc"
