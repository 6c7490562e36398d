// Virtual time, the browser gate and the web strip's hand-over to its rule.
#include "fakes/FakeTime.h"
#include "platform/Browser.h"
#include "platform/WebStrip.h"

#include <QtTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void timersAndFramesRunInOrder();
    void cancelledTimerNeverFires();
    void browserGate_data();
    void browserGate();
    void stripAsksOnlyAfterFirstLoad();
};

void TestPlatform::timersAndFramesRunInOrder() {
    VirtualTime time;
    QStringList log;
    QObject::connect(&time.ticker(), &FrameTicker::frame, [&] { log << QStringLiteral("f%1").arg(time.now()); });
    time.singleShot(50, [&] { log << QStringLiteral("t%1").arg(time.now()); });
    time.singleShot(10, [&] { log << QStringLiteral("t%1").arg(time.now()); });
    time.advance(70);
    QCOMPARE(log, QStringList({"t10", "f33", "t50", "f66"}));
    QCOMPARE(time.now(), 70);
    QSignalSpy frames(&time.ticker(), &FrameTicker::frame);
    time.frames(30);
    QCOMPARE(frames.count(), 30);
    QCOMPARE(time.now(), 1067); // the 32nd frame falls at 1066.7 ms
}

void TestPlatform::cancelledTimerNeverFires() {
    VirtualTime time;
    int fired = 0;
    const auto id = time.singleShot(9500, [&] { ++fired; });
    QVERIFY(time.active(id));
    time.advance(9000);
    time.cancel(id);
    QVERIFY(!time.active(id));
    time.advance(1000);
    QCOMPARE(fired, 0);
}

void TestPlatform::browserGate_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/coin" << true;
    QTest::newRow("http") << "http://127.0.0.1:8573/webs/index" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "market://details?id=x" << false;
    QTest::newRow("no host") << "http:///path" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPlatform::browserGate() {
    QFETCH(QString, url);
    QFETCH(bool, opened);
    QList<QUrl> handed;
    Browser browser([&](const QUrl &u) { handed << u; });
    QCOMPARE(browser.open(QUrl(url)), opened);
    QCOMPARE(handed.size(), opened ? 1 : 0);
}

void TestPlatform::stripAsksOnlyAfterFirstLoad() {
    WebStrip strip(QStringLiteral("s"));
    int asked = 0;
    strip.setNavigationRule([&](const QUrl &) {
        ++asked;
        return false;
    });
    QVERIFY(strip.navigationRequested(QUrl("https://a.example/")));
    QCOMPARE(asked, 0);
    strip.loadFinished();
    QVERIFY(!strip.navigationRequested(QUrl("https://a.example/")));
    QCOMPARE(asked, 1);
    const int serial = strip.loadSerial();
    QSignalSpy changed(&strip, &WebStrip::changed);
    strip.load(QUrl("https://b.example/"));
    strip.load(QUrl("https://b.example/"));
    QCOMPARE(strip.loadSerial(), serial + 2); // a reload of the same page still reloads
    QCOMPARE(changed.count(), 2);             // and the view hears of each
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
