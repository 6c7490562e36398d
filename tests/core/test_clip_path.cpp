// Paths to clips, as the automation driver and the test fixture take them.
#include "core/Btn.h"
#include "core/ClipPath.h"
#include "core/ControlTable.h"
#include "fakes/FakeTime.h"

#include <QtTest>

class TestClipPath : public QObject {
    Q_OBJECT
private slots:
    void resolves_data();
    void resolves();
};

void TestClipPath::resolves_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found"); // the member name of the clip found; empty for none
    QTest::newRow("empty: the root") << ""
                                     << "root";
    QTest::newRow("member") << "screen_mc"
                            << "screen_mc";
    QTest::newRow("member of a member") << "screen_mc/btn_top_mc"
                                        << "btn_top_mc";
    QTest::newRow("class name of a direct clip") << "screen_mc/BtnReloadMc"
                                                 << "btn_top_mc";
    QTest::newRow("member anywhere below") << "btn_top_mc"
                                           << "btn_top_mc";
    QTest::newRow("deeper member anywhere below") << "screen_mc/anima_mc"
                                                  << "anima_mc";
    QTest::newRow("empty steps skipped") << "/screen_mc//btn_top_mc/"
                                         << "btn_top_mc";
    QTest::newRow("member first, then class") << "Clip"
                                              << "Clip";
    QTest::newRow("no such member") << "screen_mc/btn_vote_mc"
                                    << "";
    QTest::newRow("nothing below a missing step") << "nope_mc/btn_top_mc"
                                                  << "";
    QTest::newRow("class names only among direct clips") << "BtnReloadMc"
                                                         << "";
}

void TestClipPath::resolves() {
    QFETCH(QString, path);
    QFETCH(QString, found);
    VirtualTime time;
    Clip root(nullptr, QStringLiteral("root"));
    auto *screen = new Clip(&root, QStringLiteral("screen_mc"));
    new Btn(screen, QStringLiteral("btn_top_mc"), *ControlTable::find(QStringLiteral("BtnReloadMc")), &time.ticker());
    // A member whose name is also a class name of a sibling is found by its name.
    new Clip(&root, QStringLiteral("Clip"));
    Clip *at = clipAtPath(&root, path);
    QCOMPARE(at ? at->objectName() : QString(), found);
}

QTEST_GUILESS_MAIN(TestClipPath)
#include "test_clip_path.moc"
