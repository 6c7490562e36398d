// A record copied from another shogi program into a new personal record: each format read
// from the clipboard, the add with its coin rule, the new record filled and saved, and the
// reasons shown for what cannot be read.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "kifu/KifuImport.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuRoom.h"
#include "kifu/KifuSettingMc.h"
#include "kifu/KifuTopMc.h"
#include "shell/ConfirmMc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString OPENING = QStringLiteral("77760_33340_88221_31220_07550_");

QStringList paths(const TestApp &t) {
    QStringList out;
    for (const FakeHttp::Post &p : t.device.http.posts)
        out << p.url.path().section(u'/', -2);
    return out;
}

QString field(const FakeHttp::Post &p, const QString &name) {
    return QUrlQuery(QString::fromUtf8(p.body)).queryItemValue(name, QUrl::FullyDecoded);
}

// `count` records in the cache, record 1 open in entry with its settings panel up.
struct Settings {
    TestApp t{SEEN};
    KifuSettingMc *panel;
    explicit Settings(int count = 2, int coin = 0) {
        for (int n = 1; n <= count; ++n)
            t->userKifu.rows.insert(n, {{"userKifuId", QString::number(n)}, {"title", "t"}, {"answerCsv", ""}});
        t->userKifu.info.insert("count", QString::number(count));
        t->userKifu.info.insert("allCount", QString::number(count));
        t->userKifu.info.insert("maxpage", "2");
        t->userData.insert("coin", QString::number(coin));
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 0);
        r->onSetting();
        panel = r->setting();
    }
    // The import control pressed; a record that reads is asked about first, and yes said.
    bool importText(const QString &text) {
        t.device.clipboard.content = text;
        if (!t.press(QStringLiteral("kifu_regist_mc/kifu_setting_mc/btn_import_kifu_mc")))
            return false;
        return !t->confirm_mc->displayFlg || t.press(QStringLiteral("confirm_mc/btn_yes_mc"));
    }
    // The file control pressed with the dialog answering `path`, and yes said if asked.
    bool importFile(const QString &path) {
        t.device.files.answer = path;
        if (!t.press(QStringLiteral("kifu_regist_mc/kifu_setting_mc/btn_import_file_mc")))
            return false;
        return !t->confirm_mc->displayFlg || t.press(QStringLiteral("confirm_mc/btn_yes_mc"));
    }
    // The add answer for record n.
    bool added(int n) {
        return t.device.http.answer(
            QStringLiteral("userKifuId=%1&title=%2&allCount=%1&coin=0").arg(n).arg(QStringLiteral("new")).toUtf8());
    }
};
} // namespace

class TestKifuImport : public QObject {
    Q_OBJECT
private slots:
    void eachFormat_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("KIF") << "手合割：平手\n手数----指手---------消費時間--\n   1 ７六歩(77)\n   2 ３四歩(33)\n"
                                "   3 ２二角成(88)\n   4 同　銀(31)\n   5 ５五角打\n   6 中断\n";
        QTest::newRow("KI2") << "▲７六歩    △３四歩    ▲２二角成    △同銀\n▲５五角\nまで5手で中断\n";
        QTest::newRow("CSA") << "V2.2\nPI\n+\n+7776FU\n-3334FU\n+8822UM\n-3122GI\n+0055KA\n%TORYO\n";
        QTest::newRow("USI") << "position startpos moves 7g7f 3c3d 8h2b+ 3a2b B*5e";
    }
    // The text becomes record 3: the list adds it, the answer's record takes the moves, entry
    // opens at its last move and the save sweep carries it to the server.
    void eachFormat() {
        QFETCH(QString, text);
        Settings s;
        QVERIFY(s.importText(text));
        QCOMPARE(s.panel->importMessage(), QString());
        QVERIFY(!s.panel->displayFlg);
        QVERIFY(s.t->kifu_top_mc->displayFlg);
        QCOMPARE(paths(s.t), QStringList{"kifus/addKifu"});
        QVERIFY(s.added(3));

        QCOMPARE(s.t->userKifu.rows.value(3).value("answerCsv"), OPENING);
        KifuRegistMc *r = s.t->kifu_regist_mc;
        QVERIFY(r->displayFlg);
        QCOMPARE(r->userKifuId, 3);
        QCOMPARE(r->progress, 5);
        QCOMPARE(r->maxProgress, 5);
        QCOMPARE(s.t->userKifuDetail.value(3).entries.size(), 5);
        QCOMPARE(s.t->userKifuDetail.value(3).entries.last().csv, r->csv);
        QCOMPARE(paths(s.t), (QStringList{"kifus/addKifu", "kifus/saveKifu"}));
        const FakeHttp::Post &save = s.t.device.http.posts.last();
        QCOMPARE(field(save, "user_kifu_id"), QStringLiteral("3"));
        QCOMPARE(field(save, "answer_csv"), OPENING);
        // Saved: the record waits for nothing more.
        QVERIFY(s.t.device.http.answer("mq="));
        QVERIFY(!r->isOnSaveNext(3));
    }

    // A record that reads is not made before the user says yes; no leaves the panel as it was.
    void askedBeforeARecordIsMade() {
        Settings s;
        s.t.device.clipboard.content = QStringLiteral("7g7f 3c3d");
        QVERIFY(s.t.press(QStringLiteral("kifu_regist_mc/kifu_setting_mc/btn_import_kifu_mc")));
        QCOMPARE(s.t->confirm_mc->state(), int(ConfirmMc::ImportKifu));
        QVERIFY(s.t.device.http.posts.isEmpty());
        QVERIFY(s.t.press(QStringLiteral("confirm_mc/btn_no_mc")));
        QVERIFY(s.t.device.http.posts.isEmpty());
        QVERIFY(s.panel->displayFlg);
        QVERIFY(!s.t->kifu_top_mc->displayFlg);
    }

    // Past the free records the add asks for coins first; declined, the import is dropped and
    // the list's own add makes an empty record.
    void coinRule() {
        Settings s(10, 50);
        QVERIFY(s.importText(QStringLiteral("7g7f 3c3d")));
        AddConfirmMc *confirm = s.t->kifu_top_mc->add_confirm_mc;
        QCOMPARE(confirm->state(), int(AddConfirmMc::UseCoins));
        QVERIFY(s.t.device.http.posts.isEmpty());
        QVERIFY(s.t.press(QStringLiteral("kifu_top_mc/add_confirm_mc/btn_yes_mc")));
        QVERIFY(s.added(11));
        QCOMPARE(s.t->userKifu.rows.value(11).value("answerCsv"), QStringLiteral("77760_33340_"));

        QVERIFY(s.t.device.http.answer("mq="));
        s.t->kifu_regist_mc->miniBack();
        s.t.device.time.frames(Btn::PRESS_FRAMES);
        s.t->kifu_regist_mc->displayByUserKifuIdAndProgress(1, 0);
        s.t->kifu_regist_mc->onSetting();
        s.t->userData.insert("coin", "50");
        QVERIFY(s.importText(QStringLiteral("7g7f")));
        QVERIFY(s.t.press(QStringLiteral("kifu_top_mc/add_confirm_mc/btn_no_mc")));
        s.t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(s.t.press(QStringLiteral("kifu_top_mc/btn_add_kifu_mc")));
        QVERIFY(s.t.press(QStringLiteral("kifu_top_mc/add_confirm_mc/btn_yes_mc")));
        QVERIFY(s.added(12));
        QCOMPARE(s.t->userKifu.rows.value(12).value("answerCsv"), QString());
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty clipboard") << "  \n" << KifuImport::emptyMessage();
        QTest::newRow("no record") << "こんにちは"
                                   << "棋譜を読み込めません。1行目: KIF、KI2、CSA、USIのどの棋譜としても読めません";
        QTest::newRow("a move not allowed")
            << "▲７六歩 △３四歩\n▲７四歩\n"
            << "棋譜を読み込めません。2行目: 3手目「▲７四歩」は指せません（その升へ行ける駒がありません）";
        QTest::newRow("handicap") << "手合割：角落ち\n   1 ３四歩(33)\n"
                                  << "棋譜を読み込めません。1行目: "
                                     "手合割が平手ではありません。初期局面から始まる平手の棋譜だけを読み込めます";
        QTest::newRow("no moves") << "position startpos"
                                  << "棋譜を読み込めません。指し手がひとつもありません";
    }
    // The reason stays on the panel, nothing is added, and the panel opened again is clear.
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Settings s;
        QVERIFY(s.importText(text));
        QCOMPARE(s.panel->importMessage(), message);
        QVERIFY(s.panel->displayFlg);
        QVERIFY(s.t.device.http.posts.isEmpty());
        s.panel->closeMini();
        s.t->kifu_regist_mc->onSetting();
        QCOMPARE(s.panel->importMessage(), QString());
    }

    // A file's record takes the same road as the clipboard's, in the encodings record files
    // come in: UTF-8 (with or without its mark) and Shift_JIS, lines ending in CR LF.
    void fromFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString kif = QStringLiteral("   1 ７六歩(77)\r\n   2 ３四歩(33)\r\n");
        QTest::newRow("UTF-8") << kif.toUtf8();
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf") + kif.toUtf8();
        QTest::newRow("Shift_JIS") << QByteArray::fromHex(
            "20202031208256985a95e0283737290d0a202020322082528e6c95e0283333290d0a");
    }
    void fromFile() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("r.kif")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        Settings s;
        QVERIFY(s.importFile(file.fileName()));
        QCOMPARE(s.panel->importMessage(), QString());
        QCOMPARE(paths(s.t), QStringList{"kifus/addKifu"});
        QVERIFY(s.added(3));
        QCOMPARE(s.t->userKifu.rows.value(3).value("answerCsv"), QStringLiteral("77760_33340_"));
    }

    // What cannot be read says so on the panel, naming the file, and adds nothing.
    void fileRefused_data() {
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << QByteArray() << "r.kif を開けません";
        QTest::newRow("empty") << QByteArray("") << "r.kif は空のファイルです";
        QTest::newRow("no text") << QByteArray("\x80\xff\xfe\x00\x85\xa0", 6)
                                 << "r.kif は棋譜のファイルとして読めません";
        QTest::newRow("too large") << QByteArray(int(KifuImport::MAX_FILE_BYTES) + 1, ' ')
                                   << "r.kif は棋譜のファイルとして読めません";
        QTest::newRow("no record") << QByteArray("hello")
                                   << "棋譜を読み込めません。1行目: KIF、KI2、CSA、USIのどの棋譜としても読めません";
    }
    void fileRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.kif"));
        if (!bytes.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Settings s;
        QVERIFY(s.importFile(path));
        QCOMPARE(s.panel->importMessage(), message);
        QVERIFY(s.panel->displayFlg);
        QVERIFY(s.t.device.http.posts.isEmpty());
    }

    // Without a file dialog the control says so; a cancelled dialog leaves everything as it was.
    void noFileDialog() {
        Settings s;
        s.t.device.files.present = false;
        QVERIFY(s.importFile(QString()));
        QCOMPARE(s.panel->importMessage(),
                 QStringLiteral("この端末ではファイルを開けません。クリップボードから読み込んでください"));
        s.t.device.files.present = true;
        s.t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(s.importFile(QString()));
        QCOMPARE(s.t.device.files.asked, 1);
        QCOMPARE(s.panel->importMessage(), QString());
        QVERIFY(s.t.device.http.posts.isEmpty());
    }

    void tooLong() {
        Settings s;
        QStringList moves;
        for (int i = 0; i < KifuImport::MAX_MOVES / 4 + 1; ++i)
            moves << "2h3h 8b7b 3h2h 7b8b";
        QVERIFY(s.importText(moves.join(u' ')));
        QVERIFY(s.panel->importMessage().contains(QStringLiteral("1000手を超える")));
        QVERIFY(s.t.device.http.posts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKifuImport)
#include "test_kifu_import.moc"
