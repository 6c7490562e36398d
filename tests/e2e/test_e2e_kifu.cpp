// Through the driver against the reference server: a guest adds a record and enters twenty
// moves with a capture, a promotion and drops; the client is killed before any save. Started
// again on the same device it offers the moves back, saves them, reloads the list from the
// server and opens the record's page, which the server shows with the moves.
#include "DriverClient.h"
#include "DumpTree.h"
#include "ServerProcess.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Twenty moves as taps (piece, square, and the promotion answer where asked) and the move list
// they make: ▲2二角成 takes and promotes, △同銀 takes back, ▲4五角 and △2三歩 are drops.
struct Move {
    int koma;
    const char *square;
    bool promote;
};
const Move MOVES[] = {
    {3, "76", false},  {11, "34", false}, {38, "22", true},  {29, "22", false}, {37, "45", false},
    {28, "62", false}, {15, "26", false}, {18, "14", false}, {15, "25", false}, {18, "15", false},
    {15, "24", false}, {17, "24", false}, {36, "24", false}, {15, "23", false}, {36, "28", false},
    {5, "94", false},  {1, "96", false},  {5, "95", false},  {16, "16", false}, {6, "84", false},
};
const QString ANSWER_CSV = QStringLiteral("77760_33340_88221_31220_07450_71620_27260_13140_26250_14150_"
                                          "25240_23240_28240_01230_24280_93940_97960_94950_17160_83840_");
} // namespace

class TestE2eKifu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keptAcrossAKillSavedAndOutput();

private:
    QJsonObject send(const QJsonObject &command) { return driver->send(command); }
    QJsonObject dump(const QString &path) { return driver->dump(path); }
    bool press(const QString &path) { return driver->press(path); }
    bool tap(const QString &path) {
        return send({{"cmd", "tap"}, {"path", path}, {"x", 1}, {"y", 1}}).value("acted").toBool();
    }
    void idle() { QCOMPARE(driver->idle(5000), 0); }
    void frames(int n) { send({{"cmd", "frames"}, {"n", n}}); }
    // A driver on the test's device folder, pointed at the server and started.
    void startClient();

    QTemporaryDir dir;
    ServerProcess server{{QStringLiteral("--quiet")}};
    std::unique_ptr<DriverClient> driver;
};

void TestE2eKifu::initTestCase() {
    QVERIFY(dir.isValid());
    QVERIFY2(server.start(), qPrintable(server.error()));
}

void TestE2eKifu::cleanupTestCase() {
    driver.reset();
}

void TestE2eKifu::startClient() {
    driver = std::make_unique<DriverClient>(dir.filePath(QStringLiteral("device")));
    QVERIFY(driver->started());
    QVERIFY(driver->address(server.address()));
    QVERIFY(driver->setStore({{"tutorial_flg", "1"}}));
    QVERIFY(driver->start());
}

void TestE2eKifu::keptAcrossAKillSavedAndOutput() {
    startClient();
    QVERIFY(press("login_form_mc/btn_guest_login_mc"));
    idle();
    frames(200);

    // A new guest's first record is free: the add opens its entry at once.
    QVERIFY(press("top_page_mc/btn_top_kifu_mc"));
    idle();
    QVERIFY(press("kifu_top_mc/btn_add_kifu_mc"));
    idle();
    QJsonObject regist = dump("kifu_regist_mc");
    QVERIFY(regist.value("shown").toBool());
    QCOMPARE(field(regist, "userKifuId").toInt(), 1);

    for (const Move &m : MOVES) {
        const QByteArray at = QByteArray::number(m.koma) + ' ' + m.square;
        QVERIFY2(tap(QStringLiteral("kifu_regist_mc/km%1").arg(m.koma)), at.constData());
        QVERIFY2(tap(QStringLiteral("kifu_regist_mc/ms") + QLatin1String(m.square)), at.constData());
        if (m.promote)
            QVERIFY(press("kifu_regist_mc/nari_alert_mc/btn_nari_mc"));
    }
    regist = dump("kifu_regist_mc");
    QCOMPARE(field(regist, "maxProgress").toInt(), 20);
    QCOMPARE(field(regist, "progress").toInt(), 20);

    // No save, no quit: the process ends as a crash ends it.
    driver->kill();
    startClient();
    idle();
    frames(200);
    QVERIFY(press("top_page_mc/btn_top_kifu_mc"));
    idle();
    QJsonObject list = dump("kifu_top_mc");
    QVERIFY(list.value("shown").toBool());
    const QJsonObject kept = childNamed(list, QStringLiteral("kept_mc"));
    QVERIFY(kept.value("shown").toBool());
    QVERIFY2(text(kept, "keptTxt").startsWith(QStringLiteral("棋譜 1 の未保存の指し手")),
             qPrintable(text(kept, "keptTxt")));
    QCOMPARE(field(childNamed(list, QStringLiteral("unit1")), "moves").toInt(), 20);

    // Saved from the entry's settings, the kept moves reach the server.
    QVERIFY(tap(QStringLiteral("kifu_top_mc/unit1")));
    QCOMPARE(field(dump("kifu_regist_mc"), "maxProgress").toInt(), 20);
    QVERIFY(press("kifu_regist_mc/btn_setting_mc"));
    QVERIFY(press("kifu_setting_mc/btn_save_mc"));
    idle();
    frames(100);
    QVERIFY(!field(dump("kifu_regist_mc"), "saveContinueFlg").toBool());

    // The list reloaded from the server holds them, and nothing waits any more.
    QVERIFY(press("kifu_regist_mc/btn_back_mini_mc"));
    QVERIFY(press("kifu_top_mc/btn_reload_mc"));
    idle();
    list = dump("kifu_top_mc");
    QCOMPARE(field(childNamed(list, QStringLiteral("unit1")), "moves").toInt(), 20);
    QVERIFY(!childNamed(list, QStringLiteral("kept_mc")).value("shown").toBool());

    // The output page: the address handed to the browser carries the moves, and the server's page shows them.
    QVERIFY(tap(QStringLiteral("kifu_top_mc/unit1")));
    QVERIFY(press("kifu_regist_mc/btn_setting_mc"));
    QVERIFY(press("kifu_setting_mc/btn_output_kifu_mc"));
    const QJsonArray urls = send({{"cmd", "opened"}}).value("urls").toArray();
    QCOMPARE(urls.size(), 1);
    const QUrl out(urls[0].toString());
    QCOMPARE(out.toString(), server.address() + QStringLiteral("webs/outputKifu/") + ANSWER_CSV);

    httplib::Client c("127.0.0.1", server.port());
    auto res = c.Get(out.path(QUrl::FullyEncoded).toStdString());
    QVERIFY(res);
    QCOMPARE(res->status, 200);
    const QString page = QString::fromStdString(res->body);
    QVERIFY2(page.contains(QStringLiteral("指し手 (20手)")), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("指せない")));
    QString moves;
    for (const char *move : {"▲７六歩", "△３四歩", "▲２二角成", "△同銀",   "▲４五角", "△６二銀", "▲２六歩",
                             "△１四歩", "▲２五歩", "△１五歩",   "▲２四歩", "△同歩",   "▲同飛",   "△２三歩",
                             "▲２八飛", "△９四歩", "▲９六歩",   "△９五歩", "▲１六歩", "△８四歩"})
        moves += QStringLiteral("<li>") + QString::fromUtf8(move) + QStringLiteral("</li>");
    QVERIFY2(page.contains(moves), qPrintable(page));
}

QTEST_GUILESS_MAIN(TestE2eKifu)
#include "test_e2e_kifu.moc"
