// Browsing the standards: the category and list answers and their slots, the browser's two
// depths with their titles and the way back to the right depth and page, the newest list,
// the clear marks, the fetch rule, the expiry at every opening, and answers that only fill
// the cache.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "standard/StandardCategoryMc.h"
#include "standard/StandardCategoryUnitMc.h"
#include "standard/StandardCommentMc.h"
#include "standard/StandardDetailMc.h"
#include "standard/StandardListMc.h"
#include "standard/StandardTopMc.h"
#include "standard/StandardUnitMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};

// A text as the server sends a decoded field: percent-encoded, then form-encoded.
QString twice(const QString &s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(s))));
}

QUrlQuery form(const FakeHttp::Post &p) {
    return QUrlQuery(QString::fromUtf8(p.body));
}
QString path(const FakeHttp::Post &p) {
    return p.url.path().section(u'/', -2);
}

// A category page of `count` entries: ids first … first + count - 1, titles "<prefix> n".
QByteArray categoryAnswer(int category, int page, int mx, int first, int count, const QString &prefix,
                          const QString &parentTitle = QStringLiteral("親"), bool withEntries = true) {
    QStringList kv = {QStringLiteral("standardCategoryTypeId=%1").arg(category), QStringLiteral("page=%1").arg(page),
                      QStringLiteral("mx=%1").arg(mx), QStringLiteral("parentTitle=") + twice(parentTitle)};
    for (int i = 1; withEntries && i <= count; ++i)
        kv << QStringLiteral("id%1=%2").arg(i).arg(first + i - 1)
           << QStringLiteral("title%1=").arg(i) + twice(QStringLiteral("%1 %2").arg(prefix).arg(first + i - 1));
    return kv.join(u'&').toUtf8();
}

// A list page of standards with the clear codes given, one a standard, ids from `first`.
QByteArray listAnswer(int category, int page, int mx, int first, const QStringList &clearCodes) {
    QStringList kv = {QStringLiteral("standardCategoryTypeId=%1").arg(category), QStringLiteral("page=%1").arg(page),
                      QStringLiteral("mx=%1").arg(mx)};
    for (int i = 1; i <= clearCodes.size(); ++i)
        kv << QStringLiteral("id%1=%2").arg(i).arg(first + i - 1)
           << QStringLiteral("title%1=").arg(i) + twice(QStringLiteral("定跡 %1").arg(first + i - 1))
           << QStringLiteral("clearCode%1=").arg(i) + twice(clearCodes[i - 1]);
    return kv.join(u'&').toUtf8();
}

QStringList nines(const char *code, int n = 9) {
    return QStringList(n, QString::fromLatin1(code));
}
} // namespace

class TestStandardBrowse : public QObject {
    Q_OBJECT
private slots:
    void categoryPagesFillTheirSlots();
    void titlesAndBackAtEachDepth();
    void newestListAndItsWayBack();
    void pagingFetchesOnlyMissingPages();
    void answersForWhatIsNotShownOnlyFillTheCache_data();
    void answersForWhatIsNotShownOnlyFillTheCache();
    void clearMarks_data();
    void clearMarks();
    void shortPageHidesTheRestAndHiddenUnitsTakeNoTap();
    void expiryAtEveryOpening_data();
    void expiryAtEveryOpening();
    void topControls();
};

void TestStandardBrowse::categoryPagesFillTheirSlots() {
    TestApp t(SEEN);
    StandardCategoryMc *c = t->standard_category_mc;
    c->display();
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(path(t.device.http.posts[0]), QStringLiteral("standards/category"));
    QCOMPARE(form(t.device.http.posts[0]).queryItemValue("standard_category_type_id"), QStringLiteral("0"));
    QCOMPARE(form(t.device.http.posts[0]).queryItemValue("page"), QStringLiteral("1"));
    // Twelve categories: nine on page 1, three on page 2.
    QVERIFY(t.device.http.answer(categoryAnswer(0, 1, 2, 101, 9, QStringLiteral("戦法&%"))));
    c->next();
    QCOMPARE(t.device.http.posts.size(), 2);
    QCOMPARE(form(t.device.http.posts[1]).queryItemValue("page"), QStringLiteral("2"));
    QVERIFY(t.device.http.answer(categoryAnswer(0, 2, 2, 110, 3, QStringLiteral("戦法&%"))));

    const Rows &root = t->standardCategory.value(QStringLiteral("0"));
    QCOMPARE(root.rows.size(), 18); // every slot of both pages, those without an id too
    QCOMPARE(root.rows.value(1).value("title"), QStringLiteral("戦法&% 101"));
    QCOMPARE(root.rows.value(9).value("id"), QStringLiteral("109"));
    QCOMPARE(root.rows.value(10).value("id"), QStringLiteral("110")); // page 2's first entry
    QCOMPARE(root.rows.value(12).value("title"), QStringLiteral("戦法&% 112"));
    QVERIFY(!root.rows.value(13).contains("id"));
    QCOMPARE(root.info.value("page"), QStringLiteral("2"));
    QCOMPARE(root.info.value("maxpage"), QStringLiteral("2"));

    QVERIFY(c->unit(3)->displayFlg);
    QCOMPARE(c->unit(3)->text("titleTxt"), QStringLiteral("戦法&% 112"));
    QVERIFY(!c->unit(4)->displayFlg);
    QCOMPARE(c->page_mc->text("pageTxt"), QStringLiteral("2"));
    QCOMPARE(c->page_mc->text("pagemaxTxt"), QStringLiteral("2"));
}

void TestStandardBrowse::titlesAndBackAtEachDepth() {
    TestApp t(SEEN);
    StandardCategoryMc *c = t->standard_category_mc;
    StandardListMc *l = t->standard_list_mc;
    auto &posts = t.device.http.posts;

    t->standard_top_mc->display();
    QVERIFY(t.press("standard_top_mc/btn_standard_category_mc"));
    QVERIFY(!t->standard_top_mc->displayFlg);
    QCOMPARE(c->text("titleTxt"), QStringLiteral("定跡一覧"));
    QVERIFY(t.device.http.answer(categoryAnswer(0, 1, 1, 1, 2, QStringLiteral("居飛車"))));
    // The root's answer names no title the depth-1 screen shows.
    QCOMPARE(c->text("titleTxt"), QStringLiteral("定跡一覧"));

    // Depth 2: the chosen category's title, then the server's once its page comes.
    c->unit(2)->tap(0, 0);
    QCOMPARE(c->categoryDepth, 2);
    QCOMPARE(c->text("titleTxt"), QStringLiteral("居飛車 2"));
    QCOMPARE(form(posts.last()).queryItemValue("standard_category_type_id"), QStringLiteral("2"));
    QVERIFY(t.device.http.answer(categoryAnswer(2, 1, 2, 21, 9, QStringLiteral("相掛かり"), QStringLiteral("居飛車"))));
    QCOMPARE(c->parentTitle1, QStringLiteral("居飛車"));
    c->next();
    QVERIFY(t.device.http.answer(categoryAnswer(2, 2, 2, 30, 2, QStringLiteral("矢倉"), QStringLiteral("居飛車"))));
    QCOMPARE(c->page, 2);

    // A sub-category opens its list, titled by both levels.
    c->unit(2)->tap(0, 0);
    QVERIFY(!c->displayFlg);
    QVERIFY(l->displayFlg);
    QCOMPARE(l->listCode, int(ZavoniConst::STANDARD_LIST_CODE_CATEGORY));
    QCOMPARE(l->standardCategoryTypeId, 31);
    QCOMPARE(l->text("titleTxt"), QStringLiteral("居飛車 - 矢倉 31"));
    QCOMPARE(path(posts.last()), QStringLiteral("standards/standardList"));
    QCOMPARE(form(posts.last()).queryItemValue("standard_category_type_id"), QStringLiteral("31"));
    QVERIFY(t.device.http.answer(listAnswer(31, 1, 1, 501, nines("9", 3))));
    QCOMPARE(l->unit(1)->text("titleTxt"), QStringLiteral("定跡 501"));

    // Back from the list: depth 2 at the page the sub-category was chosen from, from the cache.
    const qsizetype sent = posts.size();
    QVERIFY(t.press("standard_list_mc/btn_back_mini_mc"));
    QVERIFY(!l->displayFlg);
    QVERIFY(c->displayFlg);
    QCOMPARE(c->categoryDepth, 2);
    QCOMPARE(c->page, 2);
    QCOMPARE(c->text("titleTxt"), QStringLiteral("居飛車"));
    QCOMPARE(c->unit(2)->text("titleTxt"), QStringLiteral("矢倉 31"));
    QCOMPARE(posts.size(), sent);

    // Back from depth 2: depth 1 at page 1, whatever page depth 2 showed.
    QVERIFY(t.press("standard_category_mc/btn_back_mini_mc"));
    QCOMPARE(c->categoryDepth, 1);
    QCOMPARE(c->page, 1);
    QCOMPARE(c->standardCategoryTypeId, 0);
    QCOMPARE(c->text("titleTxt"), QStringLiteral("定跡一覧"));
    QCOMPARE(c->unit(1)->text("titleTxt"), QStringLiteral("居飛車 1"));
    QCOMPARE(posts.size(), sent);

    // Back from depth 1: the standards' top.
    QVERIFY(t.press("standard_category_mc/btn_back_mini_mc"));
    QVERIFY(!c->displayFlg);
    QVERIFY(t->standard_top_mc->displayFlg);
}

void TestStandardBrowse::newestListAndItsWayBack() {
    TestApp t(SEEN);
    StandardListMc *l = t->standard_list_mc;
    // A sub-category's list is cached apart from the newest.
    t->standardList[QStringLiteral("31")].rows.insert(1, {{"id", "9"}, {"title", "other"}});
    t->standard_top_mc->display();
    QVERIFY(t.press("standard_top_mc/btn_standard_list_mc"));
    QVERIFY(l->displayFlg);
    QCOMPARE(l->listCode, int(ZavoniConst::STANDARD_LIST_CODE_NEW));
    QCOMPARE(l->text("titleTxt"), QStringLiteral("新着一覧"));
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(form(t.device.http.posts[0]).queryItemValue("standard_category_type_id"), QStringLiteral("0"));
    QVERIFY(t.device.http.answer(listAnswer(0, 1, 1, 7, nines("9", 2))));
    QCOMPARE(t->standardList.value(QStringLiteral("0")).rows.value(1).value("id"), QStringLiteral("7"));
    QCOMPARE(t->standardList.value(QStringLiteral("31")).rows.value(1).value("id"), QStringLiteral("9"));

    // A standard opens its detail; the detail's back shows the list again.
    l->unit(2)->tap(0, 0);
    QVERIFY(!l->displayFlg);
    QVERIFY(t->standard_detail_mc->displayFlg);
    QCOMPARE(t->standard_detail_mc->standardTypeId, 8);
    QVERIFY(t.press("standard_detail_mc/btn_back_mini_mc"));
    QVERIFY(l->displayFlg);
    QCOMPARE(l->unit(2)->text("titleTxt"), QStringLiteral("定跡 8"));

    QVERIFY(t.press("standard_list_mc/btn_back_mini_mc"));
    QVERIFY(!l->displayFlg);
    QVERIFY(t->standard_top_mc->displayFlg);
    QVERIFY(!t->standard_category_mc->displayFlg);
}

void TestStandardBrowse::pagingFetchesOnlyMissingPages() {
    TestApp t(SEEN);
    StandardListMc *l = t->standard_list_mc;
    Btn *back = btn(l, "btn_game_list_back_mc");
    Btn *next = btn(l, "btn_game_list_next_mc");
    t->standard_top_mc->onStandardList();
    QVERIFY(t.device.http.answer(listAnswer(0, 1, 2, 1, nines("9"))));
    QCOMPARE(back->state(), int(Btn::Disabled));
    QCOMPARE(next->state(), int(Btn::Normal));
    QVERIFY(back->press() == false);

    QVERIFY(next->press());
    QCOMPARE(t.device.http.posts.size(), 2);
    QCOMPARE(form(t.device.http.posts[1]).queryItemValue("page"), QStringLiteral("2"));
    QVERIFY(t.device.http.answer(listAnswer(0, 2, 2, 10, nines("9", 3))));
    QCOMPARE(l->page, 2);
    QCOMPARE(l->unit(1)->standardTypeId, 10);
    QCOMPARE(next->state(), int(Btn::Disabled));
    t.device.time.frames(Btn::PRESS_FRAMES);
    QVERIFY(!next->press());

    QVERIFY(back->press());
    QCOMPARE(l->page, 1);
    QCOMPARE(l->unit(9)->standardTypeId, 9);
    QCOMPARE(t.device.http.posts.size(), 2); // page 1 came from the cache

    // The detail's back returns to the page the list had.
    t.device.time.frames(Btn::PRESS_FRAMES);
    QVERIFY(next->press());
    l->unit(3)->tap(0, 0);
    t->standard_detail_mc->miniBack();
    QCOMPARE(l->page, 2);
    QCOMPARE(l->unit(3)->standardTypeId, 12);
    QCOMPARE(t.device.http.posts.size(), 3); // only the detail was asked for
}

void TestStandardBrowse::answersForWhatIsNotShownOnlyFillTheCache_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<bool>("toTop");
    const QByteArray cat5 = categoryAnswer(5, 1, 1, 1, 1, QStringLiteral("x"));
    const QByteArray list5 = listAnswer(5, 1, 1, 1, {QStringLiteral("1")});
    QTest::addRow("category: another category")
        << "category" << categoryAnswer(6, 1, 1, 1, 1, "x") << true << false << false;
    QTest::addRow("category: another page")
        << "category" << categoryAnswer(5, 2, 2, 1, 1, "x") << true << false << false;
    QTest::addRow("category: browser closed") << "category" << cat5 << true << true << false;
    QTest::addRow("category: top page shown meanwhile") << "category" << cat5 << true << false << true;
    QTest::addRow("category: error") << "category" << QByteArray("error=2&") + cat5 << false << false << false;
    QTest::addRow("category: no category id")
        << "category" << QByteArray("page=1&mx=1&id1=1&title1=x") << false << false << false;
    QTest::addRow("category: page past any list")
        << "category" << categoryAnswer(5, 2147483647, 1, 1, 1, "x") << false << false << false;
    QTest::addRow("list: another category") << "list" << listAnswer(6, 1, 1, 1, {"1"}) << true << false << false;
    QTest::addRow("list: another page") << "list" << listAnswer(5, 2, 2, 1, {"1"}) << true << false << false;
    QTest::addRow("list: list closed") << "list" << list5 << true << true << false;
    QTest::addRow("list: error") << "list" << QByteArray("error=3&") + list5 << false << false << false;
    QTest::addRow("list: no category id")
        << "list" << QByteArray("page=1&mx=1&id1=1&title1=x") << false << false << false;
    QTest::addRow("list: page past any list")
        << "list" << listAnswer(5, 2147483647, 1, 1, {"1"}) << false << false << false;
}

void TestStandardBrowse::answersForWhatIsNotShownOnlyFillTheCache() {
    QFETCH(QString, screen);
    QFETCH(QByteArray, body);
    QFETCH(bool, cached);
    QFETCH(bool, closeFirst);
    QFETCH(bool, toTop);
    TestApp t(SEEN);
    StandardCategoryMc *c = t->standard_category_mc;
    StandardListMc *l = t->standard_list_mc;
    const bool isCategory = screen == u"category";
    if (isCategory) {
        c->display();
        c->categoryDepth = 2;
        c->standardCategoryTypeId = 5;
        c->displayDepth();
    } else {
        l->standardCategoryTypeId = 5;
        l->listCode = ZavoniConst::STANDARD_LIST_CODE_CATEGORY;
        l->display();
    }
    if (closeFirst)
        (isCategory ? static_cast<Screen *>(c) : l)->unDisplay();
    if (toTop)
        t->displayTop();
    while (t.device.http.answered < t.device.http.posts.size() - 1)
        QVERIFY(t.device.http.answer("error=3"));
    QVERIFY(t.device.http.answer(body));

    const RowsById &cache = isCategory ? t->standardCategory : t->standardList;
    bool anyRows = false;
    for (const Rows &r : cache)
        anyRows = anyRows || !r.rows.isEmpty();
    QCOMPARE(anyRows, cached);
    if (isCategory) {
        QVERIFY(!c->unit(1)->displayFlg);
        QCOMPARE(c->maxpage, 1);
        QCOMPARE(c->parentTitle1, QString());
    } else {
        QVERIFY(!l->unit(1)->displayFlg);
        QCOMPARE(l->maxpage, 1);
    }
}

void TestStandardBrowse::clearMarks_data() {
    QTest::addColumn<QString>("clearCode");
    QTest::addColumn<int>("mark");
    QTest::addRow("1: cleared") << "1" << int(StandardUnitMc::ClearMark);
    QTest::addRow("2: perfect") << "2" << int(StandardUnitMc::PerfectMark);
    QTest::addRow("02 reads as a number") << "02" << int(StandardUnitMc::PerfectMark);
    QTest::addRow("9: not cleared") << "9" << int(StandardUnitMc::NoMark);
    QTest::addRow("empty") << "" << int(StandardUnitMc::NoMark);
    QTest::addRow("3: unknown") << "3" << int(StandardUnitMc::NoMark);
}

void TestStandardBrowse::clearMarks() {
    QFETCH(QString, clearCode);
    QFETCH(int, mark);
    TestApp t(SEEN);
    t->standard_top_mc->onStandardList();
    QVERIFY(t.device.http.answer(listAnswer(0, 1, 1, 40, {QStringLiteral("9"), clearCode})));
    QCOMPARE(t->standardList.value(QStringLiteral("0")).rows.value(2).value("clearCode"), clearCode);
    QCOMPARE(t->standard_list_mc->unit(1)->mark_mc->state(), int(StandardUnitMc::NoMark));
    QCOMPARE(t->standard_list_mc->unit(2)->mark_mc->state(), mark);
    QCOMPARE(t->standard_list_mc->unit(2)->text("idTxt"), QStringLiteral("41"));
}

void TestStandardBrowse::shortPageHidesTheRestAndHiddenUnitsTakeNoTap() {
    TestApp t(SEEN);
    StandardListMc *l = t->standard_list_mc;
    // A full page first, so that a short one must hide what the units showed.
    t->standard_top_mc->onStandardList();
    QVERIFY(t.device.http.answer(listAnswer(0, 1, 1, 1, nines("1"))));
    QVERIFY(l->unit(9)->displayFlg);
    t->standardList.clear();
    l->display();
    QVERIFY(t.device.http.answer(listAnswer(0, 1, 1, 60, nines("2", 4))));
    for (int i = 1; i <= 9; ++i)
        QCOMPARE(l->unit(i)->displayFlg, i <= 4);
    QCOMPARE(l->unit(5)->text("titleTxt"), QString());
    QCOMPARE(l->unit(5)->mark_mc->state(), int(StandardUnitMc::NoMark));
    QVERIFY(!l->unit(5)->tap(0, 0));
    QVERIFY(l->displayFlg);
    QVERIFY(!t->standard_detail_mc->displayFlg);
}

void TestStandardBrowse::expiryAtEveryOpening_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("fetched");
    QTest::addRow("category after 10 minutes: cached") << "category" << 10 << false;
    QTest::addRow("category after 11 minutes: fetched") << "category" << 11 << true;
    QTest::addRow("list after 11 minutes: fetched") << "list" << 11 << true;
    QTest::addRow("back to the list after 11 minutes: fetched") << "back to list" << 11 << true;
    QTest::addRow("back to depth 2 after 11 minutes: fetched") << "back to depth 2" << 11 << true;
}

void TestStandardBrowse::expiryAtEveryOpening() {
    QFETCH(QString, opening);
    QFETCH(int, minute);
    QFETCH(bool, fetched);
    TestApp t(SEEN);
    t->cacheTime = 0;
    for (const char *key : {"0", "4"})
        for (int s = 1; s <= 9; ++s) {
            t->standardCategory[QLatin1String(key)].rows.insert(s, {{"id", "4"}, {"title", "c"}});
            t->standardList[QLatin1String(key)].rows.insert(s, {{"id", "8"}, {"title", "s"}});
        }
    StandardCategoryMc *c = t->standard_category_mc;
    StandardListMc *l = t->standard_list_mc;
    l->standardCategoryTypeId = 4;
    l->listCode = ZavoniConst::STANDARD_LIST_CODE_CATEGORY;
    c->standardCategoryTypeId2 = 4;
    c->page2 = 1;
    t.device.clock.m = minute;
    if (opening == u"category")
        c->display();
    else if (opening == u"list")
        l->display();
    else if (opening == u"back to list")
        l->displayBackList();
    else
        c->tellByBack();
    QCOMPARE(t.device.http.posts.size(), fetched ? 1 : 0);
    QCOMPARE(t->cacheTime, fetched ? minute : 0);
}

void TestStandardBrowse::topControls() {
    TestApp t(SEEN);
    StandardTopMc *top = t->standard_top_mc;
    top->display();
    QVERIFY(top->information_mc->shown());
    QVERIFY(t->infoStrip()->attached());
    QVERIFY(t->adStrip()->attached());
    QVERIFY(t.press("standard_top_mc/btn_standard_comment_mc"));
    QVERIFY(!top->displayFlg);
    QVERIFY(t->standard_comment_mc->displayFlg);
    QVERIFY(!t->infoStrip()->attached());
    top->display();
    QVERIFY(t.press("standard_top_mc/btn_standard_category_mc"));
    QVERIFY(t->standard_category_mc->displayFlg);
    QVERIFY(!t->infoStrip()->attached());
}

QTEST_MAIN(TestStandardBrowse)
#include "test_standard_browse.moc"
