// Plan playback: stepping through the cached positions from entry 1 with the controls at
// their ends, the marker hidden on the first entry, an entry without a position, and a
// position count from the server that the plan cannot hold.
#include "CommentTestSupport.h"
#include "board/ShogiBoard.h"
#include "comment/CommentDetailMc.h"
#include "comment/PlanPlayMc.h"
#include "core/Btn.h"

#include <QtTest>

using namespace commenttest;

namespace {
const QStringList MOVES = {"77760", "33340", "88220", "31220"};

// A plan of entry 1 (the first position) and one entry per move; `maxProgress` as sent.
Record plan(int moves, const QString &maxProgress = {}) {
    Record r{{"planId", "5"},
             {"maxProgress", maxProgress.isEmpty() ? QString::number(moves + 1) : maxProgress},
             {"csv1", DEFAULT},
             {"handCode1", "99999"}};
    for (int k = 1; k <= moves; ++k) {
        r.insert(QStringLiteral("csv%1").arg(k + 1), after(MOVES.mid(0, k).join(u'_')));
        r.insert(QStringLiteral("handCode%1").arg(k + 1), MOVES[k - 1]);
    }
    return r;
}

// The detail open on game 7's comment 41, which carries plan 5, with that plan playing.
struct Playback {
    TestApp t{SEEN};
    CommentDetailMc *d;
    PlanPlayMc *p;
    explicit Playback(const Record &record) : d(qobject_cast<CommentDetailMc *>(t->child("comment_detail_mc"))) {
        p = d->plan_play_mc;
        t->planPlay.insert("5", record);
        Rows page;
        page.info.insert("mx", "1");
        page.rows.insert(1, {{"id", "41"}, {"csv", DEFAULT}, {"handCode", "99999"}, {"planId", "5"}});
        t->commentListData.insert("7", page);
        d->display("7", 1, "unit1");
        d->displayPlanPlay("5");
    }
    bool hidden() const { return p->board()->selection_mc->x() >= ZavoniConst::STAGE_WIDTH; }
    bool backs() const { return p->btn_play_back_mc->flag(); }
    bool nexts() const { return p->btn_play_next_mc->flag(); }
};
} // namespace

class TestPlanPlay : public QObject {
    Q_OBJECT
private slots:
    // Steps forward and back: the position and marker of each entry, the controls at the ends.
    void stepping_data() {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("steps"); // n next, b back
        QTest::addColumn<int>("progress");
        QTest::newRow("one position") << 0 << "" << 1;
        QTest::newRow("one position, next") << 0 << "n" << 1;
        QTest::newRow("opened") << 3 << "" << 1;
        QTest::newRow("to the end") << 3 << "n n n" << 4;
        QTest::newRow("past the end") << 3 << "n n n n" << 4;
        QTest::newRow("there and back") << 3 << "n n n b b b" << 1;
        QTest::newRow("back at the start") << 3 << "b" << 1;
        QTest::newRow("middle") << 3 << "n n b" << 2;
        // A row of the move list (row 0 the first position) goes where the controls would.
        QTest::newRow("list: a move") << 3 << "j2" << 3;
        QTest::newRow("list: the first position") << 3 << "n n j0" << 1;
        QTest::newRow("list: past the end") << 3 << "j1 j4" << 2;
    }
    void stepping() {
        QFETCH(int, moves);
        QFETCH(QString, steps);
        QFETCH(int, progress);
        Playback f(plan(moves));
        QVERIFY(f.p->displayFlg);
        for (const QString &s : steps.split(u' ', Qt::SkipEmptyParts)) {
            if (s[0] == u'j')
                f.p->moveList()->choose(s.mid(1).toInt());
            else
                (s == u"n" ? f.p->btn_play_next_mc : f.p->btn_play_back_mc)->press();
        }
        QCOMPARE(f.p->progress, progress);
        QCOMPARE(f.p->moveList()->moves().size(), moves + 1);
        QCOMPARE(f.p->moveList()->current(), progress - 1);
        QCOMPARE(f.p->maxProgress, moves + 1);
        QCOMPARE(f.p->board()->csv(), drawn(after(MOVES.mid(0, progress - 1).join(u'_'))));
        QCOMPARE(f.hidden(), progress == 1);
        if (progress > 1)
            QCOMPARE(f.p->board()->selection_mc->pos(), markedAt<SelectionRegistMc>(MOVES[progress - 2]));
        QCOMPARE(f.backs(), progress > 1);
        QCOMPARE(f.nexts(), progress < moves + 1);
    }

    // An entry without a position leaves the board as it was; the controls follow the entry.
    void entryWithoutPosition() {
        Record r = plan(3);
        r.insert("csv3", QString());
        Playback f(r);
        f.p->playNext();
        f.p->playNext();
        QCOMPARE(f.p->progress, 3);
        QCOMPARE(f.p->board()->csv(), drawn(after("77760")));
        QVERIFY(f.backs() && f.nexts());
        f.p->playNext();
        QCOMPARE(f.p->board()->csv(), drawn(after(MOVES.mid(0, 3).join(u'_'))));
    }

    // The count the server sends sizes nothing beyond what a plan can hold.
    void countFromTheServerIsBounded_data() {
        QTest::addColumn<QString>("maxProgress");
        QTest::addColumn<int>("bounded");
        QTest::newRow("huge") << "2000000000" << ZavoniConst::PLAN_MAX_PROGRESS + 1;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("not a number") << "x" << 1;
    }
    void countFromTheServerIsBounded() {
        QFETCH(QString, maxProgress);
        QFETCH(int, bounded);
        Playback f(plan(3, maxProgress));
        QCOMPARE(f.p->maxProgress, bounded);
        for (int i = 0; i < 40; ++i)
            f.p->playNext();
        QCOMPARE(f.p->progress, bounded);
        // Entries past those sent leave the last position drawn.
        QCOMPARE(f.p->board()->csv(), drawn(bounded == 1 ? DEFAULT : after(MOVES.mid(0, 3).join(u'_'))));
    }

    // Every opening starts at entry 1; its back control closes only the playback.
    void reopeningStartsAtTheFirstEntry() {
        Playback f(plan(3));
        f.p->playNext();
        f.p->playNext();
        QVERIFY(f.p->btn_back_mini_mc->press());
        QVERIFY(!f.p->displayFlg);
        QVERIFY(f.d->displayFlg);
        f.d->displayPlanPlay("5");
        QCOMPARE(f.p->progress, 1);
        QVERIFY(f.hidden());
        QCOMPARE(f.p->board()->csv(), drawn(DEFAULT));
    }
};

QTEST_MAIN(TestPlanPlay)
#include "test_plan_play.moc"
