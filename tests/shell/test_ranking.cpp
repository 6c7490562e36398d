// The rankings: pages from the caches and from the ranking answer, paging, the two
// switches, mine round and the date rule.
#include "TestApp.h"
#include "core/Btn.h"
#include "shell/LoginFormMc.h"
#include "shell/RankingListMc.h"
#include "shell/ShellData.h"
#include "shell/VoteShogiPageMc.h"

#include <QUrlQuery>
#include <QtTest>

class TestRanking : public QObject {
    Q_OBJECT
private slots:
    void pagesOfATwentyThreeRowRanking_data();
    void pagesOfATwentyThreeRowRanking();
    void disabledPagingControlDoesNothing();
    void ownRowIsHighlighted();
    void mineRoundFetchesAnUncachedPage();
    void switchingRankingsResetsThePage();
    void reopeningKeepsThePage();
    void dateOfTheWinRankingWins();
    void expiredCachesAreFetchedAgain();
    void answerDrawsThePage();
    void pagesPastAnyRanking_data();
    void pagesPastAnyRanking();
};

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
using RLM = RankingListMc;

// A ranking of `count` rows, as the ranking answers leave it: whole pages of ten slots,
// the slots past the last row without fields.
void fill(Rows &cache, int count, int mine = 0, const QString &date = {}) {
    const int pages = (count + 9) / 10;
    for (int slot = 1; slot <= pages * 10; ++slot) {
        Record r;
        if (slot <= count) {
            r.insert(QStringLiteral("rank"), QString::number(slot));
            r.insert(QStringLiteral("name"), QStringLiteral("棋士%1").arg(slot));
            r.insert(QStringLiteral("point"), QString::number(2000 - slot));
            r.insert(QStringLiteral("mineFlg"), slot == mine ? QStringLiteral("1") : QStringLiteral("0"));
        }
        cache.rows.insert(slot, r);
    }
    cache.info.insert(QStringLiteral("mx"), QString::number(pages));
    cache.info.insert(QStringLiteral("mp"), QString::number(mine ? (mine + 9) / 10 : 1));
    if (!date.isEmpty())
        cache.info.insert(QStringLiteral("date"), date);
}

QUrlQuery form(const FakeHttp::Post &p) {
    return QUrlQuery(QString::fromUtf8(p.body));
}
} // namespace

void TestRanking::pagesOfATwentyThreeRowRanking_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("filled");
    QTest::addColumn<bool>("backAble");
    QTest::addColumn<bool>("nextAble");
    QTest::newRow("page 1") << 1 << 10 << false << true;
    QTest::newRow("page 2") << 2 << 10 << true << true;
    QTest::newRow("page 3") << 3 << 3 << true << false;
}

void TestRanking::pagesOfATwentyThreeRowRanking() {
    QFETCH(int, page);
    QFETCH(int, filled);
    QFETCH(bool, backAble);
    QFETCH(bool, nextAble);
    TestApp t(SEEN);
    fill(t->shellData().rateRankingListData, 23);
    RLM *r = t->ranking_list_mc;
    r->page = page;
    r->display(RLM::RANK_CODE_RATE);
    QCOMPARE(t.device.http.posts.size(), 0); // cached
    QCOMPARE(r->state(), 2);
    QCOMPARE(r->pagemax, 3);
    for (int i = 1; i <= 10; ++i) {
        RankingUnitMc *u = r->unit(RLM::RANK_CODE_RATE, i);
        QCOMPARE(u->state(), i <= filled ? 1 : 3);
        if (i <= filled)
            QCOMPARE(u->text(QStringLiteral("rankTxt")), QString::number((page - 1) * 10 + i));
        QCOMPARE(r->unit(RLM::RANK_CODE_WIN, i)->state(), 3);
    }
    QCOMPARE(r->text(QStringLiteral("pageTxt")), QString::number(page));
    QCOMPARE(r->text(QStringLiteral("pagemaxTxt")), QStringLiteral("3"));
    QCOMPARE(btn(r, "btn_game_list_back_mc")->allowed(), backAble);
    QCOMPARE(btn(r, "btn_game_list_next_mc")->allowed(), nextAble);
    QVERIFY(!t->infoStrip()->attached());
}

void TestRanking::disabledPagingControlDoesNothing() {
    TestApp t(SEEN);
    fill(t->shellData().rateRankingListData, 23);
    RLM *r = t->ranking_list_mc;
    r->page = 3;
    r->display(RLM::RANK_CODE_RATE);
    Btn *next = btn(r, "btn_game_list_next_mc");
    QCOMPARE(next->state(), 2);
    QVERIFY(!next->press());
    QCOMPARE(next->state(), 2); // no press picture
    t.device.time.frames(Btn::PRESS_FRAMES);
    QCOMPARE(next->state(), 2);
    QCOMPARE(r->page, 3);

    // An enabled one pages; the cached page it opens sets both controls at once.
    Btn *back = btn(r, "btn_game_list_back_mc");
    QVERIFY(back->press());
    QCOMPARE(r->page, 2);
    t.device.time.frames(Btn::PRESS_FRAMES);
    QCOMPARE(back->state(), 1);
    QCOMPARE(next->state(), 1);
}

void TestRanking::ownRowIsHighlighted() {
    TestApp t(SEEN);
    fill(t->shellData().winRankingListData, 23, 17);
    RLM *r = t->ranking_list_mc;
    r->page = 2;
    r->display(RLM::RANK_CODE_WIN);
    QCOMPARE(r->state(), 3);
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(r->unit(RLM::RANK_CODE_WIN, i)->state(), i == 7 ? 2 : 1);
    QCOMPARE(r->unit(RLM::RANK_CODE_WIN, 7)->text(QStringLiteral("nameTxt")), QStringLiteral("棋士17"));
}

void TestRanking::mineRoundFetchesAnUncachedPage() {
    TestApp t(SEEN);
    fill(t->shellData().rateRankingListData, 10);
    t->shellData().rateRankingListData.info.insert(QStringLiteral("mx"), QStringLiteral("8"));
    t->shellData().rateRankingListData.info.insert(QStringLiteral("mp"), QStringLiteral("5"));
    RLM *r = t->ranking_list_mc;
    r->display(RLM::RANK_CODE_RATE);
    QCOMPARE(r->minePage, 5);
    QCOMPARE(t.device.http.posts.size(), 0);
    t.device.clock.m = t->cacheTime + 3; // still fresh

    QVERIFY(btn(r, "btn_mine_round_mc")->press());
    QCOMPARE(r->page, 5);
    QCOMPARE(t.device.http.posts.size(), 1);
    const FakeHttp::Post &p = t.device.http.posts[0];
    QVERIFY(p.url.path().endsWith(QStringLiteral("rankings/rankingList")));
    QCOMPARE(form(p).queryItemValue(QStringLiteral("rank_code")), QStringLiteral("1"));
    QCOMPARE(form(p).queryItemValue(QStringLiteral("page")), QStringLiteral("5"));
    QCOMPARE(t->cacheTime, t.device.clock.m);
    QVERIFY(t->shellData().rateRankingListData.has(1)); // the cached page 1 stays
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(r->unit(RLM::RANK_CODE_RATE, i)->state(), 3); // blank until the answer
}

void TestRanking::switchingRankingsResetsThePage() {
    TestApp t(SEEN);
    fill(t->shellData().rateRankingListData, 45);
    fill(t->shellData().winRankingListData, 45);
    RLM *r = t->ranking_list_mc;
    r->page = 4;
    r->display(RLM::RANK_CODE_RATE);
    QVERIFY(btn(r, "btn_win_count_ranking_mc")->press());
    QCOMPARE(r->rankCode, RLM::RANK_CODE_WIN);
    QCOMPARE(r->page, 1);
    QCOMPARE(r->state(), 3);
    QCOMPARE(r->unit(RLM::RANK_CODE_WIN, 1)->text(QStringLiteral("rankTxt")), QStringLiteral("1"));
    r->page = 3;
    QVERIFY(btn(r, "btn_rate_ranking_mc")->press());
    QCOMPARE(r->rankCode, RLM::RANK_CODE_RATE);
    QCOMPARE(r->page, 1);
    QCOMPARE(r->state(), 2);
    QCOMPARE(t.device.http.posts.size(), 0);
}

void TestRanking::reopeningKeepsThePage() {
    TestApp t(SEEN);
    fill(t->shellData().rateRankingListData, 45);
    RLM *r = t->ranking_list_mc;
    r->page = 3;
    r->display(RLM::RANK_CODE_RATE);
    QVERIFY(btn(r, "btn_back_mini_mc")->press());
    QVERIFY(!r->displayFlg);
    QVERIFY(t->vote_shogi_page_mc->displayFlg);
    QVERIFY(btn(t->vote_shogi_page_mc, "btn_ranking_mc")->press());
    QVERIFY(r->displayFlg);
    QCOMPARE(r->page, 3);
    QCOMPARE(r->unit(RLM::RANK_CODE_RATE, 1)->text(QStringLiteral("rankTxt")), QStringLiteral("21"));
}

void TestRanking::dateOfTheWinRankingWins() {
    TestApp t(SEEN);
    RLM *r = t->ranking_list_mc;
    fill(t->shellData().rateRankingListData, 5, 0, QStringLiteral("6月1日 集計"));
    r->display(RLM::RANK_CODE_RATE);
    QCOMPARE(r->text(QStringLiteral("dataTxt")), QStringLiteral("6月1日 集計"));
    fill(t->shellData().winRankingListData, 5, 0, QStringLiteral("6月2日 集計"));
    r->winRanking();
    QCOMPARE(r->text(QStringLiteral("dataTxt")), QStringLiteral("6月2日 集計"));
    r->rateRanking();
    QCOMPARE(r->text(QStringLiteral("dataTxt")), QStringLiteral("6月2日 集計"));
}

void TestRanking::expiredCachesAreFetchedAgain() {
    TestApp t(SEEN);
    t.device.clock.m = 0;
    t->cacheTime = 0;
    fill(t->shellData().rateRankingListData, 5);
    RLM *r = t->ranking_list_mc;
    r->display(RLM::RANK_CODE_RATE);
    QCOMPARE(t.device.http.posts.size(), 0);
    t.device.clock.m = 10; // exactly ten minutes keeps the cache
    r->display(RLM::RANK_CODE_RATE);
    QCOMPARE(t.device.http.posts.size(), 0);
    t.device.clock.m = 11;
    r->display(RLM::RANK_CODE_RATE);
    QVERIFY(t->shellData().rateRankingListData.isEmpty());
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(t->cacheTime, 11);
}

void TestRanking::answerDrawsThePage() {
    TestApp t(SEEN);
    t->login_form_mc->unDisplay();
    t->vote_shogi_page_mc->display();
    btn(t->vote_shogi_page_mc, "btn_ranking_mc")->press();
    RLM *r = t->ranking_list_mc;
    QCOMPARE(t.device.http.posts.size(), 1);
    QByteArray body = "pg=1&rc=1&mx=3&mp=2&date=2024%2F06%2F01";
    for (int i = 1; i <= 10; ++i)
        body += QStringLiteral("&rk%1=%1&nm%1=%2&pt%1=%3&mf%1=0")
                    .arg(i)
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("名人%1").arg(i))))
                    .arg(1800 - i)
                    .toUtf8();
    QVERIFY(t.device.http.answer(body));
    QCOMPARE(r->pagemax, 3);
    QCOMPARE(r->minePage, 2);
    QCOMPARE(r->unit(RLM::RANK_CODE_RATE, 4)->state(), 1);
    QCOMPARE(r->unit(RLM::RANK_CODE_RATE, 4)->text(QStringLiteral("pointTxt")), QStringLiteral("1796"));
    QCOMPARE(r->text(QStringLiteral("pageTxt")), QStringLiteral("1"));
    QVERIFY(btn(r, "btn_game_list_next_mc")->allowed());
    QVERIFY(!btn(r, "btn_game_list_back_mc")->allowed());
}

// A page number past any ranking, in `pg` or in `mp`, would put slots past the largest int.
void TestRanking::pagesPastAnyRanking_data() {
    QTest::addColumn<QByteArray>("pages");
    QTest::addColumn<bool>("stored");
    QTest::newRow("page 2147483647: the answer is dropped") << QByteArray("pg=2147483647&mx=3&mp=1") << false;
    QTest::newRow("own page 2147483647: mine round stays on page 1") << QByteArray("pg=1&mx=3&mp=2147483647") << true;
}

void TestRanking::pagesPastAnyRanking() {
    QFETCH(QByteArray, pages);
    QFETCH(bool, stored);
    TestApp t(SEEN);
    t->login_form_mc->unDisplay();
    RLM *r = t->ranking_list_mc;
    r->display(RLM::RANK_CODE_RATE);
    QByteArray body = pages + "&rc=1";
    for (int i = 1; i <= 10; ++i)
        body += QStringLiteral("&rk%1=%1&nm%1=n%1&pt%1=1500&mf%1=0").arg(i).toUtf8();
    QVERIFY(t.device.http.answer(body));
    QCOMPARE(t->shellData().rateRankingListData.has(1), stored);
    QCOMPARE(t->shellData().rateRankingListData.rows.size(), stored ? 10 : 0);
    if (!stored)
        return;
    QCOMPARE(r->minePage, 1);
    QVERIFY(btn(r, "btn_mine_round_mc")->press());
    QCOMPARE(r->page, 1);
    QCOMPARE(t.device.http.posts.size(), 1); // page 1 from the cache
}

QTEST_GUILESS_MAIN(TestRanking)
#include "test_ranking.moc"
