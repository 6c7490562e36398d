// The record list's view over the real clips: it draws the rows, the hint and both looks of
// the add confirmation without a QML warning, and a touch at a row or a control reaches its clip.
#include "ViewFixture.h"
#include "core/Btn.h"
#include "kifu/KifuTopMc.h"
#include "shell/CoinGetMc.h"

#include <QFont>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_KifuPlugin)

namespace {
using viewtest::collect;
using viewtest::keep;
using viewtest::warnings;
using C = AddConfirmMc;

struct View : viewtest::View {
    View(TestApp &t, QObject *mc) : viewtest::View(t, mc, QStringLiteral("Kifu"), QStringLiteral("KifuTop.qml")) {}
};

// Two pages: eleven records, a long title, an empty one.
void fill(TestApp &t, const char *allCount) {
    const QStringList titles = {QStringLiteral("対局 1"), QStringLiteral("矢倉の研究"),
                                QStringLiteral("とても長いタイトルの棋譜は行の途中で省略されて表示されます"),
                                QStringLiteral("")};
    for (int n = 1; n <= 11; ++n)
        t->userKifu.rows.insert(n, {{"userKifuId", QString::number(n)},
                                    {"title", titles.value(n - 1, QStringLiteral("棋譜 %1").arg(n))},
                                    {"answerCsv", n == 2 ? "7776FU_3334FU_8822UM_" : ""}});
    t->userKifu.info.insert(QStringLiteral("maxpage"), QStringLiteral("2"));
    t->userKifu.info.insert(QStringLiteral("allCount"), QString::fromLatin1(allCount));
}

QPointF rowCentre(int i) {
    return {240, 192.0 + (i - 1) * 60};
}
const QPointF BACK_PAGE{80, 661}, NEXT_PAGE{400, 661}, ADD{166, 134}, RELOAD{396, 134}, MINI_BACK{414, 84};
const QPointF YES{338, 454}, NO{142, 454}, COIN{240, 454}, CLOSE{404, 286};
} // namespace

class TestKifuListViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void everyLookDraws_data();
    void everyLookDraws();
    void touchesActAtTheirPlace();
    void confirmationTouches();
    void keptHintReadable_data();
    void keptHintReadable();
};

void TestKifuListViews::everyLookDraws_data() {
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("coin");
    QTest::addRow("list") << int(C::Hidden) << "0";
    QTest::addRow("coin confirmation") << int(C::UseCoins) << "25";
    QTest::addRow("not enough coins") << int(C::NotEnoughCoins) << "9";
}

void TestKifuListViews::everyLookDraws() {
    QFETCH(int, look);
    QFETCH(QString, coin);
    TestApp t({{"tutorial_flg", "1"}});
    KifuTopMc *l = t->kifu_top_mc;
    View v(t, l);
    QString why;
    for (const QQmlError &e : v.view.errors())
        why += e.toString() + u'\n';
    QVERIFY2(v.ready(), qPrintable(QStringLiteral("KifuTop.qml did not load: ") + why + warnings.join(u'\n')));
    const QImage hidden = v.grab();

    fill(t, look == C::Hidden ? "9" : "11");
    t->userData.insert(QStringLiteral("coin"), coin);
    l->display();
    const QImage list = v.grab();
    QVERIFY2(list != hidden, "the list draws nothing");
    if (look != C::Hidden) {
        l->addKifu();
        QCOMPARE(l->add_confirm_mc->state(), look);
        const QImage confirm = v.grab();
        QVERIFY2(confirm != list, "the confirmation draws nothing");
    }
    QCOMPARE(t.device.http.posts.size(), 0);
    keep(v.grab(), QStringLiteral("view-kifu-%1").arg(QString(QTest::currentDataTag()).replace(u' ', u'-')));

    l->unDisplay();
    QCOMPARE(v.grab(), hidden);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// The hint about kept moves is at the size of the other hints (Theme.small, 13 px), whole,
// and clear of the controls around it.
void TestKifuListViews::keptHintReadable_data() {
    QTest::addColumn<QString>("numbers");
    QTest::addRow("one record") << "1";
    QTest::addRow("several records") << QStringLiteral("2・5・11・12");
}

void TestKifuListViews::keptHintReadable() {
    QFETCH(QString, numbers);
    TestApp t({{"tutorial_flg", "1"}});
    KifuTopMc *l = t->kifu_top_mc;
    View v(t, l);
    QVERIFY(v.ready());
    fill(t, "11");
    l->display();
    l->kept_mc->setText(
        QStringLiteral("keptTxt"),
        QStringLiteral("棋譜 %1 の未保存の指し手を残しています。設定の「保存」で保存できます").arg(numbers));
    l->kept_mc->setShown(true);
    keep(v.grab(), QStringLiteral("view-kifu-kept-") + QString(QTest::currentDataTag()).replace(u' ', u'-'));
    auto *hint = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("keptHint"));
    QVERIFY(hint && hint->isVisible());
    QVERIFY(hint->property("font").value<QFont>().pixelSize() >= 13);
    QVERIFY(!hint->property("truncated").toBool());
    QVERIFY(hint->property("contentHeight").toReal() <= hint->height());
    const QRectF at(hint->x(), hint->y(), hint->width(), hint->height());
    for (const QRectF control : {QRectF(16, 112, 300, 44), QRectF(364, 62, 100, 44)})
        QVERIFY(!at.intersects(control));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestKifuListViews::touchesActAtTheirPlace() {
    TestApp t({{"tutorial_flg", "1"}});
    KifuTopMc *l = t->kifu_top_mc;
    fill(t, "9");
    View v(t, l);
    QVERIFY(v.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    l->display();
    QVERIFY(l->hint_mc->shown());
    v.touch(BACK_PAGE); // disabled on the first page
    QCOMPARE(l->page, 1);
    v.touch(NEXT_PAGE);
    QCOMPARE(l->page, 2);
    keep(v.grab(), QStringLiteral("view-kifu-page-2"));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(NEXT_PAGE); // disabled on the last page
    QCOMPARE(l->page, 2);
    v.touch(BACK_PAGE);
    QCOMPARE(l->page, 1);
    t.device.time.frames(Btn::PRESS_FRAMES);

    v.touch(rowCentre(2));
    QVERIFY(!l->displayFlg);
    l->display();
    l->next();
    v.touch(rowCentre(5)); // a blank row on page 2
    QVERIFY(l->displayFlg);
    l->back();

    v.touch(RELOAD);
    QVERIFY(t->userKifu.isEmpty());
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.answer("page=1&mx=1&count=1&allCount=1&id1=5&userKifuId1=1&title1=a&answerCsv1="));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(ADD); // under ten: added at once
    QCOMPARE(t.device.http.posts.size(), 2);
    QVERIFY(t.device.http.posts[1].url.path().endsWith(QLatin1String("kifus/addKifu")));
    QVERIFY(!l->hint_mc->shown());
    QVERIFY(t.device.http.answer("error=3"));

    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(MINI_BACK);
    QVERIFY(!l->displayFlg);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestKifuListViews::confirmationTouches() {
    TestApp t({{"tutorial_flg", "1"}});
    KifuTopMc *l = t->kifu_top_mc;
    fill(t, "10");
    t->userData.insert(QStringLiteral("coin"), QStringLiteral("25"));
    View v(t, l);
    QVERIFY(v.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    l->display();
    v.touch(ADD);
    QCOMPARE(l->add_confirm_mc->state(), int(C::UseCoins));
    v.touch(rowCentre(2)); // the list below takes no touch
    QVERIFY(l->displayFlg);
    v.touch(NO);
    QVERIFY2(l->displayFlg, "the press on no opened the record beneath");
    QCOMPARE(l->add_confirm_mc->state(), int(C::Hidden));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(ADD);
    QCOMPARE(l->add_confirm_mc->state(), int(C::UseCoins));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(YES);
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.answer("error=3"));
    QCOMPARE(l->add_confirm_mc->state(), int(C::UseCoins));
    v.touch(NO);

    t->userData.insert(QStringLiteral("coin"), QStringLiteral("9"));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(ADD);
    QCOMPARE(l->add_confirm_mc->state(), int(C::NotEnoughCoins));
    v.touch(CLOSE);
    QCOMPARE(l->add_confirm_mc->state(), int(C::Hidden));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(ADD);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(COIN);
    QVERIFY(t->coin_get_mc->displayFlg);
    QCOMPARE(l->add_confirm_mc->state(), int(C::Hidden));
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

QTEST_MAIN(TestKifuListViews)
#include "test_kifu_list_views.moc"
