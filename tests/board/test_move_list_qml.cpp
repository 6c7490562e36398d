// The move list: the book texts of a line, and its view: the move shown marked, a tap that
// asks for a move, and the marked move kept in view as the list scrolls, down a column or
// along a strip.
#include "board/MoveList.h"
#include "core/ZavoniConst.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)

namespace {
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

// Both rooks to and fro, `n` moves: a long line with no end.
QStringList rookShuffle(int n) {
    const QStringList cycle{"28380", "82720", "38280", "72820"};
    QStringList out;
    for (int k = 0; k < n; ++k)
        out << cycle[k % 4];
    return out;
}

const char *SCENE = R"(
import QtQuick
import Zavoni.Board
Item {
    id: s
    required property MoveList moves
    property bool strip: false
    width: 480; height: 820
    MoveListView { objectName: "list"; x: 20; y: 40; width: s.strip ? 300 : 160; height: s.strip ? 30 : 200
                   moves: s.moves; strip: s.strip }
}
)";

QQuickItem *itemNamed(QQuickItem *item, const QString &name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem *c : item->childItems())
        if (QQuickItem *found = itemNamed(c, name))
            return found;
    return nullptr;
}

struct View {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> root;
    View(MoveList *moves, bool strip) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent c(&engine);
        c.setData(SCENE, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        if (!c.isReady())
            qFatal("%s", qPrintable(c.errorString()));
        root.reset(c.createWithInitialProperties(
            {{QStringLiteral("moves"), QVariant::fromValue<QObject *>(moves)}, {QStringLiteral("strip"), strip}}));
        qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
        window.resize(480, 820);
        window.show();
        QCoreApplication::processEvents();
    }
    ~View() { qobject_cast<QQuickItem *>(root.get())->setParentItem(nullptr); }
    QQuickItem *list() { return itemNamed(qobject_cast<QQuickItem *>(root.get()), QStringLiteral("list")); }
    QQuickItem *row(int k) { return itemNamed(list(), QStringLiteral("move%1").arg(k)); }
    // The row lies wholly inside the list's window on the stage.
    bool inView(int k) {
        QQuickItem *r = row(k);
        if (!r || !r->isVisible())
            return false;
        const QRectF box(list()->mapToScene(QPointF(0, 0)), list()->size());
        const QRectF at(r->mapToScene(QPointF(0, 0)), r->size());
        return box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at);
    }
};
} // namespace

class TestMoveList : public QObject {
    Q_OBJECT
private slots:
    void notation_data() {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("firstTurn"); // 0: found from the first move
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a capture and a recapture")
            << "77760 33340 88221 31220" << 1 << QStringList{"▲７六歩", "△３四歩", "▲２二角成", "△同銀"};
        QTest::newRow("gote first, found from its move") << "33340 77760" << 0 << QStringList{"△３四歩", "▲７六歩"};
        QTest::newRow("a pass hands the move over")
            << "77760 99999 27260" << 1 << QStringList{"▲７六歩", "パス", "▲２六歩"};
        QTest::newRow("stops at a move the position refuses") << "77760 77750 33340" << 1 << QStringList{"▲７六歩"};
    }
    void notation() {
        QFETCH(QString, codes);
        QFETCH(int, firstTurn);
        QFETCH(QStringList, texts);
        QCOMPARE(MoveList::notate(DEFAULT, codes.split(u' '), firstTurn), texts);
        Clip screen(nullptr, QStringLiteral("screen_mc"));
        MoveList list(&screen);
        list.setLine(DEFAULT, codes.split(u' '), firstTurn);
        QCOMPARE(list.moves(), QStringList{MoveList::startText()} + texts);
    }

    void theMoveShownIsMarkedAndATapAsksForAnother_data() {
        QTest::addColumn<bool>("strip");
        QTest::newRow("column") << false;
        QTest::newRow("strip") << true;
    }
    void theMoveShownIsMarkedAndATapAsksForAnother() {
        QFETCH(bool, strip);
        Clip screen(nullptr, QStringLiteral("screen_mc"));
        MoveList list(&screen);
        list.setLine(DEFAULT, rookShuffle(6), 1);
        list.setCurrent(2);
        QList<int> asked;
        list.onChoose = [&](int row) {
            asked << row;
            list.setCurrent(row);
        };
        View v(&list, strip);
        QVERIFY(v.row(2));
        QVERIFY(v.row(2)->property("marked").toBool());
        QVERIFY(!v.row(1)->property("marked").toBool());
        QCOMPARE(v.row(3)->property("words").toString(), QStringLiteral("3 ▲２八飛"));
        const int other = strip ? 1 : 4; // a row in the window
        const QPointF at = v.row(other)->mapToScene(QPointF(v.row(other)->width() / 2, v.row(other)->height() / 2));
        QTest::mouseClick(&v.window, Qt::LeftButton, {}, at.toPoint());
        QCOMPARE(asked, QList<int>{other});
        QVERIFY(v.row(other)->property("marked").toBool());
        QVERIFY(!v.row(2)->property("marked").toBool());
        // The row shown already asks for nothing.
        QTest::mouseClick(&v.window, Qt::LeftButton, {}, at.toPoint());
        QCOMPARE(asked, QList<int>{other});
    }

    void theMarkedMoveStaysInView_data() { theMoveShownIsMarkedAndATapAsksForAnother_data(); }
    void theMarkedMoveStaysInView() {
        QFETCH(bool, strip);
        Clip screen(nullptr, QStringLiteral("screen_mc"));
        MoveList list(&screen);
        list.setLine(DEFAULT, rookShuffle(10), 1);
        list.setCurrent(10);
        View v(&list, strip);
        QVERIFY(v.inView(10));
        // A line grown far past the window: its last move comes into view, then its first.
        list.setLine(DEFAULT, rookShuffle(80), 1);
        list.setCurrent(80);
        QVERIFY(v.inView(80));
        QVERIFY(!v.inView(0) || !v.row(0));
        list.setCurrent(0);
        QVERIFY(v.inView(0));
        list.setCurrent(45);
        QVERIFY(v.inView(45));
    }

    void itIsActiveWhileItsScreenShows() {
        Clip screen(nullptr, QStringLiteral("screen_mc"));
        screen.setShown(false);
        MoveList a(&screen);
        QVERIFY(!a.active());
        QObject root;
        Clip first(&root, QStringLiteral("first_mc")), second(&root, QStringLiteral("second_mc"));
        first.setShown(false);
        second.setShown(false);
        auto *one = new MoveList(&first);
        auto *two = new MoveList(&second);
        MoveListShelf shelf(&root);
        QCOMPARE(shelf.top(), nullptr);
        first.setShown(true);
        QCOMPARE(shelf.top(), one);
        second.setShown(true);
        QCOMPARE(shelf.top(), two);
        // The one shown last closes: the one beneath it has the room again.
        second.setShown(false);
        QCOMPARE(shelf.top(), one);
        first.setShown(false);
        QCOMPARE(shelf.top(), nullptr);
    }
};

QTEST_MAIN(TestMoveList)
#include "test_move_list_qml.moc"
