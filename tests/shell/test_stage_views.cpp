// The whole stage with every room's views, offscreen: along every route of the shell some
// screen's view is drawn over the content area after each step, never the bare stage.
#include "Routes.h"
#include "ViewFixture.h"
#include "shell/EffectMc.h"
#include "shell/MarqueeMc.h"
#include "shell/TopPageMc.h"
#include "shell/TutorialMc.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {
// The views that lie over a screen rather than being one.
const QStringList OVERLAYS = {"login_form_mc", "effect_mc",  "notice_mc",      "coin_get_mc",
                              "review_mc",     "marquee_mc", "joseki_page_mc", "input_kifu_page_mc"};

// The view made for a screen, or null while none is.
const QQuickItem *viewOf(QQuickView &view, const QString &member) {
    for (const QQuickItem *loader : view.rootObject()->childItems()) {
        const auto *mc = qvariant_cast<QObject *>(loader->property("mc"));
        if (mc && mc->objectName() == member)
            return qvariant_cast<QQuickItem *>(loader->property("item"));
    }
    return nullptr;
}

// The member names of the screens whose views are drawn on the stage now.
QStringList drawn(QQuickView &view) {
    QCoreApplication::processEvents();
    QStringList out;
    for (const QQuickItem *loader : view.rootObject()->childItems()) {
        const auto *mc = qvariant_cast<QObject *>(loader->property("mc"));
        const auto *item = qvariant_cast<QQuickItem *>(loader->property("item"));
        if (mc && item && item->isVisible() && !OVERLAYS.contains(mc->objectName()))
            out.append(mc->objectName());
    }
    return out;
}
} // namespace

class TestStageViews : public QObject {
    Q_OBJECT
private slots:
    void neverAnEmptyStage_data() {
        QTest::addColumn<int>("route");
        const QList<routes::Route> all = routes::all();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }
    void neverAnEmptyStage() {
        QFETCH(int, route);
        const routes::Route r = routes::all().at(route);
        TestApp t(routes::store(r));
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(routes::start(t, r));
        QVERIFY(!drawn(view).isEmpty());
        for (const QString &s : r.steps) {
            QVERIFY2(routes::step(t, s), qPrintable(s));
            QVERIFY2(!drawn(view).isEmpty(), qPrintable(QStringLiteral("the bare stage after ") + s));
        }
        QVERIFY(drawn(view).contains(r.screen));
    }

    // On a first start the tutorial covers the whole stage: the top page beneath it is made
    // when the tutorial closes, the tutorial's own view at once.
    void viewsUnderTheTutorialWaitUntilItCloses() {
        TestApp t;
        QVERIFY(t.app->tutorial_mc->displayFlg);
        QVERIFY(t.app->top_page_mc->displayFlg);
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        QVERIFY(viewOf(view, QStringLiteral("tutorial_mc")));
        QVERIFY(!viewOf(view, QStringLiteral("top_page_mc")));
        t.app->tutorial_mc->unDisplay();
        QVERIFY(viewOf(view, QStringLiteral("top_page_mc")));
        QVERIFY(viewOf(view, QStringLiteral("top_page_mc"))->isVisible());
    }

    // A user past the tutorial sees the top page and the login form in the first frame.
    void nothingWaitsWithoutTheTutorial() {
        TestApp t({{QStringLiteral("tutorial_flg"), QStringLiteral("1")}});
        QVERIFY(!t.app->tutorial_mc->displayFlg);
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        QVERIFY(viewOf(view, QStringLiteral("top_page_mc")));
        QVERIFY(viewOf(view, QStringLiteral("login_form_mc")));
    }

    // The effect overlay and the marquee are shown from the start and draw nothing until they
    // play: each view is made by the change that brings its first notice or news, and draws it.
    void idleOverlaysAreMadeWhenTheyFirstPlay_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("effect overlay") << QStringLiteral("effect_mc");
        QTest::newRow("marquee") << QStringLiteral("marquee_mc");
    }
    void idleOverlaysAreMadeWhenTheyFirstPlay() {
        QFETCH(QString, member);
        TestApp t({{QStringLiteral("tutorial_flg"), QStringLiteral("1")}});
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(!viewOf(view, member));
        const QImage before = view.grabWindow();
        if (member == u"effect_mc")
            t.app->effect_mc->setCode(EffectMc::LoggedIn);
        else
            t.app->marquee_mc->setMarqueeTxt(QString::fromUtf8("本日20時から特別対局を開始します。"));
        const QQuickItem *made = viewOf(view, member);
        QVERIFY(made);
        QVERIFY(made->isVisible());
        t.device.time.frames(10);
        QVERIFY(view.grabWindow() != before);
    }
};

QTEST_MAIN(TestStageViews)
#include "test_stage_views.moc"
