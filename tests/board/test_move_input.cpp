// The move-input controller: tap sequences on a board that takes moves.
#include "BoardFixture.h"
#include "board/BoardLayout.h"

#include <QRegularExpression>
#include <QTest>

using namespace board_test;

namespace {
// Runs taps written as: kN piece N, sFR the sign of square F R, bFR the board picture at the
// middle of square F R, p<x>,<y> the board picture at its own coordinates, m the marker,
// n / f the promote / do-not-promote buttons.
void tapAll(InputScreen &s, const QString &taps, bool vote) {
    // The vote field and the record entry use different pictures, so a tap on the picture has to
    // be built with the constants of the one that is open.
    const double mx = vote ? BoardLayout::MX_VOTE : BoardLayout::MX_PLAY;
    const double my = vote ? BoardLayout::MY_VOTE : BoardLayout::MY_PLAY;
    const double mdx = vote ? BoardLayout::MDX_VOTE : BoardLayout::MDX_PLAY;
    const double mdy = vote ? BoardLayout::MDY_VOTE : BoardLayout::MDY_PLAY;
    // An empty string gives no taps, and a p tap must hold its two numbers without a space, since
    // spaces separate taps.
    for (const QString &t : taps.split(u' ', Qt::SkipEmptyParts)) {
        const QString arg = t.mid(1);
        switch (t[0].unicode()) {
        case 'k':
            s.km(arg.toInt())->tap(0, 0);
            break;
        case 's':
            s.input->sign(arg[0].digitValue(), arg[1].digitValue())->tap(0, 0);
            break;
        case 'b':
            // mx is the left edge of file 1 and my the top of rank 1. Files run leftward, so the
            // middle of file F is mx - (F - 1.5) * mdx: for b76 that is 5.5 widths to the left of
            // mx and 5.5 heights below my.
            s.board->shogiban_mc->tap(mx - (arg[0].digitValue() - 1.5) * mdx, my + (arg[1].digitValue() - 0.5) * mdy);
            break;
        case 'p':
            s.board->shogiban_mc->tap(arg.section(u',', 0, 0).toDouble(), arg.section(u',', 1, 1).toDouble());
            break;
        case 'm':
            s.board->selection_mc->tap(0, 0);
            break;
        case 'n':
            s.input->nari_alert_mc->btn_nari_mc->press();
            break;
        case 'f':
            s.input->nari_alert_mc->btn_funari_mc->press();
            break;
        default:
            // QFAIL returns from this helper alone; the calling test goes on to its own checks.
            QFAIL(qPrintable(QStringLiteral("unknown tap ") + t));
        }
    }
}

// Checks written as name=value: a screen text (smTxt1=), a piece's state (27=5302) or a
// sign's look (ms76=2).
void checkAll(const InputScreen &s, const QString &checks) {
    for (const QString &c : checks.split(u' ', Qt::SkipEmptyParts)) {
        // A check with nothing after the equals sign, such as smTxt1=, expects an empty text. The
        // prefix ms (a sign) is distinct from sm (one of sente's hand texts), so the first two
        // letters decide.
        const QString name = c.section(u'=', 0, 0), value = c.section(u'=', 1);
        QString got;
        if (name.startsWith(u"ms"))
            got = QString::number(s.input->sign(name[2].digitValue(), name[3].digitValue())->state());
        else if (name[0].isDigit())
            got = s.km(name.toInt())->xybn;
        else
            got = s.screen.text(name);
        QVERIFY2(got == value, qPrintable(QStringLiteral("%1: got \"%2\"").arg(c, got)));
    }
}
} // namespace

// Drives the move-input controller through whole tap sequences and checks what it selects, which
// move it reports and what it leaves on the board. InputScreen::open() loads a position with the
// side to move (1 sente, 2 gote), tapAll() performs the taps, and finished moves collect in
// decided as origin, destination and promotion digit. The controller goes from nothing selected to
// a selected piece, then to a move that locks input, with a promotion prompt in between when there
// is a choice. The later tests follow the marker, the signs on the squares, the prompt and the
// reset between moves.
class TestMoveInput : public QObject {
    Q_OBJECT
private slots:
    void taps_data() {
        QTest::addColumn<bool>("vote");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("taps");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("decided");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QString>("checks");
        const QString D = DEFAULT;
        // selected is the piece number left in the controller at the end, 0 for none. An empty
        // decided means that no move was reported, which is also the case while the prompt waits.
        const auto row = [](const char *name, bool vote, const QString &csv, int turn, const char *taps, int selected,
                            const char *decided, bool prompt = false, const char *checks = "") {
            QTest::newRow(name) << vote << csv << turn << taps << selected << decided << prompt << checks;
        };
        // Selecting and deselecting
        row("nothing selected: empty square", true, D, 1, "s55 b55", 0, "");
        row("nothing selected: opponent's piece", true, D, 1, "k7", 0, "");
        row("nothing selected: a square of an own piece", true, D, 1, "s77 b77", 0, "");
        // Look 2 marks a square the piece can go to, 3 one it cannot, and 1 is no sign. 7五 is too
        // far for the pawn; 8七 holds a pawn of its own side.
        row("select", true, D, 1, "k3", 3, "", false, "ms76=2 ms75=3 ms87=3");
        row("tap the selected piece again", true, D, 1, "k3 k3", 0, "", false, "ms76=1");
        row("tap the selected piece's sign", true, D, 1, "k3 s77", 0, "");
        row("switch to another own piece", true, D, 1, "k3 k4", 4, "", false, "ms66=2 ms76=3");
        row("an own square tapped keeps the selection", true, D, 1, "k3 s87", 3, "");
        row("unreachable square keeps the selection", true, D, 1, "k3 s75 b74", 3, "", false, "ms76=2");
        row("opponent's piece out of reach", true, D, 1, "k3 k7", 3, "");
        // Turn 2 is gote's, and piece 3 is sente's pawn on 7七, so the tap selects nothing.
        row("gote's piece is not sente's to select", true, D, 2, "k3", 0, "");
        row("the marker deselects on the vote field", true, D, 1, "k3 m", 0, "");
        row("the record entry's marker takes no taps", false, D, 1, "k3 m", 3, "");
        // Moves
        row("pawn by its sign", true, D, 1, "k3 s76", 3, "77760", false, "3=7601 ms76=1");
        row("pawn by the picture, vote mapping", true, D, 1, "k3 b76", 3, "77760");
        row("pawn by the picture, play mapping", false, D, 1, "k3 b76", 3, "77760");
        row("gote pawn", true, D, 2, "k7 s74", 7, "73740");
        row("off the board keeps the selection", true, D, 1, "k3 p600,300", 3, "");
        // The taps after the first move would select pawn 4, move it and deselect by the marker if
        // input were still on.
        row("input is off after the move", true, D, 1, "k3 s76 k4 s66 m", 3, "77760");
        // The captured tokin 5412 becomes 0101: sente's, in hand and plain again. Rank 4 is
        // outside sente's promotion zone, so the silver's move is decided without a prompt.
        row("capture of a promoted piece", true, with(D, {{27, "5501"}, {5, "5412"}}), 1, "k27 k5", 27, "55540", false,
            "27=5401 5=0101 smTxt1=1");
        // Piece 11 is put on 3四 so that 3三 and 4四 are empty and the bishop's diagonal from 2二 to
        // 5五 is open.
        row("gote captures into gote's hand", false, with(D, {{38, "5501"}, {11, "3411"}}), 2, "k37 k38", 37, "22550",
            false, "38=0711 gmxTxt7=1");
        // Drops
        row("drop the last pawn", true, with(D, {{5, "0101"}}), 1, "k5 s55", 5, "01550", false, "5=5501 smTxt1=");
        // The tapped view moves: pieces of one kind in one hand differ only by number.
        row("drop one of two pawns", true, with(D, {{5, "0101"}, {6, "0101"}}), 1, "k6 s55", 6, "01550", false,
            "6=5501 5=0101 smTxt1=1");
        // Both pawns stand on one spot in the hand, so a tap meant for the selected one can reach
        // the other; it counts as tapping the selected piece again.
        row("deselect a piece in hand by another of its kind", true, with(D, {{5, "0101"}, {6, "0101"}}), 1, "k5 k6", 0,
            "");
        row("switch from hand to the board", true, with(D, {{5, "0101"}}), 1, "k5 k3", 3, "");
        row("switch from the board to hand", true, with(D, {{5, "0101"}}), 1, "k3 k5", 5, "");
        row("drop on an own piece refused", true, with(D, {{5, "0101"}}), 1, "k5 s97", 5, "");
        row("drop on gote's piece refused", true, with(D, {{5, "0101"}}), 1, "k5 k7 s73", 5, "");
        // The refused square also shows it: 4一 has the sign for unreachable, while 4二 next to it
        // is open.
        row("pawn drop on rank 1 refused", true, sparse({{1, "0101"}}), 1, "k1 s41", 1, "", false, "ms41=3 ms42=2");
        row("pawn drop on rank 2", true, sparse({{1, "0101"}}), 1, "k1 s42", 1, "01420");
        row("pawn drop beside an own pawn on the file", true, sparse({{1, "0101"}, {2, "4701"}}), 1, "k1 s44", 1,
            "01440");
        row("knight drop on rank 2 refused", true, sparse({{25, "0301"}}), 1, "k25 s42", 25, "", false, "ms42=3");
        row("knight drop on rank 3", true, sparse({{25, "0301"}}), 1, "k25 s43", 25, "03430");
        row("gote knight drop on rank 8 refused", true, sparse({{23, "0311"}}), 2, "k23 s48", 23, "");
        row("gote pawn drop on rank 9 refused", true, sparse({{5, "0111"}}), 2, "k5 s49", 5, "");
        row("gote lance drop on rank 8", true, sparse({{20, "0211"}}), 2, "k20 s48", 20, "02480");
        row("dropped king", true, sparse({{40, "0801"}, {39, "0811"}}), 1, "k40 s55", 40, "08550");
        // Promotion
        row("prompt", true, sparse({{27, "5401"}}), 1, "k27 s53", 27, "", true, "27=5301");
        row("the prompt's buttons do nothing while it is hidden", true, sparse({{27, "5401"}}), 1, "k27 n f", 27, "");
        row("taps ignored while the prompt shows", true, sparse({{27, "5401"}, {1, "0101"}}), 1,
            "k27 s53 k27 k1 s44 b44 m", 27, "", true, "27=5301");
        // The button sets both the last digit of the move and the last character of the piece:
        // 54531 and 5302.
        row("promote", true, sparse({{27, "5401"}}), 1, "k27 s53 n", 27, "54531", false, "27=5302");
        row("do not promote", true, sparse({{27, "5401"}}), 1, "k27 s53 f", 27, "54530", false, "27=5301");
        // Leaving the zone counts as well as entering it: from 5三 back to 4四.
        row("origin in the zone asks", true, sparse({{27, "5301"}}), 1, "k27 s44", 27, "", true);
        row("gote asks on rank 7", true, sparse({{28, "5611"}}), 2, "k28 s67 n", 28, "56671", false, "28=6712");
        row("no zone, no prompt", true, sparse({{27, "5601"}}), 1, "k27 s55", 27, "56550");
        row("gold is never asked", true, sparse({{31, "5401"}}), 1, "k31 s53", 31, "54530");
        row("king is never asked", true, sparse({{40, "5401"}}), 1, "k40 s53", 40, "54530");
        // The digit tells whether this move promotes. The tokin was promoted before, so it is 0
        // although the piece still reads 5302.
        row("promoted piece is never asked", true, sparse({{1, "5402"}}), 1, "k1 s53", 1, "54530", false, "1=5302");
        row("dropped piece is never asked", true, sparse({{27, "0401"}}), 1, "k27 s53", 27, "04530");
        // A plain pawn could not move on from rank 1, so there is no choice to offer and the move
        // is reported at once with digit 1. The same goes for a knight on rank 2, while on rank 3
        // it can still move and the player is asked.
        row("pawn to the last rank promotes unasked", true, sparse({{1, "4201"}}), 1, "k1 s41", 1, "42411", false,
            "1=4102 smTxt1= smTxt5=");
        row("forced promotion with a capture", true, sparse({{1, "4201"}, {31, "4111"}}), 1, "k1 k31", 1, "42411",
            false, "1=4102 31=0501 smTxt5=1");
        row("knight to rank 2 promotes unasked", true, sparse({{25, "4401"}}), 1, "k25 s52", 25, "44521", false,
            "25=5202");
        row("knight to rank 3 asks", true, sparse({{25, "4501"}}), 1, "k25 s53", 25, "", true);
        row("gote lance to rank 9 promotes unasked", true, sparse({{20, "1511"}}), 2, "k20 s19", 20, "15191");
    }
    void taps() {
        QFETCH(bool, vote);
        QFETCH(QString, csv);
        QFETCH(int, turn);
        QFETCH(QString, taps);
        QFETCH(int, selected);
        QFETCH(QString, decided);
        QFETCH(bool, prompt);
        QFETCH(QString, checks);
        InputScreen s(vote);
        s.open(csv, turn);
        tapAll(s, taps, vote);
        QCOMPARE(s.input->selectionKomaNumber, selected);
        // The flag and the piece number have to agree, whatever the taps were.
        QCOMPARE(s.input->selectionFlg, selected != 0);
        // Joining the list also catches a move reported twice, which would read as two moves.
        QCOMPARE(s.decided.join(u' '), decided);
        QCOMPARE(s.input->nari_alert_mc->isDisplayed(), prompt);
        checkAll(s, checks);
        // A made move locks input and the marker, and leaves no sign.
        if (!decided.isEmpty() || prompt) {
            QVERIFY(!s.input->selectionableFlg);
            QVERIFY(s.board->selection_mc->lockFlg);
            for (int f = 1; f <= 9; ++f)
                for (int r = 1; r <= 9; ++r)
                    QCOMPARE(s.input->sign(f, r)->state(), MovableSignMc::LOOK_NONE);
        }
    }

    // The marker shows the selected piece, and then the destination of the move made.
    void markerFollowsSelectionAndMove() {
        InputScreen s(true);
        s.open(with(DEFAULT, {{5, "0101"}}), 1);
        SelectionMarkerMc *m = s.board->selection_mc;
        tapAll(s, QStringLiteral("k3"), true);
        QCOMPARE(m->pos(), QPointF(400 - 6 * 46.5, 221 + 6 * 46.5));
        tapAll(s, QStringLiteral("k5"), true);
        QCOMPARE(m->pos(), QPointF(400, 650)); // the pawn slot of sente's hand
        tapAll(s, QStringLiteral("k5"), true);
        // 500 is where the vote field's marker is parked by unPlace().
        QCOMPARE(m->x(), 500.0); // deselected: off the board
        tapAll(s, QStringLiteral("k5 s55"), true);
        QCOMPARE(m->pos(), QPointF(400 - 4 * 46.5, 221 + 4 * 46.5));
    }

    void signsOfABoardPiece() {
        InputScreen s(true);
        s.open(DEFAULT, 1);
        // The look is planted by hand so the two cases can be told apart. The knight's selection
        // treats 7七 as a target and overwrites it with unreachable; the pawn's selection skips 7七,
        // its own square, so the knight's sign is still there.
        s.input->sign(7, 7)->gotoState(MovableSignMc::LOOK_MOVABLE); // the own square keeps its look
        tapAll(s, QStringLiteral("k25"), true);                      // knight: both squares hold own pawns
        int movable = 0;
        for (int f = 1; f <= 9; ++f)
            for (int r = 1; r <= 9; ++r)
                movable += s.input->sign(f, r)->state() == MovableSignMc::LOOK_MOVABLE;
        QCOMPARE(movable, 0);
        QCOMPARE(s.input->sign(8, 9)->state(), MovableSignMc::LOOK_NONE); // the knight's own square
        QCOMPARE(s.input->sign(7, 7)->state(), MovableSignMc::LOOK_UNMOVABLE);
        tapAll(s, QStringLiteral("k3"), true);
        QCOMPARE(s.input->sign(7, 7)->state(), MovableSignMc::LOOK_UNMOVABLE); // left as the knight set it
        QCOMPARE(s.input->sign(7, 6)->state(), MovableSignMc::LOOK_MOVABLE);
    }

    void signsOfAPieceInHand_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("xybn");
        QTest::addColumn<int>("turn");
        QTest::addColumn<int>("movable");
        // 81 squares, less the two kings' and the dead ranks
        QTest::newRow("sente pawn") << 1 << "0101" << 1 << 81 - 2 - 8;
        // The knight is barred from two ranks, 18 squares, one of which is the king's on 5一 and
        // already taken off: 81 - 2 - 17 = 62. For gote the dead ranks are at the other end, with
        // the other king on one of them, so the counts are the same.
        QTest::newRow("sente knight") << 25 << "0301" << 1 << 81 - 2 - 17;
        QTest::newRow("sente silver") << 27 << "0401" << 1 << 81 - 2;
        QTest::newRow("gote lance") << 20 << "0211" << 2 << 81 - 2 - 8;
        QTest::newRow("gote knight") << 23 << "0311" << 2 << 81 - 2 - 17;
    }
    void signsOfAPieceInHand() {
        QFETCH(int, number);
        QFETCH(QString, xybn);
        QFETCH(int, turn);
        QFETCH(int, movable);
        InputScreen s(false);
        s.open(sparse({{number, qPrintable(xybn)}}), turn);
        s.km(number)->tap(0, 0);
        QCOMPARE(s.input->selectionKomaNumber, number);
        int count = 0;
        for (int f = 1; f <= 9; ++f)
            for (int r = 1; r <= 9; ++r)
                count += s.input->sign(f, r)->state() == MovableSignMc::LOOK_MOVABLE;
        QCOMPARE(count, movable);
        QCOMPARE(s.input->sign(5, 1)->state(), MovableSignMc::LOOK_UNMOVABLE);
        QCOMPARE(s.input->sign(5, 9)->state(), MovableSignMc::LOOK_UNMOVABLE);
    }

    // The promotion prompt stands over the half of the board away from the target.
    void promptPlacements() {
        InputScreen s(true);
        s.open(sparse({{27, "5401"}, {28, "5611"}}), 1);
        tapAll(s, QStringLiteral("k27 s53"), true);
        NariAlertMc *alert = s.input->nari_alert_mc;
        // y grows downward. A target on rank 3 puts the prompt below the piece in state 2; a
        // target on rank 7 puts it above in state 1, so the piece in question stays visible.
        QCOMPARE(alert->state(), 2);
        const qreal lowY = alert->y();
        QVERIFY(lowY > s.km(27)->y());
        s.open(sparse({{27, "5401"}, {28, "5611"}}), 2);
        tapAll(s, QStringLiteral("k28 s67"), true);
        QVERIFY(alert->isDisplayed());
        QCOMPARE(alert->state(), 1);
        QVERIFY(alert->y() < s.km(28)->y());
    }

    // What a continuation does for the next move: the other side selects, and a promotion
    // chosen before does not mark the next move.
    void nextMoveAfterTheContinuation() {
        InputScreen s(true);
        s.open(sparse({{27, "5401"}, {28, "5611"}}), 1);
        tapAll(s, QStringLiteral("k27 s53 n"), true);
        QVERIFY(s.input->naruFlg);
        // The side to move is set from outside, and restartInput() then clears the selection and
        // the promotion choice but leaves the marker on the last destination, 5三.
        s.input->userTurnCode = 2;
        s.input->restartInput();
        QVERIFY(!s.input->selectionFlg);
        QVERIFY(!s.input->naruFlg);
        QCOMPARE(s.board->selection_mc->pos(), QPointF(400 - 4 * 46.5, 221 + 2 * 46.5)); // still on 5三
        tapAll(s, QStringLiteral("k28 s45"), true);
        // The second move stays outside gote's zone, ranks 7 to 9, and must end in 0. A promotion
        // choice carried over from the first move would make it 56451.
        QCOMPARE(s.decided, (QStringList{QStringLiteral("54531"), QStringLiteral("56450")}));
    }

    void openingClearsEverything() {
        InputScreen s(true);
        s.open(sparse({{27, "5401"}}), 1);
        tapAll(s, QStringLiteral("k27 s53"), true);
        // The first sequence stops with the prompt open and input locked. Opening has to undo
        // both, and the selection too, or the repeated taps at the end would be ignored.
        s.open(sparse({{27, "5401"}}), 1);
        QVERIFY(s.input->selectionableFlg);
        QVERIFY(!s.input->selectionFlg);
        QCOMPARE(s.input->selectionXybn, QString());
        QCOMPARE(s.input->selectionKomaMc, nullptr);
        QVERIFY(!s.input->nari_alert_mc->isDisplayed());
        QVERIFY(!s.input->naruFlg);
        tapAll(s, QStringLiteral("k27 s53 f"), true);
        QCOMPARE(s.decided.last(), QStringLiteral("54530"));
    }

    void extraGuard() {
        InputScreen s(true);
        s.open(DEFAULT, 1);
        bool allowed = false;
        // The guard is asked at the time of the tap, so changing the captured variable is enough
        // to let the same tap through later.
        s.input->komaClickGuard = [&] { return allowed; };
        tapAll(s, QStringLiteral("k3"), true);
        QCOMPARE(s.input->selectionKomaNumber, 0);
        allowed = true;
        tapAll(s, QStringLiteral("k3"), true);
        QCOMPARE(s.input->selectionKomaNumber, 3);
    }

    void lookups() {
        InputScreen s(true);
        s.open(with(DEFAULT, {{5, "0101"}}), 1);
        QCOMPARE(s.input->getKomaMc(7, 7), s.km(3));
        QCOMPARE(s.input->getKomaMc(5, 5), nullptr);
        // With file 0 the rank argument is a piece kind, so 0, 1 asks for a pawn in that side's
        // hand. On the board the same call takes a real file and rank.
        QVERIFY(s.input->isMineKomaExist(1, 0, 1)); // sente holds a pawn
        QVERIFY(!s.input->isMineKomaExist(2, 0, 1));
        QVERIFY(s.input->isMineKomaExist(2, 7, 3));
        QVERIFY(s.input->isExistSenteKoma(7, 7));
        QVERIFY(!s.input->isExistSenteKoma(7, 3));
        QVERIFY(s.input->isExistGoteKoma(7, 3));
        QVERIFY(!s.input->isExistGoteKoma(0, 1)); // the pawn in hand is sente's
        QVERIFY(!s.input->isExistAnyKoma(5, 5));
        QVERIFY(s.input->isExistAnyKoma(7, 3));
        // A sign's name is ms with file and then rank, the same order the test strings use.
        QCOMPARE(s.input->sign(3, 4)->objectName(), QStringLiteral("ms34"));
        QCOMPARE(s.input->sign(3, 4)->file, 3);
        QCOMPARE(s.input->sign(3, 4)->rank, 4);
    }
};

QTEST_GUILESS_MAIN(TestMoveInput)
#include "test_move_input.moc"
