// The board view over real clips, offscreen: a press (the touch-begin) on a piece, a sign, the
// marker or a prompt button reaches the controller at once, without a release.
#include "BoardFixture.h"
#include "board/BoardLayout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)

using namespace board_test;

namespace {
const char *SCENE = R"(
pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core
Item { id: s; required property Clip mc; width: 480; height: 820; Board { mc: s.mc } }
)";

// The item named `name` anywhere under `item`, by the items' tree (a repeater's rows too).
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
    explicit View(Clip *screen) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent c(&engine);
        c.setData(SCENE, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        if (!c.isReady())
            qFatal("%s", qPrintable(c.errorString()));
        root.reset(c.createWithInitialProperties({{QStringLiteral("mc"), QVariant::fromValue<QObject *>(screen)}}));
        qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
        window.resize(480, 820);
        window.show();
        QCoreApplication::processEvents();
    }
    ~View() { qobject_cast<QQuickItem *>(root.get())->setParentItem(nullptr); }
    void press(QPointF p) {
        QTest::mousePress(&window, Qt::LeftButton, {}, p.toPoint());
        QTest::mouseRelease(&window, Qt::LeftButton, {}, p.toPoint()); // acted already at the press
    }
    QQuickItem *item(const char *name) {
        return itemNamed(qobject_cast<QQuickItem *>(root.get()), QString::fromLatin1(name));
    }
    void pressOnly(QPointF p) { QTest::mousePress(&window, Qt::LeftButton, {}, p.toPoint()); }
    void releaseAt(QPointF p) { QTest::mouseRelease(&window, Qt::LeftButton, {}, p.toPoint()); }
};
} // namespace

class TestBoardQml : public QObject {
    Q_OBJECT
private slots:
    void pressesReachTheController() {
        InputScreen s(true);
        s.open(sparse({{27, "5401"}, {1, "0101"}}), 1);
        View v(&s.screen);
        v.pressOnly(s.km(27)->pos());
        QCOMPARE(s.input->selectionKomaNumber, 27); // at the press, before any release
        v.releaseAt(s.km(27)->pos());
        // The rim of the selected square is the marker's: on the vote field it deselects.
        const SelectionMarkerMc *m = s.board->selection_mc;
        v.press(m->pos() + QPointF(2, 2));
        QVERIFY(!s.input->selectionFlg);
        v.press(s.km(1)->pos()); // the pawn in hand
        QCOMPARE(s.input->selectionKomaNumber, 1);
        v.press(s.km(27)->pos()); // switch back to the silver
        QCOMPARE(s.input->selectionKomaNumber, 27);
        v.press(s.input->sign(5, 3)->pos()); // its sign: the prompt opens
        QVERIFY(s.input->nari_alert_mc->isDisplayed());
        QCOMPARE(s.decided, QStringList());
        const NariAlertMc *a = s.input->nari_alert_mc;
        v.press(a->pos() + a->btn_nari_mc->pos());
        QCOMPARE(s.decided, QStringList{QStringLiteral("54531")});
        QVERIFY(!a->isDisplayed());
    }

    void pictureTapsMapToSquares() {
        InputScreen s(false);
        s.open(DEFAULT, 1);
        // Signs cover every square here; the picture's own rim around the grid takes the press.
        View v(&s.screen);
        v.press(s.km(3)->pos());
        QCOMPARE(s.input->selectionKomaNumber, 3);
        int taps = 0;
        qreal lastX = 0, lastY = 0;
        s.board->shogiban_mc->onTap = [&](qreal x, qreal y) {
            ++taps;
            lastX = x;
            lastY = y;
        };
        // Just right of file 1's squares, on the picture's rim, beside rank 5.
        const QPointF rim(s.board->komaXStart() + 0.55 * s.board->komaDx(),
                          s.board->komaYStart() + 4 * s.board->komaDy());
        v.press(rim);
        QCOMPARE(taps, 1);
        QCOMPARE(BoardLayout::getBanXPlay(lastX), 1); // the band right of file 1 is still file 1
        QCOMPARE(BoardLayout::getBanYPlay(lastY), 5);
    }

    // Every layout shows the files above the board and the ranks down its right side, each
    // label by its own file or rank, off the squares and on the stage.
    void coordinatesStandByTheirFilesAndRanks_data() {
        QTest::addColumn<int>("whichCode");
        for (int code = BoardLayout::WHICH_CODE_DETAIL; code <= BoardLayout::WHICH_CODE_PLANIN; ++code)
            QTest::addRow("layout %d", code) << code;
    }
    void coordinatesStandByTheirFilesAndRanks() {
        QFETCH(int, whichCode);
        Screen s(whichCode, ShogiBoard::Marker::Detail, ShogiBoard::Picture::Display);
        s.board->placeKoma(DEFAULT);
        View v(&s.screen);
        const auto rectOf = [&](const char *name) {
            QQuickItem *item = v.item(name);
            if (!item)
                return QRectF();
            return QRectF(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
        };
        const QStringList files{"１", "２", "３", "４", "５", "６", "７", "８", "９"};
        const QStringList ranks{"一", "二", "三", "四", "五", "六", "七", "八", "九"};
        for (int n = 1; n <= 9; ++n) {
            const QByteArray fileName = "file" + QByteArray::number(n);
            const QByteArray rankName = "rank" + QByteArray::number(n);
            QQuickItem *fileLabel = v.item(fileName.constData());
            QQuickItem *rankLabel = v.item(rankName.constData());
            QVERIFY2(fileLabel && rankLabel, fileName.constData());
            QVERIFY(fileLabel->isVisible() && rankLabel->isVisible());
            QCOMPARE(fileLabel->property("text").toString(), files[n - 1]);
            QCOMPARE(rankLabel->property("text").toString(), ranks[n - 1]);
            // File n's label over the column of square n1, rank n's beside the row of square 1n.
            const QRectF column = rectOf(("sq" + QByteArray::number(n) + "1").constData());
            const QRectF row = rectOf(("sq1" + QByteArray::number(n)).constData());
            const QRectF f = rectOf(fileName.constData());
            const QRectF r = rectOf(rankName.constData());
            QVERIFY2(qAbs(f.center().x() - column.center().x()) < 1, fileName.constData());
            QVERIFY2(f.bottom() <= column.top() + 0.5 && f.top() >= column.top() - s.board->komaDy(),
                     fileName.constData());
            QVERIFY2(qAbs(r.center().y() - row.center().y()) < 1, rankName.constData());
            QVERIFY2(r.left() >= row.right() - 0.5 && r.right() <= 480 + 0.5, rankName.constData());
        }
    }

    void displayBoardReportsPieceTapsOnlyByLayout() {
        Screen detail(BoardLayout::WHICH_CODE_DETAIL, ShogiBoard::Marker::Detail, ShogiBoard::Picture::Display);
        detail.board->placeKoma(DEFAULT);
        int taps = 0;
        detail.board->komaClick = [&](const QString &, int, int, KomaMc *) { ++taps; };
        {
            View v(&detail.screen);
            v.press(detail.board->koma(40)->pos());
        }
        QCOMPARE(taps, 1);
        Screen comment(BoardLayout::WHICH_CODE_COMMENT, ShogiBoard::Marker::Comment, ShogiBoard::Picture::Display);
        comment.board->placeKoma(DEFAULT);
        comment.board->komaClick = [&](const QString &, int, int, KomaMc *) { ++taps; };
        View v(&comment.screen);
        v.press(comment.board->koma(40)->pos());
        QCOMPARE(taps, 1);
    }
};

QTEST_MAIN(TestBoardQml)
#include "test_board_qml.moc"
