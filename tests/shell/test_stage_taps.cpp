// Taps on the whole stage in a window with real event delivery: a panel, notice or prompt shown
// over a screen takes every tap on it, so no control beneath it acts, whether the panel was
// opened by a click, a touch or a control's own press, and whether the taps are mouse clicks
// or touches.
#include "../vote/VoteViewFixture.h"
#include "Routes.h"
#include "ViewFixture.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"
#include "shell/NoticeMc.h"
#include "shell/ReviewMc.h"

#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {
constexpr int HEADER = 56;

bool shownOnStage(const QQuickItem *it) {
    for (const QQuickItem *p = it; p; p = p->parentItem())
        if (!p->isVisible() || p->opacity() == 0)
            return false;
    return true;
}

// Every control view shown on the stage below `root`: an item whose `mc` is a control.
QList<QQuickItem *> controlViews(QQuickItem *root) {
    QList<QQuickItem *> out;
    QList<QQuickItem *> todo = {root};
    while (!todo.isEmpty()) {
        QQuickItem *it = todo.takeLast();
        if (qobject_cast<Btn *>(qvariant_cast<QObject *>(it->property("mc"))) && shownOnStage(it))
            out.append(it);
        todo.append(it->childItems());
    }
    return out;
}

QRectF onStage(const QQuickItem *it) {
    return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
}

// The view the stage made for a screen.
QQuickItem *viewOf(QQuickView &view, const QString &member) {
    for (QQuickItem *loader : view.rootObject()->childItems()) {
        const auto *mc = qvariant_cast<QObject *>(loader->property("mc"));
        if (mc && mc->objectName() == member)
            return qvariant_cast<QQuickItem *>(loader->property("item"));
    }
    return nullptr;
}

bool inside(const QQuickItem *it, const QQuickItem *ancestor) {
    for (const QQuickItem *p = it; p; p = p->parentItem())
        if (p == ancestor)
            return true;
    return false;
}

// A named item drawn below `root`.
QQuickItem *named(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> todo = {root};
    while (!todo.isEmpty()) {
        QQuickItem *it = todo.takeLast();
        if (it->objectName() == name && shownOnStage(it))
            return it;
        todo.append(it->childItems());
    }
    return nullptr;
}

struct Stage {
    Stage(const QHash<QString, QString> &store, bool touch) : t(store, touch) {
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (Btn *b : t->findChildren<Btn *>())
            QObject::connect(b, &Btn::acted, &view, [this, b] { acted.append(b); });
    }
    void tap(QPoint p) {
        if (t->touchInput()) {
            QTest::touchEvent(&view, touchScreen).press(0, p);
            QTest::touchEvent(&view, touchScreen).release(0, p);
        } else {
            QTest::mouseMove(&view, p);
            QTest::mousePress(&view, Qt::LeftButton, {}, p);
            QTest::mouseRelease(&view, Qt::LeftButton, {}, p);
        }
        t.device.time.frames(Btn::PRESS_FRAMES);
        QCoreApplication::processEvents();
    }
    TestApp t;
    QQuickView view;
    static inline QPointingDevice *touchScreen = nullptr;
    QList<Btn *> acted;
};
// What a row opens and the view that must take the taps: the screen's view, or an item in it
// (`card`). Steps: "click X Y" (a tap at a stage point), "press PATH" (the control's own press,
// as a screen reader's action), "notice", "effect CODE", "review", "detail" (game 12's detail,
// the user on sente).
struct Opened {
    QStringList steps;
    QString screen;
    QString card;
    // A notice ends by itself: it is shown again before every tap.
    bool again() const { return screen == u"effect_mc" || screen == u"notice_mc"; }
};

void run(Stage &s, const QString &step) {
    const QString what = step.section(u' ', 0, 0);
    const QString rest = step.section(u' ', 1);
    if (what == u"click")
        s.tap(QPoint(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1, 1).toInt()));
    else if (what == u"press")
        QVERIFY2(routes::step(s.t, step), qPrintable(step));
    else if (what == u"notice")
        s.t->notice_mc->say(QStringLiteral("ここでは開けません"));
    else if (what == u"effect") {
        // Shown afresh: a notice that has played takes nothing.
        s.t->effect_mc->setCode(ZavoniConst::EFFECT_NONE);
        s.t->effect_mc->setCode(rest.toInt());
        s.t.device.time.frames(8); // come in
    } else if (what == u"review") {
        s.t->review_mc->display();
    } else if (what == u"detail") {
        votetest::openDetail(s.t, {{"userTurnCode", "1"}});
    }
    QCoreApplication::processEvents();
}

// The stage with the row's panel open (logged in unless the row opens the login form);
// returns the panel's item, or null.
QQuickItem *open(Stage &s, const Opened &o) {
    if (s.t->login_form_mc->displayFlg && o.screen != u"login_form_mc") {
        if (!s.t.device.http.answer("name=taro&key=k1&lb=0&bl=1&blr=1"))
            return nullptr;
    }
    s.t.device.time.frames(120); // the login notice has played
    for (const QString &step : o.steps)
        run(s, step);
    QQuickItem *panel = viewOf(s.view, o.screen);
    if (panel && !o.card.isEmpty())
        panel = named(panel, o.card);
    s.acted.clear();
    return panel && shownOnStage(panel) ? panel : nullptr;
}

QHash<QString, QString> storeFor(const Opened &o) {
    QHash<QString, QString> store = {{"tutorial_flg", "1"}};
    if (o.screen != u"login_form_mc")
        store.insert("sessionKey", "k1");
    return store;
}

QString named(const Btn *b) {
    return b->parent()->objectName() + u'/' + b->objectName();
}
} // namespace

Q_DECLARE_METATYPE(Opened)

class TestStageTaps : public QObject {
    Q_OBJECT

    static void rows() {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<Opened>("opened");
        const QStringList viaClick = {"click 130 28"};
        for (const bool touch : {false, true}) {
            const char *how = touch ? "touch" : "mouse";
            QTest::addRow("user info, tapped open (%s)", how) << touch << Opened{viaClick, "user_info_mc", ""};
            QTest::addRow("user info, pressed open (%s)", how)
                << touch << Opened{{"press btn_acount_mc"}, "user_info_mc", ""};
            QTest::addRow("login form at start (%s)", how) << touch << Opened{{}, "login_form_mc", ""};
            QTest::addRow("help over the top page (%s)", how) << touch << Opened{{"click 406 516"}, "help_mc", ""};
            QTest::addRow("coin panel over user info (%s)", how)
                << touch << Opened{viaClick + QStringList{"press user_info_mc/btn_coin_mc"}, "coin_get_mc", ""};
            QTest::addRow("review prompt (%s)", how) << touch << Opened{{"review"}, "review_mc", ""};
            QTest::addRow("quit question over user info (%s)", how)
                << touch << Opened{viaClick + QStringList{"click 442 28"}, "confirm_mc", ""};
            QTest::addRow("plain notice over the top page (%s)", how)
                << touch << Opened{{"notice"}, "notice_mc", "noticeCard"};
            QTest::addRow("give-up question over the game detail (%s)", how)
                << touch
                << Opened{{"detail", "press game_detail_mc/btn_game_setting_mc",
                           "press game_detail_mc/game_setting_mc/btn_giveup_mc"},
                          "game_detail_mc",
                          "giveupConfirm"};
            QTest::addRow("effect notice over the top page (%s)", how)
                << touch << Opened{{"effect 4"}, "effect_mc", "effectCard"};
        }
    }

private slots:
    void initTestCase() {
        qInstallMessageHandler(viewtest::collect);
        Stage::touchScreen = QTest::createTouchDevice();
    }

    // A grid of taps over the panel and a tap at every control beneath it, its own controls
    // left out: nothing acts.
    void nothingBeneathAPanelActs_data() { rows(); }
    void nothingBeneathAPanelActs() {
        QFETCH(bool, touch);
        QFETCH(Opened, opened);
        Stage s(storeFor(opened), touch);
        QQuickItem *panel = open(s, opened);
        QVERIFY2(panel, qPrintable(opened.screen + " is not drawn"));

        QList<QRectF> own;
        QList<QPoint> points;
        for (QQuickItem *c : controlViews(s.view.rootObject())) {
            if (inside(c, panel))
                own.append(onStage(c).adjusted(-2, -2, 2, 2));
            else if (onStage(c).top() >= HEADER)
                points.append(onStage(c).center().toPoint());
        }
        const QRectF area = onStage(panel).intersected(QRectF(0, HEADER, 480, 820 - HEADER));
        for (int y = int(area.top()) + 4; y < area.bottom(); y += 16)
            for (int x = int(area.left()) + 4; x < area.right(); x += 16)
                points.append(QPoint(x, y));
        int tapped = 0;
        QStringList reached;
        for (const QPoint p : std::as_const(points)) {
            if (!area.contains(p) ||
                std::any_of(own.begin(), own.end(), [p](const QRectF &r) { return r.contains(p); }))
                continue;
            if (opened.again())
                run(s, opened.steps.last());
            ++tapped;
            s.tap(p);
            for (const Btn *b : std::as_const(s.acted))
                reached.append(QStringLiteral("(%1, %2) %3").arg(p.x()).arg(p.y()).arg(named(b)));
            s.acted.clear();
        }
        QVERIFY(tapped > 20);
        QVERIFY2(reached.isEmpty(), qPrintable(reached.mid(0, 12).join(u'\n')));
        // A panel stays; a notice is put away by the tap that it took.
        QCOMPARE(shownOnStage(panel), !opened.again());
    }

    // A tap on one of the panel's own controls acts that control alone, even when its press
    // closes the panel: the tap does not go on to what the panel covered.
    void aPanelsControlTakesItsTap_data() { rows(); }
    void aPanelsControlTakesItsTap() {
        QFETCH(bool, touch);
        QFETCH(Opened, opened);
        int controls = 0;
        for (int k = 0;; ++k) {
            Stage s(storeFor(opened), touch);
            QQuickItem *panel = open(s, opened);
            QVERIFY2(panel, qPrintable(opened.screen + " is not drawn"));
            QList<QQuickItem *> own;
            for (QQuickItem *c : controlViews(s.view.rootObject()))
                if (inside(c, panel) && onStage(c).top() >= HEADER)
                    own.append(c);
            if (k >= own.size())
                break;
            ++controls;
            Btn *mc = qvariant_cast<Btn *>(own[k]->property("mc"));
            s.tap(onStage(own[k]).center().toPoint());
            QStringList got;
            for (const Btn *b : std::as_const(s.acted))
                got.append(named(b));
            QCOMPARE(got, QStringList{named(mc)});
        }
        if (!opened.again())
            QVERIFY(controls > 0);
    }
};

QTEST_MAIN(TestStageTaps)
#include "test_stage_taps.moc"
