// The window's frame over the whole stage, offscreen: in a window of the stage's shape the
// stage alone, as before; in a window much wider than tall the stage at the same scale with
// the side room beside it, which shows the moves and facts of the board screen shown last and
// goes to a move tapped there; the ground and the side room in the system's colour scheme.
#include "QuickItems.h"
#include "ViewFixture.h"
#include "board/MoveList.h"
#include "kifu/KifuRegistMc.h"
#include "shell/Zavoni.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {
// The stage item of the frame: the one Stage view inside its holder.
QQuickItem *stageOf(QQuickItem *root) {
    for (QQuickItem *holder : root->childItems())
        for (QQuickItem *c : holder->childItems())
            if (QString::fromLatin1(c->metaObject()->className()).startsWith(u"Stage_QMLTYPE"))
                return c;
    return nullptr;
}

QRectF onScreen(const QQuickItem *item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

struct Frame {
    QQuickView view;
    explicit Frame(TestApp &t, QSize size) {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue<QObject *>(t.app.get())}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(size);
        view.setSource(QUrl(QStringLiteral("qrc:/Zavoni/Shell/StageFrame.qml")));
        view.show();
        QCoreApplication::processEvents();
    }
    QQuickItem *root() const { return view.rootObject(); }
    QQuickItem *named(const char *name) const { return itemNamed(root(), QString::fromLatin1(name)); }
};

void records(TestApp &t) {
    t->userKifu.info.insert("count", "1");
    t->userKifu.rows.insert(
        1,
        {{"userKifuId", "1"}, {"title", QStringLiteral("研究")}, {"answerCsv", QStringLiteral("77760_33340_27260_")}});
}
} // namespace

class TestWideWindowViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(viewtest::collect); }
    void init() { viewtest::warnings.clear(); }
    void cleanup() { QGuiApplication::setPalette(QPalette()); }

    // Where the stage stands and whether the side room shows, by the window's size.
    void theStageKeepsItsLayout_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("side");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("the stage's own size") << QSize(480, 820) << false << 1.0;
        QTest::newRow("taller") << QSize(480, 1640) << false << 1.0;
        QTest::newRow("a little wider") << QSize(640, 820) << false << 1.0;
        QTest::newRow("much wider") << QSize(1400, 820) << true << 1.0;
        QTest::newRow("much wider, larger") << QSize(2400, 1640) << true << 2.0;
    }
    void theStageKeepsItsLayout() {
        QFETCH(QSize, window);
        QFETCH(bool, side);
        QFETCH(qreal, scale);
        TestApp t({{"tutorial_flg", "1"}});
        Frame f(t, window);
        QVERIFY2(f.root(), qPrintable(viewtest::warnings.join(u'\n')));
        QQuickItem *stage = stageOf(f.root());
        QVERIFY(stage);
        const QRectF at = onScreen(stage);
        QCOMPARE(at.size(), QSizeF(480 * scale, 820 * scale));
        QVERIFY(at.top() >= 0 && at.bottom() <= window.height() + 0.5);
        // The side room is made only once the window is wide enough to show it.
        QQuickItem *room = f.named("sideRoom");
        QCOMPARE(room != nullptr, side);
        if (side) {
            QVERIFY(room->isVisible());
            const QRectF r = onScreen(room);
            QVERIFY(r.left() >= at.right());
            QVERIFY(r.right() <= window.width() + 0.5);
            QVERIFY(r.width() >= 240 * scale - 0.5);
            QCOMPARE(r.top(), at.top());
        } else {
            QCOMPARE(at.center().x(), window.width() / 2.0);
        }
        QVERIFY2(viewtest::warnings.isEmpty(), qPrintable(viewtest::warnings.join(u'\n')));
    }

    // A window that widens makes the side room then; narrowed again, it hides and is kept.
    void theSideRoomComesWhenTheWindowWidens() {
        TestApp t({{"tutorial_flg", "1"}});
        Frame f(t, {480, 820});
        QVERIFY(!f.named("sideRoom"));
        f.view.resize(1400, 820);
        QCoreApplication::processEvents();
        QQuickItem *room = f.named("sideRoom");
        QVERIFY(room);
        QVERIFY(room->isVisible());
        QCOMPARE(onScreen(room).height(), 820.0);
        f.view.resize(480, 820);
        QCoreApplication::processEvents();
        QCOMPARE(f.named("sideRoom"), room);
        QVERIFY(!room->isVisible());
        QVERIFY2(viewtest::warnings.isEmpty(), qPrintable(viewtest::warnings.join(u'\n')));
    }

    // The side room follows the board screen shown: its facts and moves, the move shown
    // marked; a tap there goes to the move on the screen; with no such screen, a line saying
    // what it is for.
    void theSideRoomShowsTheScreensMoves() {
        TestApp t({{"tutorial_flg", "1"}});
        records(t);
        Frame f(t, {1400, 820});
        QVERIFY(f.named("sideRoom")->isVisible());
        QQuickItem *moves = f.named("sideMoves");
        QVERIFY(moves);
        QVERIFY(!moves->isVisible());
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 3);
        QCoreApplication::processEvents();
        QVERIFY(moves->isVisible());
        QCOMPARE(t->moveShelf()->top(), r->moveList());
        QQuickItem *third = itemNamed(moves, QStringLiteral("move3"));
        QVERIFY(third);
        QCOMPARE(third->property("words").toString(), QStringLiteral("3 ▲２六歩"));
        QVERIFY(third->property("marked").toBool());
        QQuickItem *facts = f.named("sideFacts");
        QVERIFY(facts->childItems().size() >= 3);
        QQuickItem *first = itemNamed(moves, QStringLiteral("move1"));
        const QPointF tap = first->mapToScene(QPointF(first->width() / 2, first->height() / 2));
        QTest::mouseClick(&f.view, Qt::LeftButton, {}, tap.toPoint());
        QCOMPARE(r->progress, 1);
        QVERIFY(first->property("marked").toBool());
        viewtest::keep(f.view.grabWindow(), QStringLiteral("wide-kifu-regist"));
        r->miniBack();
        QCoreApplication::processEvents();
        QCOMPARE(t->moveShelf()->top(), nullptr);
        QVERIFY(!moves->isVisible());
        QVERIFY2(viewtest::warnings.isEmpty(), qPrintable(viewtest::warnings.join(u'\n')));
    }

    // The ground and the side room follow the system's scheme as it changes; the stage keeps
    // its own paper.
    void theColourSchemeIsFollowed() {
        TestApp t({{"tutorial_flg", "1"}});
        Frame f(t, {1400, 820});
        QQuickItem *ground = f.named("ground");
        QQuickItem *room = f.named("sideRoom");
        const QColor lightGround = ground->property("color").value<QColor>();
        const QColor lightRoom = room->property("color").value<QColor>();
        QVERIFY(lightGround.lightness() > 160 && lightRoom.lightness() > 160);
        const QImage before = f.view.grabWindow();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QGuiApplication::setPalette(dark);
        QCoreApplication::processEvents();
        QVERIFY(ground->property("color").value<QColor>().lightness() < 60);
        QVERIFY(room->property("color").value<QColor>().lightness() < 60);
        const QImage after = f.view.grabWindow();
        // The stage's paper is the same in both.
        const QPointF paper = onScreen(stageOf(f.root())).topLeft() + QPointF(240, 780);
        QCOMPARE(after.pixel(paper.toPoint()), before.pixel(paper.toPoint()));
        QVERIFY(after.pixel(5, 5) != before.pixel(5, 5));
        QGuiApplication::setPalette(QPalette());
        QCoreApplication::processEvents();
        QCOMPARE(ground->property("color").value<QColor>(), lightGround);
    }
};

QTEST_MAIN(TestWideWindowViews)
#include "test_wide_window_views.moc"
