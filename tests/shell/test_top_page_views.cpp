// The top page's your-turn mark: the count of the user's games that wait for a vote comes with
// the login answer and again, quietly, each time the page shows; the vote-shogi area carries
// it while it is above 0, and a logout takes it away.
#include "ViewFixture.h"
#include "shell/MgrConnectMc.h"
#include "shell/TopPageMc.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {
using viewtest::collect;
using viewtest::warnings;

QQuickItem *turnMark(const viewtest::View &v) {
    return v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("turnMark"));
}
QString markText(const viewtest::View &v) {
    for (QQuickItem *c : turnMark(v)->childItems())
        if (const QVariant t = c->property("text"); t.isValid())
            return t.toString();
    return {};
}
} // namespace

class TestTopPageViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void theMarkFollowsTheGamesThatWait();
};

void TestTopPageViews::theMarkFollowsTheGamesThatWait() {
    TestApp t({{"tutorial_flg", "1"}});
    TopPageMc *top = t->top_page_mc;
    viewtest::View v(t, top, QStringLiteral("Shell"), QStringLiteral("TopPage.qml"));
    QVERIFY(v.ready());
    QVERIFY(top->displayFlg);
    QVERIFY(!turnMark(v)->isVisible()); // logged out: no mark, and nothing asked
    t.device.http.posts.clear();
    top->display();
    QVERIFY(t.device.http.posts.isEmpty());

    // The guest login's figures carry the count.
    t->mgr_connect_mc->guestLogin();
    QVERIFY(t.device.http.answer("lc=2&key=k1&name=%25E3%2582%25B2&userId=5&yt=2&lb=0"));
    QCOMPARE(top->turnCount(), 2);
    QVERIFY(turnMark(v)->isVisible());
    QCOMPARE(markText(v), QStringLiteral("あなたの手番 2局"));
    const QImage marked = v.grab();
    viewtest::keep(marked, QStringLiteral("top-page-your-turn"));

    // Shown again, the page asks once, without the loading indicator, and follows the answer.
    const qsizetype before = t.device.http.posts.size();
    top->display();
    top->display();
    QCOMPARE(t.device.http.posts.size(), before + 1);
    QCOMPARE(t.device.http.posts.last().url.path(), QStringLiteral("/games/turnCount"));
    QCOMPARE(t->loading_mc->state(), 1);
    QVERIFY(t.device.http.answer("n=0"));
    QVERIFY(!turnMark(v)->isVisible());
    top->display();
    QVERIFY(t.device.http.answer("n=1"));
    QCOMPARE(markText(v), QStringLiteral("あなたの手番 1局"));

    // A logout takes the mark away.
    t->logout();
    QCOMPARE(top->turnCount(), 0);
    QVERIFY(!turnMark(v)->isVisible());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

QTEST_MAIN(TestTopPageViews)
#include "test_top_page_views.moc"
