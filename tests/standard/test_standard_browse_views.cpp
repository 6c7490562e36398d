// The views of the standards' top, the category browser, the lists, the detail and the
// description over the real clips: every state draws without a QML warning and reads well to
// a screen reader (each control a role and a name, each square its place and piece), and a
// touch at a row or a control reaches its clip.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "standard/StandardCategoryMc.h"
#include "standard/StandardCategoryUnitMc.h"
#include "standard/StandardChallengeMc.h"
#include "standard/StandardDescriptionMc.h"
#include "standard/StandardDetailMc.h"
#include "standard/StandardListMc.h"
#include "standard/StandardTopMc.h"
#include "standard/StandardUnitMc.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_StandardPlugin)

namespace {
using viewtest::collect;
using viewtest::keep;
using viewtest::warnings;

QString pushed(int f) {
    QStringList s = QString::fromLatin1(ZavoniConst::DEFAULT_CSV).split(u'_');
    for (QString &p : s)
        if (p == QString::number(f) + QStringLiteral("701"))
            p = QString::number(f) + QStringLiteral("601");
    return s.join(u'_');
}

// The caches a walk through the standards fills: twelve categories, two sub-categories of the
// first, standards with every clear mark, and one standard's detail and description.
void fill(TestApp &t) {
    const QStringList families = {
        "居飛車",   "振り飛車", "相振り飛車", "力戦", "奇襲",
        "角換わり", "横歩取り", "相掛かり",   "矢倉", "とても長い名前のカテゴリは行の途中で省略されます",
        "右玉",     "雁木"};
    Rows &root = t->standardCategory[QStringLiteral("0")];
    for (int s = 1; s <= 18; ++s)
        root.rows.insert(s, s <= 12 ? Record{{"id", QString::number(s)}, {"title", families[s - 1]}} : Record{});
    root.info.insert(QStringLiteral("maxpage"), QStringLiteral("2"));
    Rows &sub = t->standardCategory[QStringLiteral("1")];
    const QStringList subs = {"角換わり", "横歩取り"};
    for (int s = 1; s <= 9; ++s)
        sub.rows.insert(s, s <= 2 ? Record{{"id", QString::number(20 + s)}, {"title", subs[s - 1]}} : Record{});
    sub.info.insert(QStringLiteral("maxpage"), QStringLiteral("1"));
    for (const char *key : {"0", "21"}) {
        Rows &list = t->standardList[QLatin1String(key)];
        const QStringList titles = {"角換わり腰掛け銀", "横歩取り青野流", "相掛かり 引き飛車", "矢倉 ▲３七銀戦法",
                                    "四間飛車 対 居飛車急戦の長い長い題名が続く定跡"};
        const QStringList codes = {"2", "1", "9", "", "1"};
        for (int s = 1; s <= 9; ++s)
            list.rows.insert(
                s, s <= 5
                       ? Record{{"id", QString::number(100 + s)}, {"title", titles[s - 1]}, {"clearCode", codes[s - 1]}}
                       : Record{});
        list.info.insert(QStringLiteral("maxpage"), QStringLiteral("1"));
    }
    StandardEntries detail;
    detail.fields = {{"id", "101"},
                     {"standardTypeId", "101"},
                     {"title", "角換わり腰掛け銀"},
                     {"description", "互いに角を交換し、銀を５筋に腰掛ける形。先後同型になりやすく、"
                                     "仕掛けのタイミングが勝負の分かれ目になる。"},
                     {"csv", QString::fromLatin1(ZavoniConst::DEFAULT_CSV)},
                     {"commentCount", "37"},
                     {"clearCode", "2"},
                     {"maxProgress", "5"},
                     {"answerCsv", "2726FU_8384FU_2625FU_8485FU_"}};
    StandardEntries description;
    description.fields = {{"maxProgress", "5"}, {"title", "角換わり腰掛け銀"}};
    for (int k = 0; k <= 5; ++k) {
        const Record e = {{"progress", QString::number(k)},
                          {"csv", pushed(k)},
                          {"handCode", QString::number(k) + u'7' + QString::number(k) + QStringLiteral("60")},
                          {"handStr", k == 0 ? QString() : QStringLiteral("▲%1六歩").arg(k)},
                          {"description", k == 0 ? QStringLiteral("初期局面です。")
                                                 : QStringLiteral("第%1手の解説。").arg(k).repeated(k * 6)}};
        detail.list.append(e);
        // Move 3 comes without an explanation, as a server may send it.
        Record d = e;
        if (k == 3)
            d.remove(QStringLiteral("description"));
        description.list.append(d);
    }
    t->standardDetail.insert(101, detail);
    t->standardDescription.insert(101, description);
}

QString viewFile(const QString &screen) {
    return screen == u"top"        ? QStringLiteral("StandardTop.qml")
           : screen == u"category" ? QStringLiteral("StandardCategory.qml")
           : screen == u"list"     ? QStringLiteral("StandardList.qml")
           : screen == u"detail"   ? QStringLiteral("StandardDetail.qml")
                                   : QStringLiteral("StandardDescription.qml");
}
Screen *screenOf(TestApp &t, const QString &screen) {
    if (screen == u"top")
        return t->standard_top_mc;
    if (screen == u"category")
        return t->standard_category_mc;
    if (screen == u"list")
        return t->standard_list_mc;
    if (screen == u"detail")
        return t->standard_detail_mc;
    return t->standard_description_mc;
}
const ShogiBoard *boardOf(TestApp &t, const QString &screen) {
    if (screen == u"detail")
        return t->standard_detail_mc->board;
    if (screen == u"description")
        return t->standard_description_mc->board;
    return nullptr;
}

// Brings the screen to one of its states.
void bring(TestApp &t, const QString &state) {
    StandardCategoryMc *c = t->standard_category_mc;
    StandardListMc *l = t->standard_list_mc;
    StandardDetailMc *d = t->standard_detail_mc;
    StandardDescriptionMc *s = t->standard_description_mc;
    if (state == u"top") {
        t->standard_top_mc->display();
    } else if (state.startsWith(u"category")) {
        c->display();
        if (state.contains(u"page 2"))
            c->next();
        if (state.contains(u"depth 2"))
            c->onUnit(1, QStringLiteral("居飛車"));
    } else if (state.startsWith(u"list")) {
        l->standardCategoryTypeId = state.contains(u"newest") ? 0 : 21;
        l->listCode =
            state.contains(u"newest") ? ZavoniConst::STANDARD_LIST_CODE_NEW : ZavoniConst::STANDARD_LIST_CODE_CATEGORY;
        l->title = state.contains(u"newest") ? QStringLiteral("新着一覧") : QStringLiteral("居飛車 - 角換わり");
        l->display();
    } else if (state.startsWith(u"detail")) {
        d->display(state.contains(u"waiting") ? 999 : 101);
        if (state.contains(u"playing")) {
            d->onSplash();
            t.device.time.advance(2 * t->splashSpeed);
        }
        if (state.contains(u"played"))
            t.device.time.advance(10 * t->splashSpeed);
    } else {
        s->display(101);
        const int moves = state.contains(u"last")     ? 4
                          : state.contains(u"move 3") ? 3
                          : state.contains(u"move 2") ? 2
                                                      : 0;
        for (int k = 0; k < moves; ++k)
            s->playNext();
    }
}
} // namespace

class TestStandardBrowseViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void everyStateDrawsAndReads_data();
    void everyStateDrawsAndReads();
    void browsingByTouch();
    void detailAndDescriptionByTouch();
    void secondHintLeavesTheHandInSight();
};

void TestStandardBrowseViews::everyStateDrawsAndReads_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("hint");
    QTest::addRow("top") << "top"
                         << "2";
    QTest::addRow("category depth 1") << "category"
                                      << "2";
    QTest::addRow("category page 2") << "category"
                                     << "2";
    QTest::addRow("category depth 2") << "category"
                                      << "2";
    QTest::addRow("list newest") << "list"
                                 << "2";
    QTest::addRow("list of a sub-category") << "list"
                                            << "2";
    QTest::addRow("detail waiting") << "detail"
                                    << "2";
    QTest::addRow("detail first hint") << "detail"
                                       << "0";
    QTest::addRow("detail playing") << "detail"
                                    << "2";
    QTest::addRow("detail played, second hint") << "detail"
                                                << "1";
    QTest::addRow("description move 0") << "description"
                                        << "2";
    QTest::addRow("description move 2") << "description"
                                        << "2";
    QTest::addRow("description move 3 without explanation") << "description"
                                                            << "2";
    QTest::addRow("description last move") << "description"
                                           << "2";
}

void TestStandardBrowseViews::everyStateDrawsAndReads() {
    QFETCH(QString, screen);
    QFETCH(QString, hint);
    const QString state = QString::fromLatin1(QTest::currentDataTag());
    TestApp t({{"tutorial_flg", "1"}, {"option_tutorial_standard0", hint}});
    fill(t);
    Screen *mc = screenOf(t, screen);
    viewtest::View v(t, mc, QStringLiteral("Standard"), viewFile(screen));
    QString why;
    for (const QQmlError &e : v.view.errors())
        why += e.toString() + u'\n';
    QVERIFY2(v.ready(), qPrintable(viewFile(screen) + QStringLiteral(" did not load: ") + why + warnings.join(u'\n')));
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    const QImage hidden = v.grab();

    bring(t, state);
    QVERIFY(mc->displayFlg);
    QCOMPARE(t.device.http.posts.size(), state.contains(u"waiting") ? 1 : 0);
    const QImage shown = v.grab();
    QVERIFY2(shown != hidden, "the screen draws nothing");
    const QString name = QStringLiteral("view-standard-") + QString(state).replace(u' ', u'-').remove(u',');
    keep(shown, name);
    a11ytest::keepTree(v.view, name);
    const QStringList problems = a11ytest::problems(v.view, boardOf(t, screen));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    mc->unDisplay();
    QCOMPARE(v.grab(), hidden);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestStandardBrowseViews::browsingByTouch() {
    TestApp t({{"tutorial_flg", "1"}});
    fill(t);
    const auto rowCentre = [](int i) { return QPointF(240, 114 + (i - 1) * 58 + 27); };
    const QPointF BACK_PAGE{80, 663}, NEXT_PAGE{400, 663}, MINI_BACK{414, 84};

    StandardTopMc *top = t->standard_top_mc;
    viewtest::View vt(t, top, QStringLiteral("Standard"), QStringLiteral("StandardTop.qml"));
    QVERIFY(vt.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&vt.view));
    top->display();
    vt.touch({240, 300});
    QVERIFY(t->standard_category_mc->displayFlg);
    top->display();
    vt.touch({240, 394});
    QVERIFY(t->standard_list_mc->displayFlg);
    QCOMPARE(t->standard_list_mc->listCode, int(ZavoniConst::STANDARD_LIST_CODE_NEW));
    t->standard_list_mc->unDisplay();

    StandardCategoryMc *c = t->standard_category_mc;
    viewtest::View vc(t, c, QStringLiteral("Standard"), QStringLiteral("StandardCategory.qml"));
    QVERIFY(vc.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&vc.view));
    c->display();
    vc.touch(BACK_PAGE); // disabled on the first page
    QCOMPARE(c->page, 1);
    vc.touch(NEXT_PAGE);
    QCOMPARE(c->page, 2);
    vc.touch(rowCentre(5)); // a hidden unit on page 2
    QCOMPARE(c->categoryDepth, 1);
    t.device.time.frames(Btn::PRESS_FRAMES);
    vc.touch(BACK_PAGE);
    QCOMPARE(c->page, 1);
    vc.touch(rowCentre(1));
    QCOMPARE(c->categoryDepth, 2);
    QCOMPARE(c->text("titleTxt"), QStringLiteral("居飛車"));
    vc.touch(rowCentre(1));
    QVERIFY(!c->displayFlg);
    QVERIFY(t->standard_list_mc->displayFlg);
    QCOMPARE(t->standard_list_mc->standardCategoryTypeId, 21);

    StandardListMc *l = t->standard_list_mc;
    viewtest::View vl(t, l, QStringLiteral("Standard"), QStringLiteral("StandardList.qml"));
    QVERIFY(vl.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&vl.view));
    vl.touch(rowCentre(7)); // hidden
    QVERIFY(l->displayFlg);
    vl.touch(MINI_BACK);
    QVERIFY(c->displayFlg);
    QCOMPARE(c->categoryDepth, 2);
    c->onUnit(22, QStringLiteral("横歩取り"));
    QCOMPARE(t.device.http.posts.size(), 1); // sub-category 22 is not cached
    QVERIFY(t.device.http.answer("error=3"));
    l->miniBack();
    c->onUnit(21, QStringLiteral("角換わり"));
    vl.touch(rowCentre(2));
    QVERIFY(!l->displayFlg);
    QVERIFY(t->standard_detail_mc->displayFlg);
    QCOMPARE(t->standard_detail_mc->standardTypeId, 102);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestStandardBrowseViews::detailAndDescriptionByTouch() {
    TestApp t({{"tutorial_flg", "1"}, {"option_tutorial_standard0", "2"}});
    fill(t);
    StandardDetailMc *d = t->standard_detail_mc;
    viewtest::View vd(t, d, QStringLiteral("Standard"), QStringLiteral("StandardDetail.qml"));
    QVERIFY(vd.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&vd.view));
    d->display(101);
    vd.touch({446, 262}); // faster
    QCOMPARE(t->splashSpeed, 600);
    vd.touch({398, 262}); // slower
    vd.touch({398, 262});
    QCOMPARE(t->splashSpeed, 800);
    vd.touch({422, 194}); // auto-play
    QVERIFY(d->splashFlg);
    QCOMPARE(d->splashProgress, 1);
    keep(vd.grab(), QStringLiteral("view-standard-detail-first-move"));
    vd.touch({422, 399}); // description
    QVERIFY(!d->displayFlg);
    StandardDescriptionMc *s = t->standard_description_mc;
    QVERIFY(s->displayFlg);

    viewtest::View vs(t, s, QStringLiteral("Standard"), QStringLiteral("StandardDescription.qml"));
    QVERIFY(vs.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&vs.view));
    vs.touch({148, 663}); // back: disabled at move 0
    QCOMPARE(s->progress, 0);
    vs.touch({268, 663});
    QCOMPARE(s->progress, 1);
    t.device.time.frames(Btn::PRESS_FRAMES);
    vs.touch({268, 663});
    QCOMPARE(s->progress, 2);
    t.device.time.frames(Btn::PRESS_FRAMES);
    vs.touch({148, 663});
    QCOMPARE(s->progress, 1);
    vs.touch({400, 663});
    QVERIFY(t->comments().commentPopShown());
    t->comments().closeCommentPop();
    vs.touch({48, 663});
    QVERIFY(!s->displayFlg);
    QVERIFY(d->displayFlg);
    QVERIFY(!d->splashFlg);

    vd.touch({240, 661}); // challenge
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_challenge_mc->displayFlg);
    t->standard_challenge_mc->unDisplay();
    d->display(101);
    vd.touch({422, 512}); // reload
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(d->state(), int(StandardDetailMc::Waiting));
    vd.touch({240, 661}); // the challenge waits for the record
    QVERIFY(d->displayFlg);
    vd.touch({48, 82});
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_list_mc->displayFlg);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// The second hint comes when a play ends, when sente's hand may hold the pieces taken: it
// must not lie over that hand.
void TestStandardBrowseViews::secondHintLeavesTheHandInSight() {
    TestApp t({{"tutorial_flg", "1"}, {"option_tutorial_standard0", "1"}});
    fill(t);
    viewtest::View v(t, t->standard_detail_mc, QStringLiteral("Standard"), viewFile(QStringLiteral("detail")));
    QVERIFY(v.ready());
    bring(t, QStringLiteral("detail played"));
    QCOMPARE(t->standard_detail_mc->hint_mc->state(), int(StandardDetailMc::SecondHint));
    QQuickItem *hint = nullptr;
    for (QQuickItem *item : v.view.rootObject()->findChildren<QQuickItem *>())
        if (item->isVisible() && !item->property("words").toString().isEmpty())
            hint = item;
    QVERIFY(hint);
    const ShogiBoard *b = t->standard_detail_mc->board;
    const QRectF hand(b->komaXStart() - 8.5 * b->komaDx(), b->komadaiSente() - 0.48 * b->komaDy(), 9 * b->komaDx(),
                      0.96 * b->komaDy());
    const QRectF at = hint->mapRectToItem(v.view.rootObject(), QRectF(0, 0, hint->width(), hint->height()));
    QVERIFY2(
        !at.intersects(hand),
        qPrintable(QStringLiteral("hint at %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
}

QTEST_MAIN(TestStandardBrowseViews)
#include "test_standard_browse_views.moc"
