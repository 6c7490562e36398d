// The views of record entry and its settings panel, loaded offscreen over a client of fakes:
// each state draws without a QML warning, nothing stands on the news line, and touches at a
// piece, a sign, the prompt, a control and the title input reach their clips.
#include "QuickItems.h"
#include "ViewFixture.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuSettingMc.h"

#include <QInputMethodEvent>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_KifuPlugin)

namespace {
using viewtest::collect;
using viewtest::keep;
using viewtest::warnings;

// Sente's pawn on 2三 at move 8, ready to take the bishop on 2二 with the prompt.
const QString WALK8 = QStringLiteral("27260_93940_26250_94950_25240_13140_24230_14150_");

struct View : viewtest::View {
    View(TestApp &t, QObject *mc) : viewtest::View(t, mc, QStringLiteral("Kifu"), QStringLiteral("KifuRegist.qml")) {}
};

void records(TestApp &t) {
    t->userKifu.info.insert("count", "2");
    t->userKifu.rows.insert(1, {{"userKifuId", "1"}, {"title", QStringLiteral("居飛車の研究")}, {"answerCsv", WALK8}});
    t->userKifu.rows.insert(2, {{"userKifuId", "2"}, {"title", QStringLiteral("新しい棋譜")}, {"answerCsv", ""}});
}

QPointF square(const ShogiBoard *b, int file, int rank) {
    return {b->komaXStart() - (file - 1) * b->komaDx(), b->komaYStart() + (rank - 1) * b->komaDy()};
}

QString tag() {
    return QString(QTest::currentDataTag()).replace(u' ', u'-');
}

// No pixel of the news line (stage y 688 to 720) differs from the paper around it: nothing
// of the screen stands there.
bool newsLineClear(const QImage &image) {
    const QRgb paper = image.pixel(2, 700);
    for (int y = 688; y < 720; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != paper)
                return false;
    return true;
}
} // namespace

class TestKifuRegistViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }

    void states_data() {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("taps"); // kN piece, sFR sign, S settings, E an edit
        QTest::newRow("a new record") << 2 << 0 << "";
        QTest::newRow("in the middle") << 1 << 3 << "";
        QTest::newRow("at the last move") << 1 << 8 << "";
        QTest::newRow("a piece selected") << 1 << 8 << "k15";
        QTest::newRow("the promotion prompt") << 1 << 8 << "k15 s22";
        QTest::newRow("settings, nothing to save") << 1 << 8 << "S";
        QTest::newRow("settings, waiting") << 1 << 8 << "k15 s22 n S";
    }
    void states() {
        QFETCH(int, record);
        QFETCH(int, at);
        QFETCH(QString, taps);
        TestApp t({{"tutorial_flg", "1"}});
        records(t);
        View v(t, t->kifu_regist_mc);
        QVERIFY2(v.ready(), qPrintable(warnings.join(u'\n')));
        const QImage hidden = v.grab();
        KifuRegistMc *r = t->kifu_regist_mc;
        if (record == 2 && at == 0)
            r->displayNew(2);
        else
            r->displayByUserKifuIdAndProgress(record, at);
        for (const QString &s : taps.split(u' ', Qt::SkipEmptyParts)) {
            if (s[0] == u'k')
                r->board()->koma(s.mid(1).toInt())->tap(0, 0);
            else if (s[0] == u's')
                r->input()->sign(s[1].digitValue(), s[2].digitValue())->tap(0, 0);
            else if (s == u"n")
                r->input()->nari_alert_mc->btn_nari_mc->press();
            else if (s == u"S")
                r->onSetting();
        }
        const QImage shown = v.grab();
        keep(shown, QStringLiteral("kifu-regist-") + tag());
        QVERIFY(shown != hidden);
        if (!r->setting()->displayFlg)
            QVERIFY(newsLineClear(shown));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // A move by touches with the prompt, stepping, the record controls and the way back.
    void touches() {
        TestApp t({{"tutorial_flg", "1"}});
        records(t);
        View v(t, t->kifu_regist_mc);
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 8);
        v.touch(square(r->board(), 2, 3));
        QCOMPARE(r->input()->selectionKomaNumber, 15);
        v.touch(square(r->board(), 2, 2));
        const NariAlertMc *a = r->input()->nari_alert_mc;
        QVERIFY(a->isDisplayed());
        v.touch(a->pos() + a->btn_nari_mc->pos());
        QCOMPARE(t->userKifu.rows.value(1).value("answerCsv"), WALK8 + "23221_");
        QCOMPARE(r->progress, 9);
        v.touch({41, 660}); // first
        QCOMPARE(r->progress, 0);
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({257, 660}); // last
        QCOMPARE(r->progress, 9);
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({393, 758}); // the next record
        QCOMPARE(r->userKifuId, 2);
        v.touch({87, 758}); // back to the first, at the move it showed
        QCOMPARE(r->userKifuId, 1);
        QCOMPARE(r->progress, 9);
        v.touch({432, 660}); // the way back
        QVERIFY(!r->displayFlg);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // The strip of the record's moves at the foot: the move shown marked and in view, a touch
    // on another goes there as the step controls would.
    void theMoveStrip() {
        TestApp t({{"tutorial_flg", "1"}});
        records(t);
        View v(t, t->kifu_regist_mc);
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 8);
        QQuickItem *strip = itemNamed(v.view.rootObject(), QStringLiteral("moveStrip"));
        QVERIFY(strip);
        const auto rowAt = [&](int k) { return itemNamed(strip, QStringLiteral("move%1").arg(k)); };
        const auto inView = [&](int k) {
            QQuickItem *row = rowAt(k);
            const QRectF box(strip->mapToScene(QPointF(0, 0)), strip->size());
            return row &&
                   box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(row->mapToScene(QPointF(0, 0)), row->size()));
        };
        QVERIFY(inView(8));
        QVERIFY(rowAt(8)->property("marked").toBool());
        QCOMPARE(rowAt(8)->property("words").toString(), QStringLiteral("8 △１五歩"));
        QVERIFY(inView(6));
        QQuickItem *sixth = rowAt(6);
        v.touch(sixth->mapToScene(QPointF(sixth->width() / 2, sixth->height() / 2)));
        QCOMPARE(r->progress, 6);
        QCOMPARE(r->board()->csv(), t->userKifuDetail.value(1).entries[5].csv);
        QVERIFY(rowAt(6)->property("marked").toBool());
        QVERIFY(!rowAt(8)->property("marked").toBool());
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({41, 660}); // first: the start comes into view
        QCOMPARE(r->progress, 0);
        QVERIFY(inView(0));
        QVERIFY(rowAt(0)->property("marked").toBool());
        keep(v.grab(), QStringLiteral("kifu-regist-move-strip"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // The panel: typed Japanese title goes to the clip and out with the change control; save
    // in its waiting look; close.
    void settingsTouches() {
        TestApp t({{"tutorial_flg", "1"}});
        records(t);
        View v(t, t->kifu_regist_mc);
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(2, 0);
        v.touch({343, 660}); // settings
        KifuSettingMc *panel = r->setting();
        QVERIFY(panel->displayFlg);
        auto *input = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("titleInput"));
        QVERIFY(input);
        QCOMPARE(input->property("text").toString(), QStringLiteral("新しい棋譜"));
        v.touch({28 + 24 + 125, 150 + 86 + 22});
        QVERIFY(input->hasActiveFocus());
        input->setProperty("text", QString());
        // Japanese arrives committed by the input method, as on a phone.
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("A&B=C 中飛車"));
        QCoreApplication::sendEvent(input, &ime);
        QCOMPARE(panel->titleInput(), QStringLiteral("A&B=C 中飛車"));
        v.touch({28 + 284 + 58, 150 + 86 + 22}); // change title
        QCOMPARE(t.device.http.posts.size(), 1);
        QVERIFY(t.device.http.posts[0].url.path().endsWith(u"kifus/saveTitle"));
        keep(v.grab(), QStringLiteral("kifu-setting-typed"));
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({28 + 376, 150 + 36}); // close
        QVERIFY(!panel->displayFlg);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // The panel's play choice marks the screen as playing back, and the panel's mode control
    // shows it too; the entry choice, another record to enter or leaving the screen ends it.
    void playbackIsMarked() {
        TestApp t({{"tutorial_flg", "1"}});
        records(t);
        View v(t, t->kifu_regist_mc);
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 3);
        auto *mark = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("playMark"));
        QVERIFY(mark);
        QVERIFY(!mark->isVisible());
        const QImage entry = v.grab();
        const QPointF settings{343, 660}, play{28 + 24 + 92, 150 + 390 + 22}, enter{28 + 216 + 92, 150 + 390 + 22};
        v.touch(settings);
        QVERIFY(r->setting()->displayFlg);
        const QImage panelEntry = v.grab();
        v.touch(play);
        QVERIFY(!r->setting()->displayFlg);
        QVERIFY(r->playing());
        QVERIFY(mark->isVisible());
        const QImage playing = v.grab();
        keep(playing, QStringLiteral("kifu-regist-playing"));
        QVERIFY(playing != entry);
        // Stepping keeps the playback.
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({185, 660}); // one forward
        QCOMPARE(r->progress, 4);
        QVERIFY(mark->isVisible());
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch(settings);
        QVERIFY(v.grab() != panelEntry); // the mode control's highlight moved to play
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch(enter);
        QVERIFY(!r->setting()->displayFlg);
        QVERIFY(!r->playing());
        QVERIFY(!mark->isVisible());

        r->setPlaying(true);
        r->displayNew(2);
        QVERIFY(!mark->isVisible());
        r->setPlaying(true);
        r->unDisplay();
        r->displayByUserKifuIdAndProgress(1, 0);
        QVERIFY(!mark->isVisible());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

QTEST_MAIN(TestKifuRegistViews)
#include "test_kifu_regist_views.moc"
