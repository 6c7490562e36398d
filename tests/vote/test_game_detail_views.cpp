// The game detail's view and its panels, loaded offscreen over a client of fakes: every state
// and panel draws without a QML warning, and a touch at a control's place reaches its clip.
#include "ViewFixture.h"
#include "VoteViewFixture.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "shell/LoginFormMc.h"
#include "vote/GameDetailMc.h"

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

struct View : viewtest::View {
    View(TestApp &t, QObject *mc) : viewtest::View(t, mc, QStringLiteral("Vote"), QStringLiteral("GameDetail.qml")) {}
};

using viewtest::keep;

} // namespace

class TestGameDetailViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void everyStateDraws_data();
    void everyStateDraws();
    void touchesActAtTheirPlace();
};

void TestGameDetailViews::everyStateDraws_data() {
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("frame");
    QTest::newRow("join") << Record{} << QString() << GameDetailMc::FRAME_CODE_SELECT;
    QTest::newRow("vote") << Record{{"userTurnCode", "1"}, {"userHand", QStringLiteral("▲7六歩")}} << QString()
                          << GameDetailMc::FRAME_CODE_VOTE;
    QTest::newRow("wait overdue") << Record{{"userTurnCode", "2"},
                                            {"remaindTime", "0"},
                                            {"beginner", "0"},
                                            {"yami", "1"}}
                                  << QString() << GameDetailMc::FRAME_CODE_WAIT;
    QTest::newRow("finished") << Record{{"status", "1"}, {"userTurnCode", "1"}} << QString()
                              << GameDetailMc::FRAME_CODE_FINISH;
    QTest::newRow("texts too long")
        << Record{{"userTurnCode", "1"},
                  {"title", QStringLiteral("みんなで指す大盤対局 第3局 春の特別企画・初心者歓迎の二面指し")},
                  {"displayText",
                   QStringLiteral("第58手　先手の手番です。次の一手に投票してください。投票は残り2時間5分で締め切"
                                  "られます。締め切りの後は最も票を集めた手が指されます。")}}
        << QString() << GameDetailMc::FRAME_CODE_VOTE;
    QTest::newRow("join confirmation") << Record{} << "participant_confirm_mc" << GameDetailMc::FRAME_CODE_SELECT;
    QTest::newRow("plan uses coins") << Record{} << "add_plan_confirm_mc/2" << GameDetailMc::FRAME_CODE_SELECT;
    QTest::newRow("plan coins short") << Record{} << "add_plan_confirm_mc/3" << GameDetailMc::FRAME_CODE_SELECT;
    QTest::newRow("settings") << Record{{"userTurnCode", "1"}} << "game_setting_mc" << GameDetailMc::FRAME_CODE_VOTE;
    QTest::newRow("give-up confirmation")
        << Record{{"userTurnCode", "1"}} << "giveup_confirm_mc" << GameDetailMc::FRAME_CODE_VOTE;
    QTest::newRow("result") << Record{{"status", "2"}} << "finish_game_detail_mc" << GameDetailMc::FRAME_CODE_FINISH;
    QTest::newRow("result loading") << Record{{"status", "2"}} << "finish_game_detail_mc/loading"
                                    << GameDetailMc::FRAME_CODE_FINISH;
}

void TestGameDetailViews::everyStateDraws() {
    QFETCH(Record, record);
    QFETCH(QString, panel);
    QFETCH(int, frame);
    TestApp t({{"tutorial_flg", "1"}});
    t->login_form_mc->unDisplay();
    GameDetailMc *d = t->game_detail_mc;
    View v(t, d);
    QString why;
    for (const QQmlError &e : v.view.errors())
        why += e.toString() + u'\n';
    QVERIFY2(v.ready(), qPrintable(QStringLiteral("GameDetail.qml did not load: ") + why + warnings.join(u'\n')));
    const QImage hidden = v.grab();

    votetest::openDetail(t, record);
    QCOMPARE(d->state(), frame);
    if (panel == u"participant_confirm_mc") {
        d->participantConfirm(ZavoniConst::TURN_CODE_GOTE);
    } else if (panel.startsWith(u"add_plan_confirm_mc")) {
        d->add_plan_confirm_mc->display(panel.back().digitValue());
    } else if (panel == u"game_setting_mc") {
        d->onGameSetting();
    } else if (panel == u"giveup_confirm_mc") {
        d->onGameSetting();
        d->game_setting_mc->onGiveup();
    } else if (panel.startsWith(u"finish_game_detail_mc")) {
        if (!panel.endsWith(u"loading"))
            t.vote().finishGameDetailData.insert(QStringLiteral("12"),
                                                 Record{{"resultCode", "0"},
                                                        {"voteCount", "1480"},
                                                        {"tellCount", "212"},
                                                        {"getRate", "+15"},
                                                        {"comment", QStringLiteral("見事な寄せでした")},
                                                        {"mvpUserName", QStringLiteral("しょうぎ花子")},
                                                        {"firstUserName", QStringLiteral("一番乗り")}});
        d->finishDetail();
    }
    const QImage shown = v.grab();
    keep(shown, QStringLiteral("detail-%1").arg(QString(QTest::currentDataTag()).replace(u' ', u'-')));
    QVERIFY2(shown != hidden, "the state draws nothing");
    const QStringList cut = viewtest::cutWithoutSign(v.view.rootObject());
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut without a sign: ") + cut.join(u'|')));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestGameDetailViews::touchesActAtTheirPlace() {
    TestApp t({{"tutorial_flg", "1"}});
    t->login_form_mc->unDisplay();
    GameDetailMc *d = t->game_detail_mc;
    View v(t, d);
    QVERIFY(v.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    votetest::openDetail(t, {});
    v.grab();
    // The gote join control, then the confirmation's yes, which sends the join.
    v.touch({356, 660});
    QVERIFY(d->participant_confirm_mc->displayFlg);
    QCOMPARE(d->participant_confirm_mc->turnCode, ZavoniConst::TURN_CODE_GOTE);
    v.grab();
    const int posts = t.device.http.posts.size();
    // The card stands at y 285 with its controls 140 below its top.
    v.touch({330, 285 + 164});
    QCOMPARE(t.device.http.posts.size(), posts + 1);
    QCOMPARE(t.device.http.posts.last().url.path(), QStringLiteral("/games/participant"));
    // No closes it; a touch on the board's empty square beside it does nothing.
    v.touch({114, 285 + 164});
    QVERIFY(!d->participant_confirm_mc->displayFlg);
    v.grab();
    // The settings control opens the panel and a second touch behind it does not reach the detail.
    v.touch({428, 82});
    QVERIFY(d->game_setting_mc->displayFlg);
    v.grab();
    v.touch({53, 224}); // where the comment control stands
    QVERIFY(d->game_setting_mc->displayFlg);
    QVERIFY(warnings.isEmpty());
}

QTEST_MAIN(TestGameDetailViews)
#include "test_game_detail_views.moc"
