// The views of the vote field and the replay, loaded offscreen over a client of fakes: each
// state draws without a QML warning, and a touch at a piece, a sign, the prompt or a control
// reaches its clip.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "VoteViewFixture.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "vote/GameDetailMc.h"
#include "vote/PlayFieldMc.h"
#include "vote/VoteFieldMc.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_VotePlugin)

namespace {
using viewtest::collect;
using viewtest::warnings;

const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

struct View : viewtest::View {
    View(TestApp &t, QObject *mc, const QString &file) : viewtest::View(t, mc, QStringLiteral("Vote"), file) {}
};

using viewtest::keep;
using votetest::openField;
using votetest::square;

QString tag() {
    return QString(QTest::currentDataTag()).replace(u' ', u'-');
}
} // namespace

class TestVoteFieldViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }

    void voteFieldStates_data() {
        QTest::addColumn<QString>("taps"); // on the clips: kN piece, sFR sign
        QTest::newRow("opened") << "";
        QTest::newRow("a piece selected") << "k27";
        QTest::newRow("a piece in hand selected") << "k31";
        QTest::newRow("the promotion prompt") << "k27 s53";
    }
    void voteFieldStates() {
        QFETCH(QString, taps);
        TestApp t({{"tutorial_flg", "1"}});
        View v(t, t->vote_field_mc, QStringLiteral("VoteField.qml"));
        QVERIFY2(v.ready(), qPrintable(warnings.join(u'\n')));
        const QImage hidden = v.grab();
        openField(t);
        VoteFieldMc *f = t->vote_field_mc;
        for (const QString &s : taps.split(u' ', Qt::SkipEmptyParts)) {
            if (s[0] == u'k')
                f->board()->koma(s.mid(1).toInt())->tap(0, 0);
            else
                f->input()->sign(s[1].digitValue(), s[2].digitValue())->tap(0, 0);
        }
        const QImage shown = v.grab();
        keep(shown, QStringLiteral("vote-field-") + tag());
        QVERIFY(shown != hidden);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // A move made by touches: the piece, its destination, promote on the prompt; then back.
    void voteFieldTouches() {
        TestApp t({{"tutorial_flg", "1"}});
        View v(t, t->vote_field_mc, QStringLiteral("VoteField.qml"));
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        openField(t);
        VoteFieldMc *f = t->vote_field_mc;
        v.touch(square(f->board(), 5, 4));
        QCOMPARE(f->input()->selectionKomaNumber, 27);
        v.touch(square(f->board(), 5, 3));
        QVERIFY(f->input()->nari_alert_mc->isDisplayed());
        const NariAlertMc *a = f->input()->nari_alert_mc;
        v.touch(a->pos() + a->btn_nari_mc->pos());
        QVERIFY(!a->isDisplayed());
        QCOMPARE(f->progressXyxyn, QStringLiteral("54531"));
        QCOMPARE(f->board()->koma(27)->xybn, QStringLiteral("5302"));
        keep(v.grab(), QStringLiteral("vote-field-moved"));
        v.touch({418, 82}); // the small back control
        QVERIFY(!f->displayFlg);
        QVERIFY(t->game_detail_mc->displayFlg);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void replayStates_data() {
        QTest::addColumn<int>("progress"); // -1: the loading picture
        QTest::newRow("start") << 0;
        QTest::newRow("a move") << 3;
        QTest::newRow("last move") << 4;
        QTest::newRow("loading") << -1;
    }
    void replayStates() {
        QFETCH(int, progress);
        TestApp t({{"tutorial_flg", "1"}});
        t->gameDetailData.insert(QStringLiteral("12"),
                                 {{"id", "12"}, {"title", QStringLiteral("みんなで指そう 第3局")}});
        t.vote().kifuData.insert(QStringLiteral("12"),
                                 {{"csv", DEFAULT}, {"actionCsv", QStringLiteral("_77760_33340_88221_31220_")}});
        View v(t, t->play_field_mc, QStringLiteral("PlayField.qml"));
        QVERIFY(v.ready());
        const QImage hidden = v.grab();
        PlayFieldMc *p = t->play_field_mc;
        p->display(QStringLiteral("12"));
        for (int k = 0; k < progress; ++k)
            p->playNext();
        if (progress < 0)
            p->loading()->gotoState(PlayFieldMc::Building);
        const QImage shown = v.grab();
        keep(shown, QStringLiteral("play-field-") + tag());
        QVERIFY(shown != hidden);
        const QStringList found = a11ytest::problems(v.view, progress < 0 ? nullptr : p->board());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void replayTouches() {
        TestApp t({{"tutorial_flg", "1"}});
        t.vote().kifuData.insert(QStringLiteral("12"),
                                 {{"csv", DEFAULT}, {"actionCsv", QStringLiteral("_77760_33340_")}});
        View v(t, t->play_field_mc, QStringLiteral("PlayField.qml"));
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        PlayFieldMc *p = t->play_field_mc;
        p->display(QStringLiteral("12"));
        v.touch({200, 660}); // next
        QCOMPARE(p->progress, 1);
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({48, 660}); // first
        QCOMPARE(p->progress, 0);
        t.device.time.frames(Btn::PRESS_FRAMES);
        v.touch({48, 660}); // disabled at the start
        QCOMPARE(p->progress, 0);
        v.touch(square(p->board(), 5, 5)); // the board picture: the last move
        QCOMPARE(p->progress, 2);
        v.touch({424, 660}); // back to the detail
        QVERIFY(!p->displayFlg);
        QVERIFY(t->game_detail_mc->displayFlg);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

QTEST_MAIN(TestVoteFieldViews)
#include "test_vote_field_views.moc"
