// The top pages, the tutorial, the help book, the review prompt, the marquee and the delay.
#include "BuildSettings.h"
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "shell/CoinGetMc.h"
#include "shell/ConfirmMc.h"
#include "shell/HelpMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MarqueeMc.h"
#include "shell/RankingListMc.h"
#include "shell/ReviewMc.h"
#include "shell/TopPageMc.h"
#include "shell/TutorialMc.h"
#include "shell/VoteShogiPageMc.h"
#include "shell/WaitMc.h"
#include "vote/GameListMc.h"
#include "vote/OldGameListMc.h"
#include "vote/UnderGameListMc.h"

#include <QtTest>

// Exercises the shell's screens without a window, by pressing controls on the screen objects and
// reading back what they report. Each test builds its own TestApp, so stored flags, recorded
// requests and opened addresses start afresh and the tests need no order among themselves. Time is
// the simulated clock in t.device.time, moved by hand in frames or milliseconds. Qt Test calls a
// slot's _data partner first and then runs the slot once per row, so the columns there must match
// the QFETCH names and types. In the screens checked here, state 1 goes with a hidden screen and 2
// with its first shown picture.
class TestTopPages : public QObject {
    Q_OBJECT
private slots:
    void areasAskLoggedOutUsersToLogIn_data();
    void areasAskLoggedOutUsersToLogIn();
    void voteShogiAreaOpensItsPage();
    void voteShogiPageLeadsToTheLists_data();
    void voteShogiPageLeadsToTheLists();
    void tutorialEndsAfterSixteenPresses_data();
    void tutorialEndsAfterSixteenPresses();
    void tutorialIgnoresAHiddenMarker();
    void helpPaging_data();
    void helpPaging();
    void helpTopics_data();
    void helpTopics();
    void helpStartsAgainOnTheContents();
    void helpReplaysTheTutorial();
    void theTutorialCanBeLeftFromAnyPage_data();
    void theTutorialCanBeLeftFromAnyPage();
    void helpLinksOpenTheBrowser();
    void reviewShowsOncePerDevice();
    void marqueeWraps_data();
    void marqueeWraps();
    void waitCallsBackOnce();
};

namespace {
// A store that already holds the tutorial flag, so the app starts past the tutorial. Tests that
// need the tutorial at start build TestApp with no store instead.
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};

// Presses a control and lets its press picture play out, as a finger would.
bool press(TestApp &t, Btn *b) {
    // The result is taken before the clock moves: it says whether the control took the press,
    // whatever the frames afterwards change. A press on a hidden control gives false, and several
    // tests rely on that.
    const bool acted = b->press();
    t.device.time.frames(Btn::PRESS_FRAMES);
    return acted;
}
} // namespace

// Three areas with three stored keys make nine rows. An empty key and "0" both count as no key and
// lead to form state 2, while a real key leads to state 10.
void TestTopPages::areasAskLoggedOutUsersToLogIn_data() {
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("formState");
    for (const char *area : {"btn_vote_shogi_mc", "btn_joseki_mc", "btn_top_kifu_mc"}) {
        QTest::addRow("%s, after logout", area) << "" << area << 2;
        QTest::addRow("%s, never logged in", area) << "0" << area << 2;
        QTest::addRow("%s, key stored", area) << "k1" << area << 10;
    }
}

void TestTopPages::areasAskLoggedOutUsersToLogIn() {
    QFETCH(QString, storedKey);
    QFETCH(QString, area);
    QFETCH(int, formState);
    TestApp t(SEEN);
    // The login form is put away first, so the state compared below is the one that the press on
    // the area brings.
    t->login_form_mc->unDisplay();
    // The key goes into the store after the app has started, so start-up has not acted on it. The
    // app is still logged out and the press is what meets the stored key.
    ZavoniUtil::setSessionKeyFromSo(t.device.stores, storedKey);
    QVERIFY(btn(t->top_page_mc, area.toLatin1())->press());
    QCOMPARE(t->login_form_mc->state(), formState);
    // Being asked to log in must not navigate: the top page stays and the area's own page does not
    // open.
    QVERIFY(t->top_page_mc->displayFlg);
    QVERIFY(!t->vote_shogi_page_mc->displayFlg);
}

void TestTopPages::voteShogiAreaOpensItsPage() {
    TestApp t(SEEN);
    t->login_form_mc->unDisplay();
    // The flag is set directly, with no login request. It is what separates this test from the one
    // above, where the same control opens the login form.
    t->setLoginFlg(true);
    QVERIFY(press(t, btn(t->top_page_mc, "btn_vote_shogi_mc")));
    QVERIFY(!t->top_page_mc->displayFlg);
    QCOMPARE(t->top_page_mc->state(), 1);
    QVERIFY(t->vote_shogi_page_mc->displayFlg);
    QCOMPARE(t->vote_shogi_page_mc->state(), 2);
}

void TestTopPages::voteShogiPageLeadsToTheLists_data() {
    QTest::addColumn<QString>("control");
    // The value expected in watchGameListCode after the press: 1 to 3 tell the three game lists
    // apart, and 0 is expected where the control leads to something other than a game list.
    QTest::addColumn<int>("watchCode");
    QTest::addColumn<QString>("opened");
    QTest::newRow("current games") << "btn_game_search_mc" << 1 << "game_list_mc";
    QTest::newRow("own games") << "btn_under_game_mc" << 2 << "under_game_list_mc";
    QTest::newRow("finished games") << "btn_old_game_mc" << 3 << "old_game_list_mc";
    QTest::newRow("rankings") << "btn_ranking_mc" << 0 << "ranking_list_mc";
    QTest::newRow("help") << "btn_help_mc" << 0 << "help_mc";
}

void TestTopPages::voteShogiPageLeadsToTheLists() {
    QFETCH(QString, control);
    QFETCH(int, watchCode);
    QFETCH(QString, opened);
    TestApp t(SEEN);
    t->vote_shogi_page_mc->display();
    QVERIFY(press(t, btn(t->vote_shogi_page_mc, control.toLatin1())));
    QVERIFY(!t->vote_shogi_page_mc->displayFlg);
    QCOMPARE(t->watchGameListCode, watchCode);
    // The target is found by its object name, so a renamed member or one that is not a Screen
    // gives null here, and the check below stops the row before the pointer is used.
    auto *screen = qobject_cast<Screen *>(t->child(opened));
    QVERIFY(screen);
    QVERIFY(screen->displayFlg);
}

void TestTopPages::tutorialEndsAfterSixteenPresses_data() {
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<int>("formState");
    // How many requests the app has posted once the tutorial ends: none without a key, one when a
    // stored key is found.
    QTest::addColumn<int>("requests");
    QTest::newRow("new device") << "0" << 2 << 0;
    QTest::newRow("replayed while logged in") << "k1" << 9 << 1;
}

void TestTopPages::tutorialEndsAfterSixteenPresses() {
    QFETCH(QString, storedKey);
    QFETCH(int, formState);
    QFETCH(int, requests);
    TestApp t; // tutorial never seen
    // Written while the tutorial is still open, in time for the start-up decision that runs when
    // it closes.
    ZavoniUtil::setSessionKeyFromSo(t.device.stores, storedKey);
    TutorialMc *tut = t->tutorial_mc;
    QVERIFY(tut->displayFlg);
    QCOMPARE(tut->state(), 2);
    QVERIFY(!t->login_form_mc->displayFlg);

    // The step counts from 1 and the state runs one ahead of it. The first press gives step 2 and
    // state 3, the fifteenth gives step 16 and state 17, which is the last page.
    for (int i = 1; i <= 15; ++i) {
        QVERIFY(press(t, tut->focus_mc));
        QCOMPARE(tut->step, i + 1);
        QCOMPARE(tut->state(), i + 2);
    }
    // Reaching the last page is not enough: the flag is still "0" and nothing has been sent until
    // that page is pressed too.
    QCOMPARE(ZavoniUtil::getTutorialFlgFromSo(t.device.stores), QStringLiteral("0"));
    QCOMPARE(t.device.http.posts.size(), 0);

    // The sixteenth press moves the step to 17, but there is no page for it: the screen closes and
    // its state falls to 1 instead of rising to 18.
    QVERIFY(press(t, tut->focus_mc));
    QCOMPARE(tut->step, 17);
    QVERIFY(!tut->displayFlg);
    QCOMPARE(tut->state(), 1);
    QCOMPARE(ZavoniUtil::getTutorialFlgFromSo(t.device.stores), QStringLiteral("1"));
    // The start-up decision runs again.
    QCOMPARE(t->login_form_mc->state(), formState);
    QCOMPARE(t.device.http.posts.size(), requests);
    // The marker went away with the tutorial, so a seventeenth press is refused.
    QVERIFY(!press(t, tut->focus_mc));
}

void TestTopPages::tutorialIgnoresAHiddenMarker() {
    TestApp t;
    t->tutorial_mc->unDisplay();
    // The refusal must come before any counting, or a stray press would move the step of a
    // tutorial that nobody sees.
    QVERIFY(!t->tutorial_mc->focus_mc->press());
    QCOMPARE(t->tutorial_mc->step, 1);
}

// Pages run from 2, the contents, to 28. The rows cover both ends, where a further press leaves
// the page as it is, and the direct way back to the contents.
void TestTopPages::helpPaging_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("to");
    QTest::newRow("next from contents") << 2 << "next" << 3;
    QTest::newRow("next to the last page") << 27 << "next" << 28;
    QTest::newRow("next on the last page") << 28 << "next" << 28;
    QTest::newRow("back on the contents") << 2 << "back" << 2;
    QTest::newRow("back from page 3") << 3 << "back" << 2;
    QTest::newRow("back from the last page") << 28 << "back" << 27;
    QTest::newRow("contents from a page") << 17 << "mini" << 2;
}

void TestTopPages::helpPaging() {
    QFETCH(int, from);
    QFETCH(QString, op);
    QFETCH(int, to);
    TestApp t(SEEN);
    HelpMc *help = t->help_mc;
    help->display();
    // display() opens page 2, so reaching page 28 takes 26 presses. The loop ends only because
    // next moves on by one; a row starting beyond 28 would never finish.
    while (help->currentFrame() < from)
        press(t, btn(help, "btn_help_next_mc"));
    QCOMPARE(help->currentFrame(), from);
    const char *control = op == u"next" ? "btn_help_next_mc" : op == u"back" ? "btn_help_back_mc" : "btn_back_mini_mc";
    // The press must be taken even at the ends: next on page 28 and back on page 2 act, yet change
    // nothing.
    QVERIFY(press(t, btn(help, control)));
    QCOMPARE(help->currentFrame(), to);
    QCOMPARE(help->state(), to);
}

// Each topic control jumps straight to the page where its subject starts, so a page added or
// removed in the book shifts the numbers here.
void TestTopPages::helpTopics_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("page");
    QTest::newRow("account") << "btn_help_acount_mc" << 3;
    QTest::newRow("the app") << "btn_help_zavoni_mc" << 4;
    QTest::newRow("shogi rules") << "btn_help_shogi_rule_mc" << 13;
    QTest::newRow("community rules") << "btn_help_rule_mc" << 19;
    QTest::newRow("how to vote") << "btn_help_method_mc" << 20;
    QTest::newRow("standard openings") << "btn_help_standard_mc" << 26;
    QTest::newRow("personal records") << "btn_help_kifu_mc" << 27;
}

void TestTopPages::helpTopics() {
    QFETCH(QString, control);
    QFETCH(int, page);
    TestApp t(SEEN);
    t->help_mc->display();
    QVERIFY(press(t, btn(t->help_mc, control.toLatin1())));
    QCOMPARE(t->help_mc->currentFrame(), page);
    QCOMPARE(t->help_mc->state(), page);
    // The topic controls stand on the contents page only.
    QVERIFY(!press(t, btn(t->help_mc, "btn_help_acount_mc")));
    QCOMPARE(t->help_mc->currentFrame(), page);
    QVERIFY(press(t, btn(t->help_mc, "btn_back_mini_mc")));
    QCOMPARE(t->help_mc->currentFrame(), 2);
}

void TestTopPages::helpStartsAgainOnTheContents() {
    TestApp t(SEEN);
    t->login_form_mc->unDisplay();
    QVERIFY(press(t, btn(t->top_page_mc, "btn_help_mc")));
    QVERIFY(t->help_mc->displayFlg);
    QVERIFY(!t->top_page_mc->displayFlg);
    // While the help book is open the info strip is detached and the ad strip is attached.
    QVERIFY(!t->infoStrip()->attached());
    QVERIFY(t->adStrip()->attached());
    press(t, btn(t->help_mc, "btn_help_method_mc"));
    QCOMPARE(t->help_mc->currentFrame(), 20);
    press(t, btn(t->help_mc, "btn_close_mini_mc"));
    QVERIFY(!t->help_mc->displayFlg);
    QCOMPARE(t->help_mc->state(), 1);
    // The book was left on page 20, and opening it again must show the contents rather than that
    // page.
    t->onHelp();
    QCOMPARE(t->help_mc->currentFrame(), 2);
    QCOMPARE(t->help_mc->state(), 2);
    t->onHelp(); // the application's toggle closes it again
    QVERIFY(!t->help_mc->displayFlg);
}

void TestTopPages::helpReplaysTheTutorial() {
    TestApp t; // tutorial shown at start
    // Sixteen presses finish the tutorial and store the flag as "1", the value that the replay
    // must leave alone.
    for (int i = 0; i < 16; ++i)
        press(t, t->tutorial_mc->focus_mc);
    // Closing the tutorial brought up the login form, which is put away before the help book is
    // shown.
    t->login_form_mc->unDisplay();
    t->help_mc->display();
    QVERIFY(!press(t, btn(t->help_mc, "btn_replay_tutorial_mc"))); // drawn on the app's page only
    QVERIFY(press(t, btn(t->help_mc, "btn_help_zavoni_mc")));
    QVERIFY(press(t, btn(t->help_mc, "btn_replay_tutorial_mc")));
    QCOMPARE(ZavoniUtil::getTutorialFlgFromSo(t.device.stores), QStringLiteral("1"));
    QVERIFY(!t->help_mc->displayFlg);
    QVERIFY(!t->adStrip()->attached());
    // The first run left the step at 17, so a replay has to set it back to 1 or the marker would
    // carry on past the end.
    QCOMPARE(t->tutorial_mc->step, 1);
    QCOMPARE(t->tutorial_mc->state(), 2);
    QVERIFY(t->tutorial_mc->displayFlg);
}

// The skip control on any page asks once; no leaves the page as it was, yes ends the tutorial
// as its last page does, and it stays ended at the next start.
void TestTopPages::theTutorialCanBeLeftFromAnyPage_data() {
    QTest::addColumn<int>("page"); // focus presses before the skip
    QTest::newRow("first page") << 0;
    QTest::newRow("a middle page") << 7;
    QTest::newRow("the last page") << 15;
}

void TestTopPages::theTutorialCanBeLeftFromAnyPage() {
    QFETCH(int, page);
    TestApp t;
    for (int i = 0; i < page; ++i)
        QVERIFY(press(t, t->tutorial_mc->focus_mc));
    // Kept to compare after the answer no. It is the number of presses plus 2, so 2, 9 and 17 for
    // the three rows.
    const int state = t->tutorial_mc->state();
    QVERIFY(press(t, t->tutorial_mc->btn_skip_tutorial_mc));
    QCOMPARE(t->confirm_mc->state(), int(ConfirmMc::SkipTutorial));
    QVERIFY(press(t, btn(t->confirm_mc, "btn_no_mc")));
    QVERIFY(t->tutorial_mc->displayFlg);
    QCOMPARE(t->tutorial_mc->state(), state);
    QCOMPARE(ZavoniUtil::getTutorialFlgFromSo(t.device.stores), QStringLiteral("0"));

    QVERIFY(press(t, t->tutorial_mc->btn_skip_tutorial_mc));
    QVERIFY(press(t, btn(t->confirm_mc, "btn_yes_mc")));
    QVERIFY(!t->tutorial_mc->displayFlg);
    QVERIFY(!t->confirm_mc->displayFlg);
    QCOMPARE(ZavoniUtil::getTutorialFlgFromSo(t.device.stores), QStringLiteral("1"));
    // The start-up decision runs again: nobody is logged in, so the first login form.
    QCOMPARE(t->login_form_mc->state(), int(LoginFormMc::FIRST));
    // A second app on the same device stands for the next start: it reads the same stores, finds
    // the flag "1" and leaves the tutorial closed.
    Zavoni next(t.device.platform);
    QVERIFY(!next.tutorial_mc->displayFlg);
}

void TestTopPages::helpLinksOpenTheBrowser() {
    TestApp t(SEEN);
    // Nobody logs in here, so the user id is put in by hand. It becomes the last part of the coin
    // history address.
    t->userData.insert(QStringLiteral("userId"), QStringLiteral("777"));
    t->help_mc->display();
    for (int i = 0; i < 3; ++i) // page 5 has no topic control; it is reached by paging
        press(t, btn(t->help_mc, "btn_help_next_mc"));
    QCOMPARE(t->help_mc->currentFrame(), 5);
    press(t, btn(t->help_mc, "btn_coin_history_mc"));
    press(t, btn(t->help_mc, "btn_web_mc"));
    press(t, btn(t->help_mc, "btn_bbs_mc"));
    QCOMPARE(t.device.opened.size(), 3);
    QCOMPARE(t.device.opened[0].toString(), t->platform().address + QStringLiteral("webs/coinHistory/777"));
    QCOMPARE(t.device.opened[1].toString(), t->platform().address + QStringLiteral("webs/index"));
    // The board's address is a build setting of its own, whereas the two above are built on the
    // platform's address.
    QCOMPARE(t.device.opened[2], QUrl(QString::fromUtf8(BuildSettings::BBS_URL)));
    press(t, btn(t->help_mc, "btn_coin_mc"));
    // The coin control opens a panel inside the app, and the help book stays shown beneath it.
    QVERIFY(t->coin_get_mc->displayFlg);
    QVERIFY(t->help_mc->displayFlg);
}

void TestTopPages::reviewShowsOncePerDevice() {
    TestApp t(SEEN);
    ReviewMc *review = t->review_mc;
    QVERIFY(!review->displayFlg);
    review->display();
    QVERIFY(review->displayFlg);
    QCOMPARE(review->state(), 2);
    // The flag is stored as soon as the prompt is shown, before any answer, so closing it without
    // a review still uses up its one showing.
    QCOMPARE(ZavoniUtil::getReviewDisplayFlgFromSo(t.device.stores), QStringLiteral("1"));
    QVERIFY(press(t, btn(review, "btn_close_mini_mc")));
    QCOMPARE(review->state(), 1);
    review->display();
    QVERIFY(!review->displayFlg);
    QCOMPARE(review->state(), 1);

    // A restart on the same device keeps it hidden.
    t.app.reset();
    // The old app is destroyed first, so two never share the device. The stores belong to the
    // device and outlive the app, which is how the flag reaches the new one.
    t.app = std::make_unique<Zavoni>(t.device.platform);
    t->review_mc->display();
    QVERIFY(!t->review_mc->displayFlg);

    // On a new device the review control opens the store page and closes the prompt.
    TestApp fresh(SEEN);
    fresh->review_mc->display();
    QVERIFY(press(fresh, btn(fresh->review_mc, "btn_review_mc")));
    QCOMPARE(fresh.device.opened.size(), 1);
    QVERIFY(!fresh->review_mc->displayFlg);
}

// The text moves left by 5 a frame until it has passed 15 units per character, then starts again
// at 12. Ten characters give an edge of -150: from -145 it still moves to -150, and from -150 it
// wraps. Seven Japanese characters give -105, so the length is counted in characters and not in
// UTF-8 bytes. Empty text has its edge at 0 and wraps at once.
void TestTopPages::marqueeWraps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX"); // after one frame
    QTest::newRow("moves 5 a frame") << "0123456789" << 12 << 7;
    QTest::newRow("10 characters, at the edge") << "0123456789" << -145 << -150;
    QTest::newRow("10 characters, past the edge") << "0123456789" << -150 << 12;
    QTest::newRow("Japanese counts characters") << "本日のお知らせ" << -100 << -105;
    QTest::newRow("Japanese past the edge") << "本日のお知らせ" << -105 << 12;
    QTest::newRow("empty text") << "" << 0 << 12;
}

void TestTopPages::marqueeWraps() {
    QFETCH(QString, text);
    QFETCH(int, fromX);
    QFETCH(int, toX);
    TestApp t(SEEN);
    MarqueeMc *m = t->marquee_mc;
    m->setMarqueeTxt(text);
    // Set after the text, so the single frame below starts from the row's position whatever
    // setting the text does to it.
    m->setX(fromX);
    t.device.time.frames(1);
    QCOMPARE(m->x(), qreal(toX));
}

void TestTopPages::waitCallsBackOnce() {
    TestApp t(SEEN);
    int calls = 0;
    t->wait_mc->wait(400, [&] { ++calls; });
    // One millisecond short of the delay nothing may have happened; the next one completes the 400
    // and makes the call.
    t.device.time.advance(399);
    QCOMPARE(calls, 0);
    QVERIFY(t->wait_mc->waiting());
    t.device.time.advance(1);
    QCOMPARE(calls, 1);
    // Long enough for two more delays of 400, so a timer that repeated would show up as further
    // calls.
    t.device.time.advance(1000);
    QCOMPARE(calls, 1);
    QVERIFY(!t->wait_mc->waiting());
}

QTEST_GUILESS_MAIN(TestTopPages)
#include "test_top_pages.moc"
