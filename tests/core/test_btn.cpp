// One control class for all: guard, then press animation, then the owner's operation.
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "fakes/FakeTime.h"

#include <QtTest>

class TestBtn : public QObject {
    Q_OBJECT
private slots:
    void pressAnimatesAndCalls_data();
    void pressAnimatesAndCalls();
    void guards_data();
    void guards();
    void unreachableControlsDoNothing();
    void tableHasEveryControlOnce();
    void memberNameFollowsClassName_data();
    void memberNameFollowsClassName();
};

void TestBtn::pressAnimatesAndCalls_data() {
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("pressedState");
    QTest::addColumn<int>("innerState");
    QTest::newRow("state 2") << "BtnTopMc" << 2 << 0;
    QTest::newRow("state 3") << "BtnOldGameMc" << 3 << 0;
    QTest::newRow("inner part") << "BtnReloadMc" << 1 << 2;
    QTest::newRow("none") << "BtnWebMc" << 1 << 0;
}

void TestBtn::pressAnimatesAndCalls() {
    QFETCH(QString, cls);
    QFETCH(int, pressedState);
    QFETCH(int, innerState);
    VirtualTime time;
    Clip owner(nullptr, QStringLiteral("owner"));
    Btn btn(&owner, QStringLiteral("btn"), *ControlTable::find(cls), &time.ticker());
    int calls = 0;
    btn.onPress([&] {
        // The animation has started when the operation runs.
        QCOMPARE(btn.state(), pressedState);
        ++calls;
    });
    QVERIFY(btn.press());
    QCOMPARE(calls, 1);
    if (innerState)
        QCOMPARE(btn.child("anima_mc")->state(), innerState);
    time.frames(Btn::PRESS_FRAMES);
    QCOMPARE(btn.state(), 1);
    if (innerState)
        QCOMPARE(btn.child("anima_mc")->state(), 1);
}

void TestBtn::guards_data() {
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("action"); // what the owner did to the guard first
    QTest::addColumn<bool>("acts");
    QTest::addColumn<int>("stateAfterPress");
    QTest::newRow("paging able") << "BtnGameListNextMc"
                                 << "" << true << 3;
    QTest::newRow("paging disabled") << "BtnGameListNextMc"
                                     << "disabled" << false << 2;
    QTest::newRow("paging re-abled") << "BtnGameListNextMc"
                                     << "disabled,abled" << true << 3;
    QTest::newRow("comment write starts disabled") << "BtnCommentWriteMc"
                                                   << "" << false << 2;
    QTest::newRow("block open starts off") << "BtnBlockOpenMc"
                                           << "" << false << 1;
    QTest::newRow("block open abled") << "BtnBlockOpenMc"
                                      << "abled" << true << 3;
    QTest::newRow("plan off") << "BtnPlanMc"
                              << "" << false << 1;
    QTest::newRow("plan able") << "BtnPlanMc"
                               << "able" << true << 1;
    QTest::newRow("star acts") << "BtnStarMc"
                               << "" << true << 1;
    QTest::newRow("star complete") << "BtnStarMc"
                                   << "complete" << false << 2;
}

void TestBtn::guards() {
    QFETCH(QString, cls);
    QFETCH(QString, action);
    QFETCH(bool, acts);
    QFETCH(int, stateAfterPress);
    VirtualTime time;
    Btn btn(nullptr, QStringLiteral("btn"), *ControlTable::find(cls), &time.ticker());
    for (const QString &a : action.split(u',', Qt::SkipEmptyParts)) {
        if (a == u"disabled")
            btn.disabled();
        else if (a == u"abled")
            btn.abled();
        else if (a == u"able")
            btn.able();
        else if (a == u"complete")
            btn.complete();
    }
    int calls = 0;
    btn.onPress([&] { ++calls; });
    QCOMPARE(btn.press(), acts);
    QCOMPARE(calls, acts ? 1 : 0);
    QCOMPARE(btn.state(), stateAfterPress);
}

void TestBtn::unreachableControlsDoNothing() {
    VirtualTime time;
    Clip screen(nullptr, QStringLiteral("screen"));
    Btn btn(&screen, QStringLiteral("btn"), *ControlTable::find(QStringLiteral("BtnTopMc")), &time.ticker());
    int calls = 0;
    btn.onPress([&] { ++calls; });
    btn.hideOffStage();
    QVERIFY(!btn.press());
    btn.showAt({10, 10});
    screen.setShown(false);
    QVERIFY(!btn.press());
    QCOMPARE(btn.state(), 1);
    screen.setShown(true);
    QVERIFY(btn.press());
    QCOMPARE(calls, 1);
}

void TestBtn::tableHasEveryControlOnce() {
    QSet<QString> names;
    for (const ControlRow &s : ControlTable::all())
        names.insert(QString::fromLatin1(s.className));
    QCOMPARE(ControlTable::all().size(), 105);
    QCOMPARE(names.size(), 105);
}

void TestBtn::memberNameFollowsClassName_data() {
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("member");
    QTest::newRow("one word") << "BtnTopMc"
                              << "btn_top_mc";
    QTest::newRow("several words") << "BtnGameListBackMc"
                                   << "btn_game_list_back_mc";
    QTest::newRow("short words") << "BtnReAutoLoginMc"
                                 << "btn_re_auto_login_mc";
}

void TestBtn::memberNameFollowsClassName() {
    QFETCH(QString, cls);
    QFETCH(QString, member);
    QCOMPARE(ControlTable::memberName(cls), member);
}

QTEST_GUILESS_MAIN(TestBtn)
#include "test_btn.moc"
