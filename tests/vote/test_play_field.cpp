// The replay: the record fetched once, every position built in one pass, stepping with its
// disabled ends, and the record answers that come while another game or no replay shows.
#include "TestApp.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "vote/GameDetailMc.h"
#include "vote/PlayFieldMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

QList<QUrlQuery> kifus(const TestApp &t) {
    QList<QUrlQuery> out;
    for (const FakeHttp::Post &p : t.device.http.posts)
        if (p.url.path().endsWith(u"games/kifu"))
            out << QUrlQuery(QString::fromUtf8(p.body));
    return out;
}

QByteArray kifuAnswer(const QString &gid, const QString &acsv, const QString &csv = DEFAULT) {
    return QStringLiteral("gid=%1&csv=%2&acsv=%3").arg(gid, csv, acsv).toUtf8();
}

// A position code as the board writes it back: 40 states, each followed by "_".
QString drawn(const QString &csv) {
    return csv.split(u'_').mid(0, 40).join(u'_') + u'_';
}

QString after(QString csv, const QStringList &moves) {
    for (int k = 0; k < moves.size(); ++k)
        csv = ZavoniUtil::getCsv(csv, moves[k], k % 2 == 0 ? 1 : 2);
    return csv;
}

struct Replay {
    TestApp t{SEEN};
    PlayFieldMc *play;
    Replay() : play(t->play_field_mc) {
        t->gameDetailData.insert(QStringLiteral("12"), {{"id", "12"}, {"title", QStringLiteral("第3局")}});
    }
    void open(const QString &id, const QString &acsv) {
        play->display(id);
        QVERIFY(t.device.http.answer(kifuAnswer(id, acsv)));
    }
    bool able(Btn *b) const { return b->allowed(); }
    // first back next last, as "1100" with 1 for an enabled control.
    QString controls() const {
        QString s;
        for (Btn *b :
             {play->btn_play_first_mc, play->btn_play_back_mc, play->btn_play_next_mc, play->btn_play_finish_mc})
            s += b->allowed() ? u'1' : u'0';
        return s;
    }
};
} // namespace

class TestPlayField : public QObject {
    Q_OBJECT
private slots:
    void theRecordIsAskedForAndBuiltOnce() {
        Replay r;
        r.play->display(QStringLiteral("12"));
        QVERIFY(r.play->displayFlg);
        QCOMPARE(r.play->text("titleTxt"), QStringLiteral("第3局"));
        QCOMPARE(kifus(r.t).size(), 1);
        QCOMPARE(kifus(r.t)[0].queryItemValue("game_type_id"), QStringLiteral("12"));
        QVERIFY(r.t.device.http.answer(kifuAnswer("12", "_77760_33340_")));
        const Rows &positions = r.t.vote().kifuPlayData.value("12");
        QCOMPARE(positions.rows.size(), 4);
        QCOMPARE(positions.rows[0].value("csv"), DEFAULT);
        QCOMPARE(positions.rows[1].value("csv"), after(DEFAULT, {"77760"}));
        QCOMPARE(positions.rows[2].value("csv"), after(DEFAULT, {"77760", "33340"}));
        QCOMPARE(positions.rows[3].value("csv"), positions.rows[2].value("csv"));
        QCOMPARE(r.t.vote().kifuData.value("12").value("maxProgress"), QStringLiteral("2"));
        QCOMPARE(r.play->maxProgress, 2);
        QCOMPARE(r.play->progress, 0);
        QCOMPARE(r.play->loading()->state(), int(PlayFieldMc::Hidden));
        QCOMPARE(r.play->moveList()->moves(), QStringList({"開始局面", "▲７六歩", "△３四歩"}));
        // Opening again draws from the cache: no request, no new pass, move 0 again.
        r.play->playFinish();
        r.play->miniBack();
        QVERIFY(r.t->game_detail_mc->displayFlg);
        r.t.vote().kifuPlayData["12"].rows[1].insert("csv", "marked");
        r.play->display(QStringLiteral("12"));
        QCOMPARE(kifus(r.t).size(), 1);
        QCOMPARE(r.play->progress, 0);
        QCOMPARE(r.t.vote().kifuPlayData.value("12").rows[1].value("csv"), QStringLiteral("marked"));
    }

    // Presses from move 0 of a two-move record: the move shown, the controls, the marker.
    void stepping_data() {
        QTest::addColumn<QString>("presses"); // f b n l: the controls; t: the board picture
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("controls");
        QTest::addColumn<QString>("marked"); // the marked square; "" hidden
        QTest::newRow("opening") << "" << 0 << "0011"
                                 << "";
        QTest::newRow("next") << "n" << 1 << "1111"
                              << "76";
        QTest::newRow("next twice") << "n n" << 2 << "1100"
                                    << "34";
        QTest::newRow("next past the end") << "n n n n" << 2 << "1100"
                                           << "34";
        QTest::newRow("back to the start") << "n b" << 0 << "0011"
                                           << "";
        QTest::newRow("back at the start") << "b b" << 0 << "0011"
                                           << "";
        QTest::newRow("last") << "l" << 2 << "1100"
                              << "34";
        QTest::newRow("last then back") << "l b" << 1 << "1111"
                                        << "76";
        QTest::newRow("first") << "l f" << 0 << "0011"
                               << "";
        QTest::newRow("the board picture") << "t" << 2 << "1100"
                                           << "34";
        // A row of the move list goes where the controls would.
        QTest::newRow("list: second move") << "j2" << 2 << "1100"
                                           << "34";
        QTest::newRow("list: first move") << "j1" << 1 << "1111"
                                          << "76";
        QTest::newRow("list: the start") << "l j0" << 0 << "0011"
                                         << "";
        QTest::newRow("list: past the end") << "j1 j3" << 1 << "1111"
                                            << "76";
    }
    void stepping() {
        QFETCH(QString, presses);
        QFETCH(int, progress);
        QFETCH(QString, controls);
        QFETCH(QString, marked);
        Replay r;
        r.open("12", "_77760_33340_");
        for (const QString &p : presses.split(u' ', Qt::SkipEmptyParts)) {
            switch (p[0].unicode()) {
            case 'f':
                r.play->btn_play_first_mc->press();
                break;
            case 'b':
                r.play->btn_play_back_mc->press();
                break;
            case 'n':
                r.play->btn_play_next_mc->press();
                break;
            case 'l':
                r.play->btn_play_finish_mc->press();
                break;
            case 't':
                r.play->board()->shogiban_mc->tap(200, 200);
                break;
            case 'j':
                r.play->moveList()->choose(p.mid(1).toInt());
                break;
            }
            r.t.device.time.frames(8);
        }
        QCOMPARE(r.play->progress, progress);
        QCOMPARE(r.play->moveList()->current(), progress);
        QCOMPARE(r.controls(), controls);
        QCOMPARE(r.play->board()->csv(), drawn(r.t.vote().kifuPlayData.value("12").rows[progress].value("csv")));
        SelectionMarkerMc *m = r.play->board()->selection_mc;
        if (marked.isEmpty()) {
            QCOMPARE(m->x(), 800.0);
        } else {
            const int file = marked[0].digitValue(), rank = marked[1].digitValue();
            QCOMPARE(m->pos(), QPointF(412.75 - (file - 1) * 49.473, 123.7 + (rank - 1) * 49.473));
        }
    }

    // A record without moves: an empty or missing acsv shows the first position and no more.
    void aRecordWithoutMoves_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty acsv") << kifuAnswer("12", "");
        QTest::newRow("no acsv") << QByteArray("gid=12&csv=") + DEFAULT.toLatin1();
        QTest::newRow("only the leading element") << kifuAnswer("12", "_");
    }
    void aRecordWithoutMoves() {
        QFETCH(QByteArray, body);
        Replay r;
        r.play->display("12");
        QVERIFY(r.t.device.http.answer(body));
        QCOMPARE(r.play->maxProgress, 0);
        QCOMPARE(r.controls(), QStringLiteral("0000"));
        r.play->playFinish();
        r.play->playNext();
        r.play->playBack();
        QCOMPARE(r.play->progress, 0);
        QCOMPARE(r.play->board()->csv(), drawn(DEFAULT));
    }

    // A pass and "99999" leave the position; the marker stays where it was.
    void aPassLeavesThePosition() {
        Replay r;
        r.open("12", "_77760_99999_27260_");
        const Rows &positions = r.t.vote().kifuPlayData.value("12");
        QCOMPARE(positions.rows[2].value("csv"), positions.rows[1].value("csv"));
        QCOMPARE(r.play->maxProgress, 3);
        r.play->playNext();
        const QPointF marker = r.play->board()->selection_mc->pos();
        r.play->playNext();
        QCOMPARE(r.play->board()->selection_mc->pos(), marker);
        r.play->playNext();
        QCOMPARE(r.play->board()->csv(), drawn(after(DEFAULT, {"77760", "99999", "27260"})));
        // The list keeps the pass as a row and goes on after it.
        QCOMPARE(r.play->moveList()->moves(), QStringList({"開始局面", "▲７六歩", "パス", "▲２六歩"}));
    }

    void eachGameKeepsItsOwnEnd() {
        Replay r;
        r.open("12", "_77760_33340_");
        r.open("7", "_77760_");
        QCOMPARE(r.play->maxProgress, 1);
        r.play->display("12");
        QCOMPARE(kifus(r.t).size(), 2);
        QCOMPARE(r.play->maxProgress, 2);
        QCOMPARE(r.play->board()->csv(), drawn(DEFAULT));
    }

    // The answer builds the positions in any case, but draws only on the replay of its game.
    void aRecordForAnotherGameBuildsWithoutDrawing() {
        Replay r;
        r.play->display("12");
        r.play->display("7");
        QVERIFY(r.t.device.http.answer(kifuAnswer("12", "_77760_33340_")));
        QCOMPARE(r.t.vote().kifuPlayData.value("12").rows.size(), 4);
        QCOMPARE(r.play->gameTypeId, QStringLiteral("7"));
        QCOMPARE(r.play->maxProgress, 0);
        QVERIFY(!r.play->board()->koma(1)->shown());
        QVERIFY(r.t.device.http.answer(kifuAnswer("7", "_27260_")));
        QCOMPARE(r.play->maxProgress, 1);
        r.play->unDisplay();
        r.t.vote().kifuData.remove("12");
        r.t.vote().kifuPlayData.remove("12");
        r.play->display("12");
        r.play->unDisplay();
        QVERIFY(r.t.device.http.answer(kifuAnswer("12", "_77760_")));
        QCOMPARE(r.t.vote().kifuPlayData.value("12").rows.size(), 3);
        QVERIFY(!r.play->displayFlg);
    }

    // After the top page the answer only fills the record; the next opening builds from it.
    void anAnswerAfterTheTopPageIsBuiltOnTheNextOpening() {
        Replay r;
        r.play->display("12");
        r.play->unDisplay();
        r.t->topDisplayFlg = true;
        QVERIFY(r.t.device.http.answer(kifuAnswer("12", "_77760_33340_")));
        QVERIFY(r.t.vote().kifuData.contains("12"));
        QVERIFY(!r.t.vote().kifuPlayData.contains("12"));
        r.play->display("12");
        QCOMPARE(kifus(r.t).size(), 1);
        QCOMPARE(r.t.vote().kifuPlayData.value("12").rows.size(), 4);
        QCOMPARE(r.play->maxProgress, 2);
        QCOMPARE(r.controls(), QStringLiteral("0011"));
    }

    // A failed answer keeps nothing, so the next opening asks again; ids read as numbers.
    void aFailedAnswerIsAskedAgain() {
        Replay r;
        r.play->display("12");
        QVERIFY(r.t.device.http.answer("error=2"));
        QVERIFY(!r.t.vote().kifuData.contains("12"));
        QCOMPARE(r.controls(), QStringLiteral("0000"));
        r.play->display("012");
        QCOMPARE(kifus(r.t).size(), 2);
        QVERIFY(r.t.device.http.answer(kifuAnswer("012", "_77760_")));
        QCOMPARE(r.play->maxProgress, 1);
        r.play->display("12");
        QCOMPARE(kifus(r.t).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPlayField)
#include "test_play_field.moc"
