// The views of the shell's screens, loaded offscreen over a client of fakes: every state
// draws without a QML warning, and a touch at a control's place reaches its clip.
#include "ViewFixture.h"
#include "core/Btn.h"
#include "shell/CoinGetMc.h"
#include "shell/HelpMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MarqueeMc.h"
#include "shell/RankingListMc.h"
#include "shell/ReviewMc.h"
#include "shell/ShellData.h"
#include "shell/TopPageMc.h"
#include "shell/TutorialMc.h"
#include "shell/UserInfoMc.h"
#include "shell/VoteShogiPageMc.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {
using viewtest::collect;
using viewtest::warnings;

struct View : viewtest::View {
    View(TestApp &t, QObject *mc, const QString &file) : viewtest::View(t, mc, QStringLiteral("Shell"), file) {}
};

using viewtest::keep;

void logIn(TestApp &t) {
    const QList<QPair<const char *, const char *>> user = {
        {"name", "しょうぎ花子"},
        {"winCnt", "12"},
        {"loseCnt", "9"},
        {"ratePoint", "1623"},
        {"mvpCnt", "3"},
        {"goodCnt", "41"},
        {"voteCnt", "388"},
        {"all", "1204"},
        {"rateRank", "87"},
        {"winRank", "102"},
        {"coin", "25"},
        {"standardCount", "14"},
        {"standardClearCount", "6"},
        {"classNum", "3"},
        {"blockFlg", "1"},
        {"userId", "5"},
    };
    for (const auto &[k, v] : user)
        t->userData.insert(QString::fromUtf8(k), QString::fromUtf8(v));
    t->setLoginFlg(true);
    t->blockReleasable = QStringLiteral("1");
    t->login_form_mc->unDisplay();
}

void fillRanking(Rows &cache, int count, int mine) {
    for (int slot = 1; slot <= (count + 9) / 10 * 10; ++slot) {
        Record r;
        if (slot <= count)
            r = {{"rank", QString::number(slot)},
                 {"name", QStringLiteral("棋士%1").arg(slot)},
                 {"point", QString::number(1900 - 7 * slot)},
                 {"mineFlg", slot == mine ? "1" : "0"}};
        cache.rows.insert(slot, r);
    }
    cache.info = {{"mx", QString::number((count + 9) / 10)},
                  {"mp", QString::number((mine + 9) / 10)},
                  {"date", QStringLiteral("12月23日 集計")}};
}

// The stage point of a place on a tutorial page's copied screen.
QPointF onTutorialCopy(qreal x, qreal y) {
    const qreal k = 340.0 / 480.0;
    return {70 + x * k, 108 + y * k};
}
} // namespace

class TestShellViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void everyStateDraws_data();
    void everyStateDraws();
    void touchesActAtTheirPlace();
    void headerShowsTheAccountName();
};

void TestShellViews::everyStateDraws_data() {
    QTest::addColumn<QString>("screen"); // member name
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("state");
    QTest::newRow("top page") << "top_page_mc"
                              << "TopPage.qml" << 2;
    QTest::newRow("vote-shogi page") << "vote_shogi_page_mc"
                                     << "VoteShogiPage.qml" << 2;
    QTest::newRow("user info") << "user_info_mc"
                               << "UserInfo.qml" << 2;
    QTest::newRow("rate ranking") << "ranking_list_mc"
                                  << "RankingList.qml" << 2;
    QTest::newRow("win-count ranking") << "ranking_list_mc"
                                       << "RankingList.qml" << 3;
    QTest::newRow("coin panel") << "coin_get_mc"
                                << "CoinGet.qml" << 2;
    QTest::newRow("review prompt") << "review_mc"
                                   << "Review.qml" << 2;
    QTest::newRow("marquee") << "marquee_mc"
                             << "Marquee.qml" << 1;
    for (int s = 2; s <= 17; ++s)
        QTest::addRow("tutorial page %d", s - 1) << "tutorial_mc"
                                                 << "Tutorial.qml" << s;
    for (int s = 2; s <= 28; ++s)
        QTest::addRow("help page %d", s) << "help_mc"
                                         << "Help.qml" << s;
}

void TestShellViews::everyStateDraws() {
    QFETCH(QString, screen);
    QFETCH(QString, file);
    QFETCH(int, state);
    TestApp t({{"tutorial_flg", "1"}});
    logIn(t);
    auto *mc = qobject_cast<Screen *>(t->child(screen));
    QVERIFY(mc);
    mc->unDisplay();
    View v(t, mc, file);
    QString why;
    for (const QQmlError &e : v.view.errors())
        why += e.toString() + u'\n';
    QVERIFY2(v.ready(), qPrintable(file + QStringLiteral(" did not load: ") + why + warnings.join(u'\n')));
    const QImage hidden = v.grab();

    if (screen == u"ranking_list_mc") {
        fillRanking(t->shellData().rateRankingListData, 23, 17);
        fillRanking(t->shellData().winRankingListData, 23, 4);
        t->ranking_list_mc->page = 2;
        t->ranking_list_mc->display(state == 2 ? RankingListMc::RANK_CODE_RATE : RankingListMc::RANK_CODE_WIN);
    } else if (screen == u"tutorial_mc") {
        t->tutorial_mc->display();
        while (t->tutorial_mc->state() < state) {
            QVERIFY(t->tutorial_mc->focus_mc->press());
            t.device.time.frames(8);
        }
    } else if (screen == u"help_mc") {
        t->help_mc->display();
        while (t->help_mc->state() < state)
            t->help_mc->next();
    } else if (screen == u"marquee_mc") {
        t->marquee_mc->display();
        t->marquee_mc->setMarqueeTxt(
            QStringLiteral("本日20時から特別対局「名人戦ごっこ」を開始します。ふるってご参加ください！"));
        t.device.time.frames(20);
    } else {
        mc->display();
    }
    QCOMPARE(mc->state(), state);
    const QImage shown = v.grab();
    keep(shown, QStringLiteral("view-%1-%2").arg(QString(QTest::currentDataTag()).replace(u' ', u'-')).arg(state));
    QVERIFY2(shown != hidden, "the state draws nothing");
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestShellViews::touchesActAtTheirPlace() {
    TestApp t; // the tutorial shows at first start
    View tutorial(t, t->tutorial_mc, QStringLiteral("Tutorial.qml"));
    QVERIFY(tutorial.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&tutorial.view));
    tutorial.touch({240, 700}); // the words of the page do not move it on
    QCOMPARE(t->tutorial_mc->step, 1);
    tutorial.touch(onTutorialCopy(133, 28)); // the marker over the copied account control
    QCOMPARE(t->tutorial_mc->step, 2);
    t.device.time.frames(8);
    tutorial.touch(onTutorialCopy(240, 443)); // over the copied guest control
    QCOMPARE(t->tutorial_mc->step, 3);

    TestApp u({{"tutorial_flg", "1"}});
    logIn(u);
    fillRanking(u->shellData().rateRankingListData, 23, 17);
    View ranking(u, u->ranking_list_mc, QStringLiteral("RankingList.qml"));
    QVERIFY(ranking.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&ranking.view));
    u->ranking_list_mc->display(RankingListMc::RANK_CODE_RATE);
    ranking.touch({400, 598}); // next
    QCOMPARE(u->ranking_list_mc->page, 2);
    u.device.time.frames(Btn::PRESS_FRAMES);
    ranking.touch({240, 654}); // mine round: row 17 is on page 2
    QCOMPARE(u->ranking_list_mc->page, 2);
    u.device.time.frames(Btn::PRESS_FRAMES);
    ranking.touch({400, 598});
    QCOMPARE(u->ranking_list_mc->page, 3);
    u.device.time.frames(Btn::PRESS_FRAMES);
    ranking.touch({400, 598}); // disabled on the last page
    QCOMPARE(u->ranking_list_mc->page, 3);
    ranking.touch({80, 598}); // back
    QCOMPARE(u->ranking_list_mc->page, 2);

    View help(u, u->help_mc, QStringLiteral("Help.qml"));
    QVERIFY(help.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&help.view));
    u->help_mc->display();
    help.touch({400, 652}); // next
    QCOMPARE(u->help_mc->currentFrame(), 3);
    u.device.time.frames(Btn::PRESS_FRAMES);
    help.touch({240, 652}); // contents
    QCOMPARE(u->help_mc->currentFrame(), 2);
    u.device.time.frames(Btn::PRESS_FRAMES);
    help.touch({124, 278}); // the shogi rules topic
    QCOMPARE(u->help_mc->currentFrame(), HelpMc::HELP_FRAME_SHOGIRULE);
    QVERIFY(warnings.isEmpty());
}

void TestShellViews::headerShowsTheAccountName() {
    TestApp t({{"tutorial_flg", "1"}});
    QQuickView view;
    view.setInitialProperties({{"app", QVariant::fromValue<QObject *>(t.app.get())}});
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setSource(QUrl(QStringLiteral("qrc:/Zavoni/Shell/Header.qml")));
    QVERIFY(view.rootObject());
    const auto label = [&] {
        for (QQuickItem *item : view.rootObject()->findChildren<QQuickItem *>())
            if (item->property("mc").value<QObject *>() == t->btn_acount_mc)
                return item->property("label").toString();
        return QStringLiteral("(no account control)");
    };
    // Nobody logged in: the placeholder name itself.
    QCOMPARE(label(), QStringLiteral("-"));
    logIn(t);
    t->user_info_mc->display();
    QCOMPARE(label(), QStringLiteral("✕　閉じる"));
    t->user_info_mc->unDisplay();
    QCOMPARE(label(), QStringLiteral("しょうぎ花子"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

QTEST_MAIN(TestShellViews)
#include "test_shell_views.moc"
