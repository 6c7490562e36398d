// The user record's reset and the minute-of-the-hour expiry of the caches.
#include "TestApp.h"
#include "core/ZavoniUtil.h"
#include "shell/ShellData.h"

#include <QtTest>

class TestCaches : public QObject {
    Q_OBJECT
private slots:
    void expiry_data();
    void expiry();
    void formatUserDataKeepsWhatHasNoDefault();
    void logoutResetsTheRecordButNotTheCaches();
    void cacheClearRunsOnlyWhenExpired();
    void commentClearLeavesTheRest();
    void formatConnectDataEmptiesTheExpiringCaches();
};

void TestCaches::expiry_data() {
    QTest::addColumn<int>("cacheTime");
    QTest::addColumn<int>("now");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<bool>("clearsComments");
    QTest::newRow("55 to 5: ten minutes") << 55 << 5 << false << true;
    QTest::newRow("55 to 6: eleven") << 55 << 6 << true << true;
    QTest::newRow("30 to 30 next hour") << 30 << 30 << false << false;
    QTest::newRow("10 to 11: one minute") << 10 << 11 << false << false;
    QTest::newRow("10 to 12: two") << 10 << 12 << false << true;
    QTest::newRow("0 to 59") << 0 << 59 << true << true;
    QTest::newRow("59 to 0") << 59 << 0 << false << false;
}

void TestCaches::expiry() {
    QFETCH(int, cacheTime);
    QFETCH(int, now);
    QFETCH(bool, clears);
    QFETCH(bool, clearsComments);
    FakeClock clock;
    clock.m = now;
    QCOMPARE(ZavoniUtil::isCacheClearTime(clock, cacheTime), clears);
    QCOMPARE(ZavoniUtil::isCacheClearTimeForComment(clock, cacheTime), clearsComments);
}

void TestCaches::formatUserDataKeepsWhatHasNoDefault() {
    TestApp t({{"tutorial_flg", "1"}, {"sessionKey", "stored-key"}});
    Record &u = t->userData;
    for (const char *k : {"userId", "planCount", "todayPlanCount", "todayPlanFlg"})
        QVERIFY2(!u.contains(QLatin1String(k)), k); // absent until an answer brings them
    u.insert("userId", "77");
    u.insert("planCount", "3");
    u.insert("todayPlanCount", "1");
    u.insert("todayPlanFlg", "1");
    u.insert("coin", "150");
    u.insert("name", "将棋太郎");
    t->setLoginFlg(true);
    t->formatUserData();
    QCOMPARE(u.value("userId"), QString("77"));
    QCOMPARE(u.value("planCount"), QString("3"));
    QCOMPARE(u.value("todayPlanCount"), QString("1"));
    QCOMPARE(u.value("todayPlanFlg"), QString("1"));
    QCOMPARE(u.value("coin"), QString("0"));
    QCOMPARE(u.value("name"), QString("-"));
    QCOMPARE(u.value("sessionKey"), QString("stored-key"));
    QVERIFY(!t->loginFlg());
}

void TestCaches::logoutResetsTheRecordButNotTheCaches() {
    TestApp t({{"tutorial_flg", "1"}, {"sessionKey", "k"}});
    t->userData.insert("userId", "12");
    t->userData.insert("classNum", "2");
    t->userData.insert("winCnt", "40");
    t.vote().gameListData.rows.insert(1, {{"id", "5"}});
    t->userKifu.rows.insert(1, {{"id", "9"}});
    t->userKifuDetail[9].answerCsv = "77760_";
    t->logout();
    QCOMPARE(t->userData.value("name"), QString("-"));
    QCOMPARE(t->userData.value("classNum"), QString("6"));
    QCOMPARE(t->userData.value("winCnt"), QString("0"));
    QCOMPARE(t->userData.value("userId"), QString("12"));
    QVERIFY(!t->loginFlg());
    QCOMPARE(t.stored("sessionKey"), QString(""));
    QVERIFY(t.vote().gameListData.has(1));
    QVERIFY(t->userKifu.isEmpty());
    QVERIFY(t->userKifuDetail.isEmpty());
}

void TestCaches::cacheClearRunsOnlyWhenExpired() {
    TestApp t({{"tutorial_flg", "1"}});
    t->cacheTime = 55;
    t->writeFlg = true;
    t.vote().gameListData.rows.insert(1, {{"id", "5"}});
    t.vote().kifuData.insert("5", {{"kifu", "7776"}});
    t.device.clock.m = 5;
    t->exeCacheClear();
    QVERIFY(t.vote().gameListData.has(1));
    QCOMPARE(t->cacheTime, 55);
    t.device.clock.m = 6;
    t->exeCacheClear();
    QVERIFY(t.vote().gameListData.isEmpty());
    QVERIFY(!t->writeFlg);
    QCOMPARE(t->cacheTime, 6);
    QVERIFY(t.vote().kifuData.contains("5")); // not an expiring cache
}

void TestCaches::commentClearLeavesTheRest() {
    TestApp t({{"tutorial_flg", "1"}});
    t->cacheTime = 10;
    t->writeFlg = true;
    t->commentListData["5"].rows.insert(1, {{"cm", "hi"}});
    t.vote().gameListData.rows.insert(1, {{"id", "5"}});
    t.device.clock.m = 12;
    t->exeCacheClearForComment();
    QVERIFY(t->commentListData.isEmpty());
    QVERIFY(!t->writeFlg);
    QVERIFY(t.vote().gameListData.has(1));
    QCOMPARE(t->cacheTime, 10);
}

void TestCaches::formatConnectDataEmptiesTheExpiringCaches() {
    TestApp t({{"tutorial_flg", "1"}});
    const Record row{{"id", "5"}};
    // Every cache gets one entry; the flag says whether the expiry empties it.
    QList<std::tuple<const char *, bool, std::function<bool()>>> caches;
    const auto rows = [&](const char *name, Rows &c, bool expires) {
        c.rows.insert(1, row);
        caches.append({name, expires, [&c] { return c.isEmpty(); }});
    };
    const auto byId = [&](const char *name, RowsById &c, bool expires) {
        c["5"].rows.insert(1, row);
        caches.append({name, expires, [&c] { return c.isEmpty(); }});
    };
    const auto details = [&](const char *name, Details &c, bool expires) {
        c.insert("5", row);
        caches.append({name, expires, [&c] { return c.isEmpty(); }});
    };
    const auto standards = [&](const char *name, QHash<int, StandardEntries> &c, bool expires) {
        c[5].fields = row;
        caches.append({name, expires, [&c] { return c.isEmpty(); }});
    };
    rows("gameListData", t.vote().gameListData, true);
    rows("underGameListData", t.vote().underGameListData, true);
    rows("oldGameListData", t.vote().oldGameListData, true);
    details("gameDetailData", t->gameDetailData, true);
    details("finishGameDetailData", t.vote().finishGameDetailData, true);
    details("kifuData", t.vote().kifuData, false);
    byId("kifuPlayData", t.vote().kifuPlayData, false);
    byId("commentListData", t->commentListData, true);
    details("planPlay", t->planPlay, false);
    rows("planPlayRegist", t->planPlayRegist, false);
    rows("rateRankingListData", t->shellData().rateRankingListData, true);
    rows("winRankingListData", t->shellData().winRankingListData, true);
    byId("standardCategory", t->standardCategory, true);
    byId("standardList", t->standardList, true);
    standards("standardDetail", t->standardDetail, true);
    standards("standardDescription", t->standardDescription, true);
    byId("standardComment", t->standardComment, true);
    rows("userKifu", t->userKifu, false);
    t->userKifuDetail[5].answerCsv = "77760_";
    caches.append({"userKifuDetail", false, [&t] { return t->userKifuDetail.isEmpty(); }});
    t->writeFlg = true;
    t.device.clock.m = 42;
    t->formatConnectData();
    for (const auto &[name, expires, empty] : caches)
        QVERIFY2(empty() == expires, name);
    QVERIFY(!t->writeFlg);
    QCOMPARE(t->cacheTime, 42);
}

QTEST_GUILESS_MAIN(TestCaches)
#include "test_caches.moc"
