// The plan composer: moves for both sides from the game's position and side to move, one
// move back (also while the promotion prompt waits), the fifteen-move limit that posts at
// once, what the write control sends, the pop-up for plans, and a fresh plan at each opening.
#include "CommentTestSupport.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "comment/CommentPopMc.h"
#include "comment/PlanFieldMc.h"
#include "core/Btn.h"

#include <QtTest>

using namespace commenttest;

namespace {
// Sente's and gote's pawns step forward in turn: fifteen legal moves from the start.
const QString FIFTEEN_TAPS = QStringLiteral("k1 s96 k5 s94 k2 s86 k6 s84 k3 s76 k7 s74 k4 s66 k8 s64 "
                                            "k12 s56 k9 s54 k13 s46 k10 s44 k14 s36 k11 s34 k15 s26");
const QString FIFTEEN = QStringLiteral("97960_93940_87860_83840_77760_73740_67660_63640_"
                                       "57560_53540_47460_43440_37360_33340_27260_");
// 7六歩 3四歩, then sente's bishop takes gote's on 2二 (the prompt asks about promotion).
const QString BISHOP_TRADE_TAPS = QStringLiteral("k3 s76 k11 s34 k38 s22");

struct Composer {
    TestApp t{SEEN};
    PlanFieldMc *plan;
    explicit Composer(int turnCode = 1, const QString &csv = DEFAULT, const QString &handCode = "99999")
        : plan(t->plan_field_mc) {
        t->gameDetailData.insert("7", {{"csv", csv}, {"turnCode", QString::number(turnCode)}, {"handCode", handCode}});
        t->openPlanComposer("7", handCode);
    }
    // kN piece N, sFR the sign of square F R, n / f promote / do not.
    void tap(const QString &taps) {
        MoveInput *in = plan->input();
        for (const QString &s : taps.split(u' ', Qt::SkipEmptyParts)) {
            const QString arg = s.mid(1);
            if (s[0] == u'k')
                plan->board()->koma(arg.toInt())->tap(0, 0);
            else if (s[0] == u's')
                in->sign(arg[0].digitValue(), arg[1].digitValue())->tap(0, 0);
            else if (s[0] == u'n')
                in->nari_alert_mc->btn_nari_mc->press();
            else
                in->nari_alert_mc->btn_funari_mc->press();
        }
    }
    QString moves() const {
        QString out;
        for (int k = 1; k <= plan->progress; ++k)
            out += t->planPlayRegist.rows.value(k).value("handCode") + u'_';
        return out;
    }
    QList<Record> decides() const { return posts(t, "plans/planDecide/"); }
};
} // namespace

class TestPlanField : public QObject {
    Q_OBJECT
private slots:
    // The game's side to move moves first; each move is kept with the position after it.
    void movesAlternateFromTheGamesSide_data() {
        QTest::addColumn<int>("turnCode");
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("teban");
        QTest::newRow("sente to move") << 1 << "k3 s76 k11 s34"
                                       << "77760_33340_" << int(PlanFieldMc::Sente);
        QTest::newRow("gote to move") << 2 << "k11 s34"
                                      << "33340_" << int(PlanFieldMc::Sente);
        QTest::newRow("gote to move: sente's piece refused") << 2 << "k3 s76"
                                                             << "" << int(PlanFieldMc::Gote);
        QTest::newRow("a capture promoted") << 1 << BISHOP_TRADE_TAPS + " n"
                                            << "77760_33340_88221_" << int(PlanFieldMc::Gote);
    }
    void movesAlternateFromTheGamesSide() {
        QFETCH(int, turnCode);
        QFETCH(QString, taps);
        QFETCH(QString, moves);
        QFETCH(int, teban);
        Composer c(turnCode);
        QCOMPARE(c.plan->teban_mc->state(), turnCode == 2 ? int(PlanFieldMc::Gote) : int(PlanFieldMc::Sente));
        c.tap(taps);
        QCOMPARE(c.moves(), moves);
        QCOMPARE(c.plan->teban_mc->state(), teban);
        const QStringList codes = moves.split(u'_', Qt::SkipEmptyParts);
        for (int k = 1; k <= codes.size(); ++k)
            QCOMPARE(c.t->planPlayRegist.rows.value(k).value("csv"),
                     after(codes.mid(0, k).join(u'_'), DEFAULT, turnCode));
        QCOMPARE(c.plan->csv, after(moves, DEFAULT, turnCode));
        QCOMPARE(c.plan->board()->csv(), drawn(after(moves, DEFAULT, turnCode)));
        QVERIFY(c.decides().isEmpty());
    }

    // One move back: the board, the hands and the marker as after the move before; the
    // next move takes its number. At the promotion prompt it drops the pending move.
    void oneMoveBack_data() {
        QTest::addColumn<QString>("taps");
        QTest::addColumn<int>("backs");
        QTest::addColumn<QString>("kept");   // the moves left
        QTest::addColumn<QString>("marked"); // the move the marker shows
        QTest::addColumn<QString>("next");   // taps of a further move, and the moves after it
        QTest::addColumn<QString>("then");
        QTest::newRow("three and one back") << BISHOP_TRADE_TAPS + " f" << 1 << "77760_33340_"
                                            << "33340"
                                            << "k38 s22 n"
                                            << "77760_33340_88221_";
        QTest::newRow("back to the start") << "k3 s76" << 1 << ""
                                           << "56540"
                                           << "k15 s26"
                                           << "27260_";
        QTest::newRow("nothing entered") << "" << 1 << ""
                                         << "56540"
                                         << ""
                                         << "";
        QTest::newRow("a piece selected") << "k3 s76 k11" << 1 << ""
                                          << "56540"
                                          << "k3 s76"
                                          << "77760_";
        QTest::newRow("at the promotion prompt") << BISHOP_TRADE_TAPS << 1 << "77760_33340_"
                                                 << "33340"
                                                 << "k38 s22 f"
                                                 << "77760_33340_88220_";
        QTest::newRow("prompt, then back once more") << BISHOP_TRADE_TAPS << 2 << "77760_"
                                                     << "77760"
                                                     << "k11 s34"
                                                     << "77760_33340_";
    }
    void oneMoveBack() {
        QFETCH(QString, taps);
        QFETCH(int, backs);
        QFETCH(QString, kept);
        QFETCH(QString, marked);
        QFETCH(QString, next);
        QFETCH(QString, then);
        // The game's last move was 5五 to 5四 of a position that shows it only as a marker.
        Composer c(1, DEFAULT, "56540");
        c.tap(taps);
        for (int i = 0; i < backs; ++i)
            QVERIFY(c.plan->btn_play_back_mc->press());
        PlanFieldMc *p = c.plan;
        QCOMPARE(c.moves(), kept);
        QCOMPARE(p->progress, int(kept.count(u'_')));
        QCOMPARE(c.t->planPlayRegist.rows.size(), p->progress);
        QCOMPARE(p->board()->csv(), drawn(after(kept)));
        QCOMPARE(p->board()->sentePos[7], 0); // no bishop in hand any more
        QCOMPARE(p->board()->selection_mc->pos(), markedAt<SelectionRegistMc>(marked));
        QVERIFY(!p->input()->nari_alert_mc->isDisplayed());
        QVERIFY(!p->input()->selectionFlg);
        for (int f = 1; f <= 9; ++f)
            for (int r = 1; r <= 9; ++r)
                QCOMPARE(p->input()->sign(f, r)->state(), int(MovableSignMc::LOOK_NONE));
        QCOMPARE(p->teban_mc->state(), kept.count(u'_') % 2 == 0 ? int(PlanFieldMc::Sente) : int(PlanFieldMc::Gote));
        c.tap(next);
        QCOMPARE(c.moves(), then);
    }

    // The fifteenth move posts the plan at once; no piece answers then; one back makes room
    // and a fifteenth move again posts again.
    void fifteenMovesPostAtOnce() {
        Composer c;
        c.tap(FIFTEEN_TAPS);
        QCOMPARE(c.plan->progress, ZavoniConst::PLAN_MAX_PROGRESS);
        QCOMPARE(c.decides().size(), 1);
        QCOMPARE(c.decides()[0].value("answer_csv"), FIFTEEN);
        c.tap("k16");
        QVERIFY(!c.plan->input()->selectionFlg);
        QCOMPARE(c.plan->progress, 15);
        QVERIFY(c.plan->btn_play_back_mc->press());
        QCOMPARE(c.plan->progress, 14);
        c.tap("k16 s16");
        QCOMPARE(c.plan->progress, 15);
        QCOMPARE(c.decides().size(), 2);
        QCOMPARE(c.decides()[1].value("answer_csv"), FIFTEEN.left(14 * 6) + "17160_");
    }

    // What the write control sends: the first position, its side to move and the moves,
    // each followed by "_"; nothing while the promotion prompt waits.
    void writeSendsThePlan_data() {
        QTest::addColumn<int>("turnCode");
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("answerCsv"); // "-": nothing is sent
        QTest::newRow("no move") << 1 << ""
                                 << "";
        QTest::newRow("one move") << 1 << "k3 s76"
                                  << "77760_";
        QTest::newRow("gote first, two moves") << 2 << "k11 s34 k3 s76"
                                               << "33340_77760_";
        QTest::newRow("at the promotion prompt") << 1 << BISHOP_TRADE_TAPS << "-";
    }
    void writeSendsThePlan() {
        QFETCH(int, turnCode);
        QFETCH(QString, taps);
        QFETCH(QString, answerCsv);
        const QString first = after("27260");
        Composer c(turnCode, first);
        c.tap(taps);
        QVERIFY(c.plan->btn_write_mc->press());
        if (answerCsv == u"-") {
            QVERIFY(c.decides().isEmpty());
            return;
        }
        QCOMPARE(c.decides().size(), 1);
        const Record sent = c.decides()[0];
        QCOMPARE(sent.value("first_csv"), first);
        QCOMPARE(sent.value("plan_turn_code"), QString::number(turnCode));
        QCOMPARE(sent.value("answer_csv"), answerCsv);
    }

    // The server's answer opens the pop-up for plans over the board, which then takes no
    // taps; the pop-up's back leaves the plan to be changed; while closed nothing opens.
    void planDecideOpensThePopUp() {
        Composer c;
        c.tap("k3 s76 k11");
        c.plan->tellPlanDecide(QStringLiteral("▲7六歩△3四歩"), "77760_");
        CommentPopForPlanMc *pop = c.plan->comment_pop_mc;
        QVERIFY(pop->displayFlg);
        QVERIFY(!c.plan->input()->selectionFlg);
        c.tap("k11 s34");
        QCOMPARE(c.moves(), QStringLiteral("77760_"));
        QVERIFY(c.plan->btn_write_mc->press());
        QVERIFY(c.decides().isEmpty());
        pop->unDisplay();
        c.tap("k11 s34");
        QCOMPARE(c.moves(), QStringLiteral("77760_33340_"));

        c.plan->miniBack();
        c.plan->tellPlanDecide(QStringLiteral("▲7六歩"), "77760_");
        QVERIFY(!pop->displayFlg);
    }

    // Closing loses the plan: the next opening starts empty on the game's position.
    void reopeningStartsEmpty() {
        Composer c(1, DEFAULT, "56540");
        c.tap(BISHOP_TRADE_TAPS + " n");
        QVERIFY(c.plan->btn_back_mini_mc->press());
        QVERIFY(!c.plan->displayFlg);
        c.t->gameDetailData["7"].insert("csv", after("77760"));
        c.t->gameDetailData["7"].insert("turnCode", "2");
        c.t->openPlanComposer("7", "77760");
        QCOMPARE(c.plan->progress, 0);
        QVERIFY(c.t->planPlayRegist.rows.isEmpty());
        QCOMPARE(c.plan->board()->csv(), drawn(after("77760")));
        QCOMPARE(c.plan->board()->sentePos[7], 0);
        QCOMPARE(c.plan->board()->selection_mc->pos(), markedAt<SelectionRegistMc>("77760"));
        QCOMPARE(c.plan->teban_mc->state(), int(PlanFieldMc::Gote));
        c.tap("k11 s34");
        QCOMPARE(c.moves(), QStringLiteral("33340_"));
    }

    // The move list shows the plan as entered; a row before the last takes the later moves
    // back as the take-back control does, and none while the promotion is asked.
    void aRowOfTheListTakesTheLaterMovesBack() {
        Composer c(1, DEFAULT, "56540");
        c.tap(BISHOP_TRADE_TAPS + " n");
        MoveList *list = c.plan->moveList();
        QCOMPARE(list->moves(), QStringList({"開始局面", "▲７六歩", "△３四歩", "▲２二角成"}));
        QCOMPARE(list->current(), 3);
        list->choose(1);
        QCOMPARE(c.moves(), QStringLiteral("77760_"));
        QCOMPARE(c.plan->progress, 1);
        QCOMPARE(c.plan->board()->csv(), drawn(after("77760")));
        QCOMPARE(list->moves(), QStringList({"開始局面", "▲７六歩"}));
        QCOMPARE(list->current(), 1);
        QCOMPARE(c.plan->teban_mc->state(), int(PlanFieldMc::Gote));
        c.tap("k11 s34 k38 s22"); // the prompt is up
        list->choose(0);
        QVERIFY(c.plan->input()->nari_alert_mc->isDisplayed());
        QCOMPARE(c.moves(), QStringLiteral("77760_33340_"));
    }
};

QTEST_MAIN(TestPlanField)
#include "test_plan_field.moc"
