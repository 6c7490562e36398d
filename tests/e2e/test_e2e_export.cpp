// Through the driver against the reference server: a guest adds a personal record, enters an
// opening with a capture that promotes, a drop and a promotion declined, copies it as KIF (the
// clipboard reads back to the same moves), steps it with the keys, saves it, opens its output
// page, and every file that page offers reads back to the same moves.
#include "DriverClient.h"
#include "ServerProcess.h"
#include "position/KifuFormats.h"

#include <httplib.h>
#include <iconv.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {
std::string fromShiftJis(const std::string &bytes) {
    iconv_t cd = iconv_open("UTF-8", "SHIFT_JIS");
    std::string out(bytes.size() * 3 + 16, '\0');
    char *in = const_cast<char *>(bytes.data());
    char *o = out.data();
    std::size_t inLeft = bytes.size(), outLeft = out.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}
} // namespace

class TestE2eExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY2(server.start(), qPrintable(server.error()));
        driver = std::make_unique<DriverClient>(dir.filePath(QStringLiteral("device")));
        QVERIFY(driver->started());
    }
    void cleanupTestCase() { driver.reset(); }
    void enterSaveAndDownload();

private:
    QJsonObject send(const QJsonObject &command) { return driver->send(command); }
    bool press(const QString &path) { return driver->press(path); }
    bool tap(const QString &path) {
        return send({{"cmd", "tap"}, {"path", path}, {"x", 1}, {"y", 1}}).value("acted").toBool();
    }
    bool key(const QString &name) { return send({{"cmd", "key"}, {"key", name}}).value("acted").toBool(); }
    void idle() { QCOMPARE(driver->idle(5000), 0); }
    void frames(int n) { send({{"cmd", "frames"}, {"n", n}}); }

    QTemporaryDir dir;
    ServerProcess server{{QStringLiteral("--quiet")}};
    std::unique_ptr<DriverClient> driver;
};

void TestE2eExport::enterSaveAndDownload() {
    QVERIFY(send({{"cmd", "address"}, {"url", server.address()}}).value("ok").toBool());
    QVERIFY(send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}}}}).value("ok").toBool());
    QVERIFY(send({{"cmd", "start"}}).value("ok").toBool());
    QVERIFY(press("login_form_mc/btn_guest_login_mc"));
    idle();
    frames(200);

    QVERIFY(press("top_page_mc/btn_top_kifu_mc"));
    idle();
    QVERIFY(press("kifu_top_mc/btn_add_kifu_mc"));
    idle();
    QVERIFY(driver->dump("kifu_regist_mc").value("shown").toBool());

    // Taps on pieces (km) and signs (ms); "+" and "=" answer the promotion prompt.
    const QStringList steps = {"km3",  "ms76", "km11", "ms34", "km38", "ms22", "+",    "km29",
                               "ms22", "km37", "ms55", "km34", "ms32", "km37", "ms33", "="};
    for (const QString &s : steps) {
        if (s == u"+" || s == u"=") {
            QVERIFY2(press(QStringLiteral("kifu_regist_mc/nari_alert_mc/") +
                           (s == u"+" ? QStringLiteral("btn_nari_mc") : QStringLiteral("btn_funari_mc"))),
                     qPrintable(s));
        } else {
            QVERIFY2(tap(QStringLiteral("kifu_regist_mc/") + s), qPrintable(s));
        }
        frames(10);
    }
    const std::vector<std::string> moves = {"77760", "33340", "88221", "31220", "07550", "41320", "55330"};

    // Copied as KIF from the settings panel: the clipboard's text reads back to the same moves.
    QVERIFY(press("kifu_regist_mc/btn_setting_mc"));
    QVERIFY(press("kifu_regist_mc/kifu_setting_mc/record_out_mc/btn_copy_kif_mc"));
    const QJsonObject clip = send({{"cmd", "clipboard"}});
    QVERIFY(clip.value("ok").toBool());
    const KifuRead copied = KifuFormats::read(clip.value("text").toString().toStdString(), KifuFormats::Format::Kif);
    QVERIFY2(copied.ok(), copied.error.c_str());
    QVERIFY(copied.record.moves == moves);
    // Escape closes the panel; the arrows step the record, as the step controls do.
    frames(10);
    QVERIFY(key("Escape"));
    QVERIFY(!driver->dump("kifu_regist_mc/kifu_setting_mc").value("shown").toBool());
    frames(10);
    QVERIFY(key("Left"));
    QCOMPARE(driver->dump("kifu_regist_mc").value("fields").toObject().value("progress").toInt(), 6);
    frames(10);
    QVERIFY(key("Right"));
    QVERIFY(!key("Right"));
    QCOMPARE(driver->dump("kifu_regist_mc").value("fields").toObject().value("progress").toInt(), 7);

    QVERIFY(press("kifu_regist_mc/btn_setting_mc"));
    QVERIFY(press("kifu_regist_mc/kifu_setting_mc/btn_save_mc"));
    idle();
    frames(60);
    QVERIFY(press("kifu_regist_mc/btn_setting_mc"));
    QVERIFY(press("kifu_regist_mc/kifu_setting_mc/btn_output_kifu_mc"));
    const QJsonArray urls = send({{"cmd", "opened"}}).value("urls").toArray();
    QVERIFY(!urls.isEmpty());
    const QUrl page(urls.last().toString());
    QCOMPARE(page.path(), QStringLiteral("/webs/outputKifu/77760_33340_88221_31220_07550_41320_55330_"));

    httplib::Client c("127.0.0.1", server.port());
    const auto html = c.Get(page.path().toStdString().c_str());
    QVERIFY(html && html->status == 200);
    QStringList links;
    static const QRegularExpression a(QStringLiteral("<a href=\"(/webs/kifuFile/[^\"]+)\" download>"));
    for (auto it = a.globalMatch(QString::fromStdString(html->body)); it.hasNext();)
        links << it.next().captured(1);
    QCOMPARE(links.size(), 6);
    for (const QString &link : links) {
        const auto file = c.Get(link.toStdString().c_str());
        QVERIFY2(file && file->status == 200, qPrintable(link));
        const std::string type = file->get_header_value("Content-Type");
        if (link.contains(u"/sfen/")) {
            QCOMPARE(file->body, std::string("lnsgk2nl/1r4gs1/ppppppBpp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 8\n"));
            continue;
        }
        const std::string text = type.find("Shift_JIS") != std::string::npos ? fromShiftJis(file->body) : file->body;
        const KifuRead back = KifuFormats::read(text);
        QVERIFY2(back.ok(), qPrintable(link + u' ' + QString::fromStdString(back.error)));
        QVERIFY2(back.record.moves == moves, qPrintable(link));
    }
}

QTEST_GUILESS_MAIN(TestE2eExport)
#include "test_e2e_export.moc"
