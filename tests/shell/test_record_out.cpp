// A record out of the client: each screen that shows a whole record copies it to the clipboard
// in each format and saves it in a file, and the project's own reader reads back the same
// moves; what cannot be written says why.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ClipPath.h"
#include "core/RecordOut.h"
#include "core/ZavoniConst.h"
#include "kifu/KifuRegistMc.h"
#include "position/KifuFormats.h"
#include "shell/NoticeMc.h"
#include "standard/StandardDetailMc.h"
#include "vote/PlayFieldMc.h"
#include "vote/VoteData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Format = RecordOutMc::Format;
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);
// An opening with a capture that promotes, a recapture and a drop.
const std::vector<std::string> OPENING = {"77760", "33340", "88221", "31220", "07550"};

// The screen `which` shows a record of OPENING with its record out open (record entry's in its
// settings panel, the others' as a panel of its own); the path of the record out.
QString showRecord(TestApp &t, const QString &which, const QString &start = DEFAULT) {
    if (which == u"entry") {
        t->userKifu.rows.insert(1, {{"userKifuId", "1"},
                                    {"title", QStringLiteral("角換わり")},
                                    {"answerCsv", "77760_33340_88221_31220_07550_"}});
        t->userKifu.info.insert("count", "1");
        t->kifu_regist_mc->displayByUserKifuIdAndProgress(1, 5);
        t->kifu_regist_mc->onSetting();
        return QStringLiteral("kifu_regist_mc/kifu_setting_mc/record_out_mc");
    }
    if (which == u"replay") {
        // A game given up after its fifth move: the trailing no-move code is the resignation.
        t.vote().kifuData.insert(VoteData::recordKey("5"),
                                 {{"csv", start}, {"actionCsv", "_77760_33340_88221_31220_07550_99999_"}});
        t->play_field_mc->display(QStringLiteral("5"));
        return t.press(QStringLiteral("play_field_mc/btn_record_out_mc"))
                   ? QStringLiteral("play_field_mc/record_out_mc")
                   : QString();
    }
    // A standard: entry 0 the start, the last entry the no-move code that ends its line.
    StandardEntries s;
    s.fields = {{"id", "7"}, {"title", QStringLiteral("角換わり")}, {"csv", start}};
    s.list.append({{"csv", start}, {"handCode", ""}});
    for (const std::string &m : OPENING)
        s.list.append({{"csv", start}, {"handCode", QString::fromStdString(m)}});
    s.list.append({{"csv", start}, {"handCode", "99999"}});
    t->standardDetail.insert(7, s);
    t->standard_detail_mc->display(7);
    return t.press(QStringLiteral("standard_detail_mc/btn_record_out_mc"))
               ? QStringLiteral("standard_detail_mc/record_out_mc")
               : QString();
}

QString notice(TestApp &t) {
    return t->notice_mc->displayFlg ? t->notice_mc->text(QStringLiteral("noticeTxt")) : QString();
}

std::vector<std::string> expected(const QString &which) {
    std::vector<std::string> moves = OPENING;
    if (which == u"replay")
        moves.push_back("99999");
    return moves;
}
} // namespace

class TestRecordOut : public QObject {
    Q_OBJECT
private slots:
    void copyReadsBack_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("format");
        for (const char *which : {"entry", "replay", "standard"}) {
            QTest::addRow("%s KIF", which) << which << "btn_copy_kif_mc" << int(Format::Kif);
            QTest::addRow("%s KI2", which) << which << "btn_copy_ki2_mc" << int(Format::Ki2);
            QTest::addRow("%s CSA", which) << which << "btn_copy_csa_mc" << int(Format::Csa);
        }
    }
    // The control puts the record on the clipboard, the notice says so, and the reader of that
    // format reads the same moves back (a resignation as the no-move code).
    void copyReadsBack() {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(int, format);
        TestApp t(SEEN);
        // The start as the server writes a position code, each state followed by "_".
        const QString at = showRecord(t, which, DEFAULT + u'_');
        QVERIFY(!at.isEmpty());
        auto *out = qobject_cast<RecordOutMc *>(clipAtPath(t.app.get(), at));
        QVERIFY(out->displayFlg);
        QVERIFY(t.press(at + u'/' + control));
        QCOMPARE(notice(t), RecordOutMc::copiedNotice(Format(format)));
        // A panel of its own closes once the choice is made; record entry's settings stay open.
        QCOMPARE(out->displayFlg, which == u"entry");
        const std::string text = t.device.clipboard.content.toStdString();
        static const KifuFormats::Format formats[] = {KifuFormats::Format::Kif, KifuFormats::Format::Ki2,
                                                      KifuFormats::Format::Csa};
        const KifuRead back = KifuFormats::read(text, formats[format]);
        QVERIFY2(back.ok(), back.error.c_str());
        QVERIFY(back.record.moves == expected(which));
        if (which != u"replay")
            QCOMPARE(QString::fromStdString(back.record.title), QStringLiteral("角換わり"));
    }

    // Nothing to write, or a start the formats cannot state: the clipboard keeps what it had.
    void copyRefused_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty record") << "entry" << DEFAULT << "コピーできません。書き出す指し手がありません";
        QString other = DEFAULT;
        other.replace(0, 4, QStringLiteral("9601")); // a pawn already pushed
        QTest::newRow("another start") << "replay" << other
                                       << "コピーできません。平手の初期局面から始まらない棋譜は書き出せません";
    }
    void copyRefused() {
        QFETCH(QString, which);
        QFETCH(QString, start);
        QFETCH(QString, message);
        TestApp t(SEEN);
        const QString at = showRecord(t, which, start);
        if (which == u"entry") {
            t->userKifu.rows[1].insert("answerCsv", QString());
            t->kifu_regist_mc->displayByUserKifuIdAndProgress(1, 0);
            t->kifu_regist_mc->onSetting();
        }
        t.device.clipboard.content = QStringLiteral("before");
        QVERIFY(t.press(at + QStringLiteral("/btn_copy_kif_mc")));
        QCOMPARE(notice(t), message);
        QCOMPARE(t.device.clipboard.content, QStringLiteral("before"));
    }

    void saveReadsBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow("kifu") << "r.kifu" << int(KifuFormats::Format::Kif);
        QTest::newRow("ki2u") << "r.ki2u" << int(KifuFormats::Format::Ki2);
        QTest::newRow("csa") << "r.csa" << int(KifuFormats::Format::Csa);
        QTest::newRow("other name: KIF") << "r.txt" << int(KifuFormats::Format::Kif);
    }
    // The dialog is offered the record's title as the name; the file chosen gets the format its
    // name says, in UTF-8 with CR LF line ends, and reads back to the same moves.
    void saveReadsBack() {
        QFETCH(QString, name);
        QFETCH(int, format);
        QTemporaryDir dir;
        TestApp t(SEEN);
        const QString at = showRecord(t, QStringLiteral("standard"));
        t.device.files.answer = dir.filePath(name);
        QVERIFY(t.press(at + QStringLiteral("/btn_save_file_mc")));
        QCOMPARE(t.device.files.suggested, QStringLiteral("角換わり.kifu"));
        QCOMPARE(notice(t), RecordOutMc::savedNotice());
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\r\n"));
        QVERIFY(!bytes.contains("\r\r"));
        const KifuRead back = KifuFormats::read(bytes.toStdString(), KifuFormats::Format(format));
        QVERIFY2(back.ok(), back.error.c_str());
        QVERIFY(back.record.moves == OPENING);
    }

    // A place that cannot be written, a cancelled dialog, a device without one.
    void saveFailures() {
        QTemporaryDir dir;
        TestApp t(SEEN);
        const QString at = showRecord(t, QStringLiteral("entry")) + QStringLiteral("/btn_save_file_mc");
        t.device.files.answer = dir.filePath(QStringLiteral("missing/r.kifu"));
        QVERIFY(t.press(at));
        QCOMPARE(notice(t), QStringLiteral("保存できませんでした。r.kifu に書き込めません"));
        QVERIFY(!QFile::exists(t.device.files.answer));

        t->notice_mc->unDisplay();
        t.device.files.answer.clear();
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(t.press(at));
        QCOMPARE(t.device.files.asked, 2);
        QCOMPARE(notice(t), QString());

        t.device.files.present = false;
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(t.press(at));
        QCOMPARE(t.device.files.asked, 2);
        QCOMPARE(notice(t), QStringLiteral("この端末ではファイルに保存できません。コピーをお使いください"));
    }
};

QTEST_GUILESS_MAIN(TestRecordOut)
#include "test_record_out.moc"
