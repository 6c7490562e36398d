// The three game lists: the fetch rules, the row states, paging and the page kept while
// closed, and the three list answers through the client's own transport.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"
#include "shell/NoticeMc.h"
#include "shell/VoteShogiPageMc.h"
#include "vote/GameDetailMc.h"
#include "vote/GameListMc.h"
#include "vote/GameUnitMc.h"
#include "vote/OldGameListMc.h"
#include "vote/UnderGameListMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
enum Which { Current, Own, Finished };
using U = GameUnitMc;

GameListScreen *list(TestApp &t, int which) {
    switch (which) {
    case Own:
        return t->under_game_list_mc;
    case Finished:
        return t->old_game_list_mc;
    default:
        return t->game_list_mc;
    }
}
Rows &cache(TestApp &t, int which) {
    return which == Own        ? t.vote().underGameListData
           : which == Finished ? t.vote().oldGameListData
                               : t.vote().gameListData;
}
const char *path(int which) {
    return which == Own ? "games/underGameList" : which == Finished ? "games/oldGameList" : "games/gameList";
}

// A running game row of the current list; `fields` override or add.
Record game(int id, const Record &fields = {}) {
    Record r = {{"id", QString::number(id)},
                {"title", QStringLiteral("第%1局").arg(id)},
                {"progress", "23"},
                {"userCount", "41"},
                {"classNum", "3"},
                {"status", "0"},
                {"voteFlg", "0"},
                {"participantFlg", "1"},
                {"beginner", "0"},
                {"yami", "0"},
                {"sente", "0"},
                {"readyVoteFlg", "0"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// `pages` whole pages of games in a list cache, as the answers leave it.
void fill(TestApp &t, int which, int pages, int games) {
    Rows &c = cache(t, which);
    for (int slot = 1; slot <= pages * 8; ++slot) {
        Record r = slot <= games ? game(slot) : Record{};
        if (which == Finished)
            r.insert(QStringLiteral("mx"), QString::number(pages));
        c.rows.insert(slot, r);
    }
    if (which != Finished)
        c.info.insert(QStringLiteral("mx"), QString::number(pages));
}

QUrlQuery form(const FakeHttp::Post &p) {
    return QUrlQuery(QString::fromUtf8(p.body));
}
int effect(TestApp &t) {
    return t->effect_mc->code();
}
} // namespace

class TestGameLists : public QObject {
    Q_OBJECT
private slots:
    void fetchRules_data();
    void fetchRules();
    void rowStates_data();
    void rowStates();
    void rowShowsItsGame();
    void marksFirstMatch_data();
    void marksFirstMatch();
    void tapOpensTheGameOnlyWhenAbled();
    void pagingEnds_data();
    void pagingEnds();
    void pagingFetchesAnUncachedPage();
    void pageIsKeptWhileClosed();
    void expiredFinishedPageIsFetchedAgain();
    void currentListAnswer();
    void ownAndFinishedAnswers();
    void emptyFirstPage();
    void loginBonus_data();
    void loginBonus();
    void brokenAnswersChangeNothing_data();
    void brokenAnswersChangeNothing();
    void answerAfterTheTopPageDrawsNothing();
};

// ---- fetch rules ------------------------------------------------------------------------

void TestGameLists::fetchRules_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("cached"); // "none", "page", "page without mx", "other page"
    QTest::addColumn<bool>("fetches");
    QTest::newRow("current, empty") << int(Current) << "none" << true;
    QTest::newRow("current, cached") << int(Current) << "page" << false;
    QTest::newRow("current, no mx") << int(Current) << "page without mx" << true;
    QTest::newRow("current, other page") << int(Current) << "other page" << true;
    QTest::newRow("own, empty") << int(Own) << "none" << true;
    QTest::newRow("own, cached") << int(Own) << "page" << false;
    QTest::newRow("own, no mx") << int(Own) << "page without mx" << false;
    QTest::newRow("own, other page") << int(Own) << "other page" << true;
    QTest::newRow("finished, empty") << int(Finished) << "none" << true;
    QTest::newRow("finished, cached") << int(Finished) << "page" << false;
    QTest::newRow("finished, slot without mx") << int(Finished) << "page without mx" << true;
    QTest::newRow("finished, other page") << int(Finished) << "other page" << true;
}

void TestGameLists::fetchRules() {
    QFETCH(int, which);
    QFETCH(QString, cached);
    QFETCH(bool, fetches);
    TestApp t(SEEN);
    t.device.clock.m = 17;
    t->cacheTime = 12; // five minutes: nothing expires
    GameListScreen *l = list(t, which);
    l->paging->setPage(2);
    if (cached == u"page" || cached == u"page without mx")
        fill(t, which, 2, 12);
    if (cached == u"other page")
        fill(t, which, 1, 8);
    if (cached == u"page without mx") {
        cache(t, which).info.remove(QStringLiteral("mx"));
        for (Record &r : cache(t, which).rows)
            r.remove(QStringLiteral("mx"));
    }
    t->displayInfo();
    l->display();

    QVERIFY(l->displayFlg);
    QCOMPARE(l->state(), int(Screen::Open));
    QVERIFY(!t->infoStrip()->attached());
    QVERIFY(t->adStrip()->attached());
    QCOMPARE(t.device.http.posts.size(), fetches ? 1 : 0);
    if (fetches) {
        const FakeHttp::Post &p = t.device.http.posts[0];
        QVERIFY2(p.url.path().endsWith(QLatin1String(path(which))), qPrintable(p.url.toString()));
        QCOMPARE(form(p).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(t->cacheTime, 17);
        QCOMPARE(l->unit(1)->state(), int(U::EmptyPlace)); // nothing drawn until the answer
    } else {
        QCOMPARE(t->cacheTime, 12);
        QCOMPARE(l->unit(1)->text(QStringLiteral("idTxt")), QStringLiteral("9"));
        QCOMPARE(l->unit(4)->state(), int(U::Open));
        QCOMPARE(l->unit(5)->state(), int(U::EmptyPlace));
    }
}

// ---- row states -------------------------------------------------------------------------

void TestGameLists::rowStates_data() {
    QTest::addColumn<Record>("fields"); // over a running, joined class-3 game
    QTest::addColumn<QString>("userClass");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("voteStatus");
    QTest::addColumn<bool>("abled");
    const Record none;
    // class lock: classes compare as numbers, S is 1
    QTest::newRow("class 2 to a class-4 user, not joined") << Record{{"classNum", "2"}, {"participantFlg", "0"}} << "4"
                                                           << int(U::Locked) << int(U::NotJoinedMark) << false;
    QTest::newRow("class 2 to a class-4 user, joined")
        << Record{{"classNum", "2"}} << "4" << int(U::Open) << int(U::NoVoteMark) << true;
    QTest::newRow("class 5 to a class-4 user")
        << Record{{"classNum", "5"}, {"participantFlg", "0"}} << "4" << int(U::Open) << int(U::NotJoinedMark) << true;
    QTest::newRow("same class") << Record{{"classNum", "4"}, {"participantFlg", "0"}} << "4" << int(U::Open)
                                << int(U::NotJoinedMark) << true;
    QTest::newRow("10 is below 9 as numbers")
        << Record{{"classNum", "10"}, {"participantFlg", "0"}} << "9" << int(U::Open) << int(U::NotJoinedMark) << true;
    // finished games: only a game the user took part in opens
    QTest::newRow("finished, not joined") << Record{{"status", "1"}, {"participantFlg", "0"}} << "3"
                                          << int(U::FinishedNotJoined) << int(U::NotJoinedMark) << false;
    QTest::newRow("finished, joined") << Record{{"status", "3"}} << "3" << int(U::Finished) << int(U::NoVoteMark)
                                      << true;
    QTest::newRow("finished above the user's class")
        << Record{{"status", "4"}, {"classNum", "1"}} << "6" << int(U::Finished) << int(U::NoVoteMark) << true;
    QTest::newRow("finished, no participant flag")
        << Record{{"status", "2"}, {"participantFlg", ""}} << "3" << int(U::Finished) << int(U::NotJoinedMark) << true;
    // vote marks
    QTest::newRow("vote open") << Record{{"voteFlg", "1"}} << "3" << int(U::Open) << int(U::VoteMark) << true;
    QTest::newRow("voted") << Record{{"voteFlg", "1"}, {"readyVoteFlg", "1"}} << "3" << int(U::Open)
                           << int(U::VotedMark) << true;
    QTest::newRow("voted without the vote flag")
        << Record{{"readyVoteFlg", "1"}} << "3" << int(U::Open) << int(U::NoVoteMark) << true;
    QTest::newRow("not joined overrides the vote mark")
        << Record{{"voteFlg", "1"}, {"readyVoteFlg", "1"}, {"participantFlg", "0"}, {"classNum", "5"}} << "3"
        << int(U::Open) << int(U::NotJoinedMark) << true;
    // give-up
    QTest::newRow("given up \"0\"") << Record{{"giveup", "0"}, {"voteFlg", "1"}} << "3" << int(U::Open)
                                    << int(U::GivenUpMark) << false;
    QTest::newRow("given up, finished") << Record{{"giveup", "1"}, {"status", "1"}} << "3" << int(U::Finished)
                                        << int(U::GivenUpMark) << false;
    // an empty place
    QTest::newRow("no status") << Record{{"status", QString()}} << "3" << int(U::EmptyPlace) << int(U::NoVoteMark)
                               << false;
}

void TestGameLists::rowStates() {
    QFETCH(Record, fields);
    QFETCH(QString, userClass);
    QFETCH(int, look);
    QFETCH(int, voteStatus);
    QFETCH(bool, abled);
    TestApp t(SEEN);
    t->userData.insert(QStringLiteral("classNum"), userClass);
    Record row = game(7, fields);
    if (fields.contains(QStringLiteral("status")) && fields.value(QStringLiteral("status")).isEmpty())
        row = {};
    fill(t, Current, 1, 0);
    t.vote().gameListData.rows.insert(1, row);
    t->game_list_mc->display();
    U *u = t->game_list_mc->unit(1);
    QCOMPARE(u->state(), look);
    QCOMPARE(u->vote_status_mc->state(), voteStatus);
    QCOMPARE(u->abled, abled);
    QCOMPARE(u->displayFlg, look != U::EmptyPlace);
}

void TestGameLists::rowShowsItsGame() {
    TestApp t(SEEN);
    fill(t, Own, 1, 0);
    t.vote().underGameListData.rows.insert(
        1, game(1234, {{"title", "名人戦ごっこ"}, {"progress", "88"}, {"userCount", "102"}, {"classNum", "2"}}));
    t->under_game_list_mc->display();
    U *u = t->under_game_list_mc->unit(1);
    QCOMPARE(u->gameTypeId, QStringLiteral("1234"));
    QCOMPARE(u->progress, 88);
    QCOMPARE(u->text(QStringLiteral("idTxt")), QStringLiteral("1234"));
    QCOMPARE(u->text(QStringLiteral("titleTxt")), QStringLiteral("名人戦ごっこ"));
    QCOMPARE(u->text(QStringLiteral("progressTxt")), QStringLiteral("88"));
    QCOMPARE(u->text(QStringLiteral("userCountTxt")), QStringLiteral("102"));
    QCOMPARE(u->class_mc->state(), int(U::ClassA));

    // Redrawn as an empty place it keeps nothing of that game.
    t.vote().underGameListData.rows.insert(1, Record{});
    t->under_game_list_mc->tell(1);
    QCOMPARE(u->state(), int(U::EmptyPlace));
    QVERIFY(u->gameTypeId.isEmpty());
    QVERIFY(u->text(QStringLiteral("titleTxt")).isEmpty());
    QCOMPARE(u->class_mc->state(), int(U::NoClass));
}

void TestGameLists::marksFirstMatch_data() {
    QTest::addColumn<QString>("beginner");
    QTest::addColumn<QString>("yami");
    QTest::addColumn<QString>("sente");
    QTest::addColumn<int>("mark");
    QTest::newRow("all three") << "1"
                               << "1"
                               << "1" << int(U::BeginnerMark);
    QTest::newRow("yami and sente") << "0"
                                    << "1"
                                    << "1" << int(U::YamiMark);
    QTest::newRow("sente") << "0"
                           << "0"
                           << "1" << int(U::SenteMark);
    QTest::newRow("none") << "0"
                          << "0"
                          << "0" << int(U::NoMark);
    QTest::newRow("flags compare as text") << "01"
                                           << ""
                                           << " 1" << int(U::NoMark);
}

void TestGameLists::marksFirstMatch() {
    QFETCH(QString, beginner);
    QFETCH(QString, yami);
    QFETCH(QString, sente);
    QFETCH(int, mark);
    TestApp t(SEEN);
    fill(t, Finished, 1, 0);
    t.vote().oldGameListData.rows.insert(
        1, game(3, {{"beginner", beginner}, {"yami", yami}, {"sente", sente}, {"status", "1"}, {"mx", "1"}}));
    t->old_game_list_mc->display();
    QCOMPARE(t->old_game_list_mc->unit(1)->mark_mc->state(), mark);
}

void TestGameLists::tapOpensTheGameOnlyWhenAbled() {
    TestApp t(SEEN);
    t->userData.insert(QStringLiteral("classNum"), QStringLiteral("4"));
    fill(t, Current, 1, 4);
    Rows &rows = t.vote().gameListData;
    rows.rows[2].insert(QStringLiteral("giveup"), QStringLiteral("0"));
    rows.rows[3].insert(QStringLiteral("classNum"), QStringLiteral("1"));
    rows.rows[3].insert(QStringLiteral("participantFlg"), QStringLiteral("0"));
    rows.rows[4].insert(QStringLiteral("status"), QStringLiteral("1"));
    rows.rows[4].insert(QStringLiteral("participantFlg"), QStringLiteral("0"));
    GameListScreen *l = t->game_list_mc;
    l->display();
    // A locked game and a finished game the user took no part in open nothing and say why;
    // a given-up row and an empty place stay silent.
    const QString silent;
    const QList<std::pair<int, QString>> refused = {{2, silent},
                                                    {3, QString::fromUtf8(U::NOTICE_LOCKED)},
                                                    {4, QString::fromUtf8(U::NOTICE_FINISHED_NOT_JOINED)},
                                                    {5, silent}};
    for (const auto &[i, why] : refused) {
        t->notice_mc->unDisplay();
        QCOMPARE(l->unit(i)->tap(0, 0), !why.isEmpty());
        QVERIFY(l->displayFlg);
        QCOMPARE(l->unit(i)->anima_mc->state(), int(U::Resting));
        QCOMPARE(t->notice_mc->displayFlg, !why.isEmpty());
        if (!why.isEmpty())
            QCOMPARE(t->notice_mc->text(QStringLiteral("noticeTxt")), why);
    }
    QVERIFY(!t->game_detail_mc->displayFlg);
    t->notice_mc->unDisplay();

    QVERIFY(l->unit(1)->tap(0, 0));
    QCOMPARE(l->unit(1)->anima_mc->state(), int(U::Pressed));
    QVERIFY(!l->displayFlg);
    QVERIFY(t->game_detail_mc->displayFlg);
    QCOMPARE(t->game_detail_mc->gameTypeId, QStringLiteral("1"));
    t.device.time.frames(Btn::PRESS_FRAMES);
    QCOMPARE(l->unit(1)->anima_mc->state(), int(U::Resting)); // the press picture is let go

    // A row of a closed list takes no tap.
    QVERIFY(!l->unit(1)->tap(0, 0));
}

// ---- paging -----------------------------------------------------------------------------

void TestGameLists::pagingEnds_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backAble");
    QTest::addColumn<bool>("nextAble");
    QTest::newRow("first") << 1 << false << true;
    QTest::newRow("middle") << 2 << true << true;
    QTest::newRow("last") << 3 << true << false;
}

void TestGameLists::pagingEnds() {
    QFETCH(int, page);
    QFETCH(bool, backAble);
    QFETCH(bool, nextAble);
    for (int which : {Current, Own, Finished}) {
        TestApp t(SEEN);
        fill(t, which, 3, 20);
        GameListScreen *l = list(t, which);
        l->paging->setPage(page);
        l->display();
        QCOMPARE(t.device.http.posts.size(), 0);
        QCOMPARE(l->paging->pagemax(), 3);
        QCOMPARE(l->page_mc->text(QStringLiteral("pageTxt")), QString::number(page));
        QCOMPARE(l->page_mc->text(QStringLiteral("pagemaxTxt")), QStringLiteral("3"));
        Btn *back = btn(l, "btn_game_list_back_mc");
        Btn *next = btn(l, "btn_game_list_next_mc");
        QCOMPARE(back->allowed(), backAble);
        QCOMPARE(next->allowed(), nextAble);
        QCOMPARE(back->state(), backAble ? 1 : 2);
        // A disabled end ignores the press: no picture, no page turned.
        if (!nextAble) {
            QVERIFY(!next->press());
            QCOMPARE(l->paging->page(), page);
        }
        if (!backAble) {
            QVERIFY(!back->press());
            QCOMPARE(l->paging->page(), page);
        }
        // Calls that bypass the controls stop at the ends as well.
        if (page == 1)
            l->paging->back();
        if (page == 3)
            l->paging->next();
        QCOMPARE(l->paging->page(), page);
        QCOMPARE(t.device.http.posts.size(), 0);
    }
}

void TestGameLists::pagingFetchesAnUncachedPage() {
    TestApp t(SEEN);
    fill(t, Current, 1, 8);
    t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("2"));
    GameListScreen *l = t->game_list_mc;
    l->display();
    QVERIFY(btn(l, "btn_game_list_next_mc")->press());
    QCOMPARE(l->paging->page(), 2);
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(form(t.device.http.posts[0]).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    QVERIFY(t.device.http.answer("pg=2&mx=2&id1=9&tt1=x&st1=0&pf1=1&cl1=3"));
    QCOMPARE(l->unit(1)->gameTypeId, QStringLiteral("9"));
    QCOMPARE(l->unit(2)->state(), int(U::EmptyPlace));
    QVERIFY(t.vote().gameListData.has(1)); // page 1 stays
    t.device.time.frames(Btn::PRESS_FRAMES);
    QVERIFY(btn(l, "btn_game_list_back_mc")->press());
    QCOMPARE(l->paging->page(), 1);
    QCOMPARE(t.device.http.posts.size(), 1); // page 1 from the cache
    QCOMPARE(l->unit(1)->gameTypeId, QStringLiteral("1"));
}

void TestGameLists::pageIsKeptWhileClosed() {
    TestApp t(SEEN);
    fill(t, Own, 3, 24);
    GameListScreen *l = t->under_game_list_mc;
    l->paging->setPage(2);
    l->display();
    QVERIFY(btn(l, "btn_back_mini_mc")->press());
    QVERIFY(!l->displayFlg);
    QCOMPARE(l->state(), int(Screen::Closed));
    QVERIFY(t->vote_shogi_page_mc->displayFlg);
    QCOMPARE(l->paging->page(), 2);

    // Closed with the window set, as a row does when it opens a game: the same.
    l->display();
    t->unDisplayWindowA();
    QCOMPARE(l->paging->page(), 2);
    l->display();
    QCOMPARE(l->paging->page(), 2);
    QCOMPARE(l->unit(1)->gameTypeId, QStringLiteral("9"));
    QCOMPARE(t.device.http.posts.size(), 0);
}

void TestGameLists::expiredFinishedPageIsFetchedAgain() {
    TestApp t(SEEN);
    t.device.clock.m = 5;
    t->cacheTime = 5;
    fill(t, Finished, 4, 32);
    GameListScreen *l = t->old_game_list_mc;
    l->paging->setPage(3);
    l->display();
    QCOMPARE(t.device.http.posts.size(), 0);
    QVERIFY(l->unit(1)->tap(0, 0)); // to the detail, which fetches its game
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.answer("error=9"));
    t.device.clock.m = 16; // eleven minutes later the lists have expired
    l->display();
    QVERIFY(t.vote().oldGameListData.rows.isEmpty());
    QCOMPARE(t.device.http.posts.size(), 2);
    QCOMPARE(form(t.device.http.posts[1]).queryItemValue(QStringLiteral("page")), QStringLiteral("3"));
    QVERIFY(t.device.http.answer("pg=3&mx=5&id1=77&st1=1&pf1=1&cl1=2"));
    QCOMPARE(l->paging->page(), 3);
    QCOMPARE(l->paging->pagemax(), 5);
    QCOMPARE(l->unit(1)->gameTypeId, QStringLiteral("77"));
    QCOMPARE(l->page_mc->text(QStringLiteral("pagemaxTxt")), QStringLiteral("5"));
}

// ---- the list answers -------------------------------------------------------------------

void TestGameLists::currentListAnswer() {
    TestApp t(SEEN);
    t->userData.insert(QStringLiteral("classNum"), QStringLiteral("3"));
    fill(t, Current, 1, 8); // page 1 cached before
    t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("2"));
    GameListScreen *l = t->game_list_mc;
    l->paging->setPage(2);
    l->display();
    QCOMPARE(t.device.http.posts.size(), 1);
    // Three games; the title arrives decoded once, and is kept as it came.
    QVERIFY(
        t.device.http.answer("pg=2&mx=3"
                             "&id1=31&tt1=%25E7%25AC%25AC1&pr1=12&uc1=40&cl1=3&st1=0&vf1=1&pf1=1&beg1=1&sen1=0&"
                             "yam1=0&rvf1=1&giveup1=0"
                             "&id2=32&tt2=b&pr2=0&uc2=2&cl2=1&st2=0&vf2=0&pf2=0&beg2=0&sen2=1&yam2=0&rvf2=0&giveup2="
                             "&id3=33&tt3=c&pr3=99&uc3=7&cl3=4&st3=2&vf3=0&pf3=1&beg3=0&sen3=0&yam3=0&rvf3=0"));
    const Rows &c = t.vote().gameListData;
    QCOMPARE(c.info.value(QStringLiteral("mx")), QStringLiteral("3"));
    for (int slot = 9; slot <= 16; ++slot)
        QVERIFY(c.has(slot));
    for (int slot = 12; slot <= 16; ++slot)
        QVERIFY(!c.rows.value(slot).contains(QStringLiteral("status")));
    QVERIFY(c.has(1) && c.rows.value(1).value(QStringLiteral("id")) == u"1"); // page 1 stays
    QCOMPARE(c.rows.value(9).value(QStringLiteral("title")), QStringLiteral("%E7%AC%AC1"));
    QCOMPARE(c.rows.value(9).value(QStringLiteral("giveup")), QStringLiteral("0"));
    QVERIFY(!c.rows.value(10).contains(QStringLiteral("giveup"))); // empty: no give-up
    QVERIFY(!c.rows.value(11).contains(QStringLiteral("giveup")));
    QVERIFY(!c.rows.value(9).contains(QStringLiteral("mx")));

    QCOMPARE(l->paging->pagemax(), 3);
    QCOMPARE(l->page_mc->text(QStringLiteral("pageTxt")), QStringLiteral("2"));
    QCOMPARE(l->page_mc->text(QStringLiteral("pagemaxTxt")), QStringLiteral("3"));
    QCOMPARE(l->unit(1)->vote_status_mc->state(), int(U::GivenUpMark));
    QCOMPARE(l->unit(1)->readyVoteFlg, QStringLiteral("1"));
    QCOMPARE(l->unit(1)->mark_mc->state(), int(U::BeginnerMark));
    QCOMPARE(l->unit(2)->state(), int(U::Locked));
    QCOMPARE(l->unit(2)->mark_mc->state(), int(U::SenteMark));
    QCOMPARE(l->unit(3)->state(), int(U::Finished));
    for (int i = 4; i <= 8; ++i)
        QCOMPARE(l->unit(i)->state(), int(U::EmptyPlace));
    QCOMPARE(effect(t), ZavoniConst::EFFECT_NONE); // no bonus in this answer
}

void TestGameLists::ownAndFinishedAnswers() {
    TestApp t(SEEN);
    t->under_game_list_mc->display();
    QVERIFY(t.device.http.answer("pg=1&mx=1&id1=5&tt1=a&pr1=1&uc1=3&cl1=6&st1=0&vf1=1&pf1=0&vta1=1&rvf1=0&giveup1=1"));
    const Record own = t.vote().underGameListData.rows.value(1);
    QCOMPARE(own.value(QStringLiteral("participantFlg")), QStringLiteral("1")); // always joined
    QCOMPARE(own.value(QStringLiteral("votable")), QStringLiteral("1"));
    QVERIFY(!own.contains(QStringLiteral("giveup")));
    QCOMPARE(t.vote().underGameListData.info.value(QStringLiteral("mx")), QStringLiteral("1"));
    QCOMPARE(t->under_game_list_mc->unit(1)->vote_status_mc->state(), int(U::VoteMark));

    t->old_game_list_mc->display();
    QVERIFY(t.device.http.answer("pg=1&mx=4&id1=6&tt1=b&pr1=140&uc1=9&cl1=2&st1=1&vf1=1&pf1=1&rvf1=1"));
    const Rows &old = t.vote().oldGameListData;
    QVERIFY(old.info.isEmpty()); // no list-level mx
    for (int slot = 1; slot <= 8; ++slot)
        QCOMPARE(old.rows.value(slot).value(QStringLiteral("mx")), QStringLiteral("4"));
    QCOMPARE(old.rows.value(1).value(QStringLiteral("voteFlg")), QStringLiteral("0"));
    QCOMPARE(old.rows.value(1).value(QStringLiteral("votable")), QStringLiteral("0"));
    QCOMPARE(t->old_game_list_mc->paging->pagemax(), 4);
    QCOMPARE(t->old_game_list_mc->unit(1)->state(), int(U::Finished));
    QCOMPARE(t->old_game_list_mc->unit(1)->vote_status_mc->state(), int(U::NoVoteMark));
    QCOMPARE(t.device.http.posts.size(), 2);

    // Both pages are now cached.
    t->under_game_list_mc->display();
    t->old_game_list_mc->display();
    QCOMPARE(t.device.http.posts.size(), 2);
}

void TestGameLists::emptyFirstPage() {
    for (int which : {Current, Own, Finished}) {
        TestApp t(SEEN);
        GameListScreen *l = list(t, which);
        l->display();
        QVERIFY(t.device.http.answer("pg=1&mx=0"));
        for (int i = 1; i <= 8; ++i) {
            QVERIFY(cache(t, which).has(i));
            QCOMPARE(l->unit(i)->state(), int(U::EmptyPlace));
        }
        QCOMPARE(l->page_mc->text(QStringLiteral("pageTxt")), QStringLiteral("1"));
        QCOMPARE(l->page_mc->text(QStringLiteral("pagemaxTxt")), QStringLiteral("0"));
        QVERIFY(!btn(l, "btn_game_list_back_mc")->allowed());
        QVERIFY(!btn(l, "btn_game_list_next_mc")->allowed());
    }
}

void TestGameLists::loginBonus_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("bonus"); // the answer's bonus keys
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("ratePoint");
    QTest::addColumn<QString>("blockReleasable");
    QTest::newRow("second bonus") << int(Current) << "&lb=1&lbs=1&rp=1650" << ZavoniConst::EFFECT_LOGIN_BONUS2 << "1650"
                                  << "0";
    QTest::newRow("lbs as a number") << int(Own) << "&lb=1&lbs=01&rp=1650" << ZavoniConst::EFFECT_LOGIN_BONUS2 << "1650"
                                     << "0";
    QTest::newRow("first bonus") << int(Current) << "&lb=1&lbs=0&rp=1640" << ZavoniConst::EFFECT_LOGIN_BONUS << "1640"
                                 << "0";
    QTest::newRow("bonus without lbs") << int(Own) << "&lb=1&rp=1640" << ZavoniConst::EFFECT_LOGIN_BONUS << "1640"
                                       << "0";
    QTest::newRow("bonus without rp keeps the rate")
        << int(Current) << "&lb=1&lbs=1" << ZavoniConst::EFFECT_LOGIN_BONUS2 << "1600"
        << "0";
    QTest::newRow("no bonus") << int(Current) << "&lb=0&lbs=1&rp=9999" << ZavoniConst::EFFECT_NONE << "1600"
                              << "0";
    QTest::newRow("block release") << int(Own) << "&blr=1" << ZavoniConst::EFFECT_NONE << "1600"
                                   << "1";
    QTest::newRow("finished list carries none")
        << int(Finished) << "&lb=1&lbs=1&rp=1&blr=1" << ZavoniConst::EFFECT_NONE << "1600"
        << "0";
}

void TestGameLists::loginBonus() {
    QFETCH(int, which);
    QFETCH(QString, bonus);
    QFETCH(int, effect);
    QFETCH(QString, ratePoint);
    QFETCH(QString, blockReleasable);
    TestApp t(SEEN);
    t->userData.insert(QStringLiteral("ratePoint"), QStringLiteral("1600"));
    list(t, which)->display();
    QVERIFY(t.device.http.answer(("pg=1&mx=1" + bonus).toUtf8()));
    QCOMPARE(::effect(t), effect);
    QCOMPARE(t->userData.value(QStringLiteral("ratePoint")), ratePoint);
    QCOMPARE(t->blockReleasable, blockReleasable);
}

void TestGameLists::brokenAnswersChangeNothing_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("cached"); // the page's slots are written
    QTest::newRow("current, error 2") << int(Current) << QByteArray("error=2&pg=1&mx=1&id1=1&st1=0") << false;
    QTest::newRow("own, no pg") << int(Own) << QByteArray("mx=1&id1=1&st1=0") << false;
    QTest::newRow("finished, page 0") << int(Finished) << QByteArray("pg=0&mx=1&id1=1&st1=0") << false;
    QTest::newRow("current, no mx") << int(Current) << QByteArray("pg=1&id1=1&st1=0&pf1=1") << true;
    // A page past any list: its slots would lie past the largest int.
    for (int which : {Current, Own, Finished})
        QTest::addRow("%s, page 2147483647", path(which))
            << which << QByteArray("pg=2147483647&mx=1&id1=1&st1=0") << false;
}

void TestGameLists::brokenAnswersChangeNothing() {
    QFETCH(int, which);
    QFETCH(QByteArray, answer);
    QFETCH(bool, cached);
    TestApp t(SEEN);
    GameListScreen *l = list(t, which);
    l->display();
    QVERIFY(t.device.http.answer(answer));
    QCOMPARE(cache(t, which).has(1), cached);
    QVERIFY(!cache(t, which).has(-7));
    QVERIFY(!cache(t, which).info.contains(QStringLiteral("mx")));
    // Opening again asks again: the page or its count is still missing.
    l->display();
    QCOMPARE(t.device.http.posts.size(), 2);
}

void TestGameLists::answerAfterTheTopPageDrawsNothing() {
    for (int which : {Current, Own, Finished}) {
        TestApp t(SEEN);
        GameListScreen *l = list(t, which);
        l->display();
        t->unDisplayWindowA();
        t->displayTop();
        QVERIFY(t.device.http.answer("pg=1&mx=2&id1=41&tt1=a&st1=0&pf1=1&cl1=3&lb=1&lbs=1"));
        QVERIFY(cache(t, which).has(1));
        QCOMPARE(l->unit(1)->state(), int(U::EmptyPlace));
        QVERIFY(l->page_mc->text(QStringLiteral("pageTxt")).isEmpty());
        if (which != Finished)
            QCOMPARE(effect(t), ZavoniConst::EFFECT_LOGIN_BONUS2); // the bonus is not a drawing

        // The next opening draws from the cache without asking.
        l->display();
        QCOMPARE(t.device.http.posts.size(), 1);
        QCOMPARE(l->unit(1)->gameTypeId, QStringLiteral("41"));
        QCOMPARE(l->paging->pagemax(), 2);
    }
}

QTEST_MAIN(TestGameLists)
#include "test_game_lists.moc"
