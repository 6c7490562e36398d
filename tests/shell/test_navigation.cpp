// The header's account and top controls, the navigation manager and the controls with
// their own operations (star, comment delete).
#include "Routes.h"
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "shell/HelpMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MgrBtnMc.h"
#include "shell/RankingListMc.h"
#include "shell/TopPageMc.h"
#include "shell/UserInfoMc.h"
#include "vote/GameDetailMc.h"

#include <QtTest>

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void acountToggle_data();
    void acountToggle();
    void acountHidesHelpForRegisteredUser();
    void topHidesEveryWindow();
    void routesEndOnOneScreen_data();
    void routesEndOnOneScreen();
    void gameUnitOpensTheDetail();
    void starActsOnce();
    void commentDelete_data();
    void commentDelete();
};

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
} // namespace

void TestNavigation::acountToggle_data() {
    QTest::addColumn<QString>("storedKey"); // written after start-up
    QTest::addColumn<QString>("name");      // user record name; "" leaves the logged-out "-"
    QTest::addColumn<QString>("open");      // what is open before the press: "", "form", "panel"
    QTest::addColumn<int>("formState");     // login form state after the press (1 hidden)
    QTest::addColumn<bool>("panel");        // user info panel shown after the press
    QTest::addColumn<QString>("label");     // account control label after the press

    const QString close = QString::fromUtf8(ZavoniConst::CLOSE_LABEL);
    QTest::newRow("logged out, no key") << "0"
                                        << ""
                                        << "" << 2 << false << "-";
    QTest::newRow("logged out, key cleared") << ""
                                             << ""
                                             << "" << 2 << false << "-";
    QTest::newRow("logged out, key stored") << "k123"
                                            << ""
                                            << "" << 10 << false << "-";
    QTest::newRow("guest") << "k123"
                           << "ゲスト0001"
                           << "" << 6 << false << "ゲスト0001";
    QTest::newRow("two-letter name") << "k123"
                                     << "ab"
                                     << "" << 10 << false << "ab";
    QTest::newRow("registered") << "k123"
                                << "たろう"
                                << "" << 1 << true << close;
    QTest::newRow("form open") << "0"
                               << ""
                               << "form" << 1 << false << "-";
    QTest::newRow("panel open") << "k123"
                                << "たろう"
                                << "panel" << 1 << false << "たろう";
}

void TestNavigation::acountToggle() {
    QFETCH(QString, storedKey);
    QFETCH(QString, name);
    QFETCH(QString, open);
    QFETCH(int, formState);
    QFETCH(bool, panel);
    QFETCH(QString, label);

    TestApp t(SEEN);
    ZavoniUtil::setSessionKeyFromSo(t.device.stores, storedKey);
    if (!name.isEmpty()) {
        t->userData.insert(QStringLiteral("name"), name);
        t->setLoginFlg(true);
        t->setAcountLabel(name);
    }
    if (open == u"form")
        t->login_form_mc->displayFirst();
    else if (open == u"panel") {
        t->login_form_mc->unDisplay(); // start-up showed the first form
        t->user_info_mc->display();
    } else
        t->login_form_mc->unDisplay();

    QVERIFY(t->btn_acount_mc->press());
    QCOMPARE(t->login_form_mc->state(), formState);
    QCOMPARE(t->login_form_mc->displayFlg, formState != 1);
    QCOMPARE(t->user_info_mc->displayFlg, panel);
    QCOMPARE(t->btn_acount_mc->text(QStringLiteral("nameTxt")), label);
    // Opening a form or the panel takes the information strip away.
    if (open.isEmpty())
        QVERIFY(!t->infoStrip()->attached());
}

void TestNavigation::acountHidesHelpForRegisteredUser() {
    TestApp t(SEEN);
    t->userData.insert(QStringLiteral("name"), QStringLiteral("たろう"));
    t->login_form_mc->unDisplay();
    t->help_mc->display();
    t->btn_acount_mc->press();
    QVERIFY(!t->help_mc->displayFlg);
    QVERIFY(t->user_info_mc->displayFlg);
    // Pressed again it closes the panel and gives the name back.
    t.device.time.frames(Btn::PRESS_FRAMES);
    t->btn_acount_mc->press();
    QVERIFY(!t->user_info_mc->displayFlg);
    QCOMPARE(t->btn_acount_mc->text(QStringLiteral("nameTxt")), QStringLiteral("たろう"));
}

void TestNavigation::topHidesEveryWindow() {
    TestApp t(SEEN);
    t->top_page_mc->unDisplay();
    t->help_mc->display();
    t->ranking_list_mc->display(RankingListMc::RANK_CODE_RATE);
    t->unDisplayInfo();
    t->topDisplayFlg = false;

    QVERIFY(t->btn_top_mc->press());
    QCOMPARE(t->btn_top_mc->state(), 2); // its press picture
    QVERIFY(!t->help_mc->displayFlg);
    QVERIFY(!t->ranking_list_mc->displayFlg);
    QVERIFY(!t->login_form_mc->displayFlg);
    QVERIFY(t->top_page_mc->displayFlg);
    QCOMPARE(t->top_page_mc->state(), 2);
    QVERIFY(t->topDisplayFlg);
    QVERIFY(t->infoStrip()->attached());
    QVERIFY(t->adStrip()->attached());
    t.device.time.frames(Btn::PRESS_FRAMES);
    QCOMPARE(t->btn_top_mc->state(), 1);
}

void TestNavigation::routesEndOnOneScreen_data() {
    QTest::addColumn<int>("route");
    const QList<routes::Route> all = routes::all();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

// Every route ends on exactly one screen, with the header label that belongs to it, and the
// information strip over the top page alone.
void TestNavigation::routesEndOnOneScreen() {
    QFETCH(int, route);
    const routes::Route r = routes::all().at(route);
    TestApp t(routes::store(r));
    QVERIFY(routes::start(t, r));
    for (const QString &s : r.steps) {
        QVERIFY2(routes::step(t, s), qPrintable(s));
        QVERIFY2(!routes::shown(t).isEmpty(), qPrintable(QStringLiteral("nothing shown after ") + s));
    }
    QCOMPARE(routes::shown(t), QStringList{r.screen});
    QVERIFY(!t->login_form_mc->displayFlg);
    QCOMPARE(t->btn_acount_mc->text(QStringLiteral("nameTxt")), r.label);
    QCOMPARE(t->infoStrip()->attached(), r.screen == u"top_page_mc");
}

void TestNavigation::gameUnitOpensTheDetail() {
    TestApp t(SEEN);
    t->help_mc->display();
    t->mgr_btn_mc->gameUnit(QStringLiteral("42"));
    QVERIFY(!t->help_mc->displayFlg);
    QVERIFY(!t->login_form_mc->displayFlg);
    QVERIFY(t->game_detail_mc->displayFlg);
    QCOMPARE(t->game_detail_mc->gameTypeId, QStringLiteral("42"));
}

void TestNavigation::starActsOnce() {
    TestApp t(SEEN);
    Btn *star = t->makeBtn(t->top_page_mc, QStringLiteral("btn_star_mc"), QStringLiteral("BtnStarMc"));
    int goods = 0;
    star->onPress([&] {
        ++goods;
        star->complete(); // the good answer marks it given
    });
    QVERIFY(star->press());
    for (int i = 0; i < 3; ++i) {
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(!star->press());
    }
    QCOMPARE(goods, 1);
    QCOMPARE(star->state(), 2);
}

void TestNavigation::commentDelete_data() {
    QTest::addColumn<QString>("mineFlg");
    QTest::addColumn<QString>("commentId");
    QTest::addColumn<bool>("acts");
    QTest::newRow("own comment") << "1"
                                 << "1234" << true;
    QTest::newRow("other user's comment") << "0"
                                          << "1234" << false;
    QTest::newRow("own comment not yet posted") << "1" << ZavoniConst::TMP_COMMENT_ID << false;
    QTest::newRow("no mine flag") << ""
                                  << "1234" << false;
}

void TestNavigation::commentDelete() {
    QFETCH(QString, mineFlg);
    QFETCH(QString, commentId);
    QFETCH(bool, acts);
    TestApp t(SEEN);
    BtnCommentDeleteMc del(t->top_page_mc, QStringLiteral("btn_comment_delete_mc"),
                           *ControlTable::find(QStringLiteral("BtnCommentDeleteMc")), t->platform().frames);
    int calls = 0;
    del.onPress([&] { ++calls; });
    // Enabled for an earlier comment first, so that a later disabling is seen too.
    del.display(QStringLiteral("1"), QStringLiteral("1"));
    del.display(mineFlg, commentId);
    QCOMPARE(del.state(), acts ? 1 : 2);
    QCOMPARE(del.press(), acts);
    QCOMPARE(calls, acts ? 1 : 0);
    QCOMPARE(del.state(), acts ? 3 : 2);
}

QTEST_GUILESS_MAIN(TestNavigation)
#include "test_navigation.moc"
