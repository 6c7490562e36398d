// The position view (pieces, hand counts, marker, board picture) and the movement rules.
#include "BoardFixture.h"
#include "board/BoardLayout.h"

#include <QTest>

using namespace board_test;
using M = ShogiBoard::Marker;
using P = ShogiBoard::Picture;

// Checks how a position string becomes a drawn board and how a single piece judges its moves. A
// position gives each piece number four characters: file, rank, side (0 sente, 1 gote) and 1 or 2
// for plain or promoted. In hand the file is 0 and the rank is the kind, so 0711 is a bishop in
// gote's hand. The tests build a Screen for a layout, a marker kind and a picture kind, call
// placeKoma() where pieces matter, and read back positions, picture numbers, hand texts or the
// marker. The movement tests ask the piece or the board directly, with no turn or selection
// involved.
class TestBoardView : public QObject {
    Q_OBJECT
private slots:
    // Files count from the right and ranks from the top, so x is the layout's file 1 less (file -
    // 1) pitches and y its rank 1 plus (rank - 1) pitches. For 7七 on layout 2 that is 422.45 -
    // 279.6 = 142.85 and 242.85 + 279.6 = 522.45. In hand, the kind takes the place of the file
    // and y is that hand's own row.
    void placesPiecesByLayout_data() {
        QTest::addColumn<int>("whichCode");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("xybn");
        QTest::addColumn<QPointF>("pos");
        QTest::newRow("vote: pawn on 7七") << 2 << 3 << "7701" << QPointF(422.45 - 6 * 46.6, 242.85 + 6 * 46.6);
        QTest::newRow("vote: lance on 1九") << 2 << 19 << "1901" << QPointF(422.45, 242.85 + 8 * 46.6);
        QTest::newRow("challenge: its own pitches") << 7 << 22 << "9111" << QPointF(444.5 - 8 * 51.35, 191.9);
        // Layout 7 has a narrower pitch down than across. Using 51.35 for both would put rank 9
        // lower by 8 * 0.1 = 0.8, far outside the tolerance.
        QTest::newRow("challenge: rank pitch") << 7 << 21 << "9901" << QPointF(444.5 - 8 * 51.35, 191.9 + 8 * 51.25);
        QTest::newRow("comment: sente's bishop in hand under file 7")
            << 3 << 37 << "0701" << QPointF(246.8 - 6 * 27, 677);
        QTest::newRow("description: gote's pawn in hand under file 1") << 5 << 5 << "0111" << QPointF(403.5, 22);
        // Code 12 is past the layouts 1 to 11 that the tap test below runs through; the piece
        // still gets a place and is shown.
        QTest::newRow("unknown code: the game detail's")
            << 12 << 3 << "7701" << QPointF(345.9 - 6 * 38, 264.9 + 6 * 38);
        // A king can be in hand too: kind 8 puts it at 437.25 - 7 * 49.473 = 90.939.
        QTest::newRow("captured king under file 8") << 4 << 39 << "0801" << QPointF(437.25 - 7 * 49.473, 605);
    }
    void placesPiecesByLayout() {
        QFETCH(int, whichCode);
        QFETCH(int, number);
        QFETCH(QString, xybn);
        QFETCH(QPointF, pos);
        Screen s(whichCode, M::Detail, P::Display);
        // with() replaces the field of one piece and keeps the others of DEFAULT, so the string
        // stays complete; placeKoma() ignores an incomplete one.
        const QString csv = with(DEFAULT, {{number, qPrintable(xybn)}});
        s.board->placeKoma(csv, whichCode);
        KomaMc *v = s.board->koma(number);
        QCOMPARE(v->xybn, xybn);
        QCOMPARE(v->whichCode, whichCode);
        QVERIFY(v->shown());
        QVERIFY(qAbs(v->x() - pos.x()) < 1e-9 && qAbs(v->y() - pos.y()) < 1e-9);
    }

    // The picture number is the kind, plus 10 when promoted, plus 20 for gote: a gote tokin is 1 +
    // 10 + 20 = 31, a gote horse 7 + 10 + 20 = 37. The kind follows from the piece number, not
    // from the position string, which is why number and field are given together.
    void pictureNumbers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("xybn");
        QTest::addColumn<int>("picture");
        QTest::newRow("sente pawn") << 1 << "7701" << 1;
        QTest::newRow("sente tokin") << 1 << "7702" << 11;
        QTest::newRow("gote tokin") << 1 << "7712" << 31;
        QTest::newRow("gote lance") << 20 << "1111" << 22;
        QTest::newRow("promoted knight") << 23 << "5502" << 13;
        QTest::newRow("promoted silver, gote") << 28 << "5512" << 34;
        QTest::newRow("gold") << 31 << "6901" << 5;
        QTest::newRow("dragon") << 35 << "5502" << 16;
        QTest::newRow("horse, gote") << 37 << "5512" << 37;
        QTest::newRow("gote king") << 39 << "5111" << 28;
        QTest::newRow("sente king") << 40 << "5901" << 8;
        QTest::newRow("bishop in gote's hand") << 38 << "0711" << 27;
    }
    void pictureNumbers() {
        QFETCH(int, number);
        QFETCH(QString, xybn);
        QFETCH(int, picture);
        Screen s(1, M::Detail, P::Display);
        s.board->placeKoma(with(DEFAULT, {{number, qPrintable(xybn)}}));
        QCOMPARE(s.board->koma(number)->state(), picture);
    }

    void handCounts() {
        Screen s(1, M::Detail, P::Display);
        const QString csv = with(DEFAULT, {{1, "0101"}, {2, "0101"}, {38, "0711"}, {35, "0601"}});
        QCOMPARE(s.screen.text(QStringLiteral("smTxt1")), QString()); // before any drawing
        // Drawing the same position twice must give the same counts; if placeKoma() added to the
        // old totals, the second pass would show 4 pawns instead of 2.
        for (int twice = 0; twice < 2; ++twice) {
            s.board->placeKoma(csv);
            QCOMPARE(s.screen.text(QStringLiteral("smTxt1")), QStringLiteral("2"));
            QCOMPARE(s.screen.text(QStringLiteral("smTxt6")), QStringLiteral("1"));
            QCOMPARE(s.screen.text(QStringLiteral("gmTxt7")), QStringLiteral("1"));
            QCOMPARE(s.screen.text(QStringLiteral("smTxt7")), QString()); // empty, not "0"
            QCOMPARE(s.board->sentePos[1], 2);
        }
        // All pieces of one kind in one hand stand on one spot.
        QCOMPARE(s.board->koma(1)->pos(), s.board->koma(2)->pos());
        // With both hands empty again, the texts written above have to be blanked, not merely left
        // out of the update.
        s.board->placeKoma(DEFAULT);
        QCOMPARE(s.screen.text(QStringLiteral("smTxt1")), QString());
        QCOMPARE(s.screen.text(QStringLiteral("gmTxt7")), QString());
    }

    // The last Screen argument is the name prefix of gote's count texts on this screen; the kind
    // is appended, giving gmxTxt7 for a bishop. The usual gmTxt7 must not even be created.
    void goteTextsOnThePlanComposer() {
        Screen s(11, M::Regist, P::ForGame, QStringLiteral("gmxTxt"));
        s.board->placeKoma(with(DEFAULT, {{37, "0711"}}));
        QCOMPARE(s.screen.text(QStringLiteral("gmxTxt7")), QStringLiteral("1"));
        QVERIFY(!s.screen.texts().contains(QStringLiteral("gmTxt7")));
    }

    void malformedPositionLeavesTheBoard_data() {
        QTest::addColumn<QString>("csv");
        QTest::newRow("empty") << QString();
        // 39 fields of four characters and 38 separators make 39 * 4 + 38 = 194.
        QTest::newRow("39 fields") << DEFAULT.left(194);
        QTest::newRow("three-character field") << with(DEFAULT, {{12, "570"}});
        QTest::newRow("letters") << with(DEFAULT, {{12, "57a1"}});
    }
    // A valid position with a pawn in hand is drawn first, so a refused string has something to
    // spoil. Refusal is all or nothing: one bad field in piece 12 must leave the other pieces and
    // the hand text as they were. csv() ends with an underscore that the input does not have.
    void malformedPositionLeavesTheBoard() {
        QFETCH(QString, csv);
        Screen s(2, M::Vote, P::Shogiban);
        const QString before = with(DEFAULT, {{1, "0101"}});
        s.board->placeKoma(before);
        s.board->placeKoma(csv);
        QCOMPARE(s.board->csv(), before + u'_');
        QCOMPARE(s.screen.text(QStringLiteral("smTxt1")), QStringLiteral("1"));
    }

    void pieceTapsReportedOnlyWhereMovesAreTaken_data() {
        QTest::addColumn<int>("whichCode");
        QTest::addColumn<bool>("reported");
        for (int c = 1; c <= 11; ++c)
            QTest::addRow("layout %d", c) << c << (c == 1 || c == 2 || c == 7 || c == 9 || c == 11);
    }
    void pieceTapsReportedOnlyWhereMovesAreTaken() {
        QFETCH(int, whichCode);
        Screen s(whichCode, M::Detail, P::Display);
        s.board->placeKoma(DEFAULT, whichCode);
        int taps = 0;
        // A failed QCOMPARE returns from the lambda before the count goes up, so a report with
        // wrong arguments also fails the count below. On layouts that take no moves the callback
        // is set all the same, and the tap must not reach it.
        s.board->komaClick = [&](const QString &xybn, int n, int kind, KomaMc *v) {
            QCOMPARE(xybn, QStringLiteral("8801"));
            QCOMPARE(n, 38);
            QCOMPARE(kind, 7);
            QCOMPARE(v, s.board->koma(38));
            ++taps;
        };
        s.board->koma(38)->tap(0, 0);
        QFETCH(bool, reported);
        QCOMPARE(taps, reported ? 1 : 0);
    }

    void moveAndToKomadai() {
        Screen s(2, M::Vote, P::Shogiban);
        s.board->placeKoma(DEFAULT);
        KomaMc *bishop = s.board->koma(38);
        // A move is origin, destination and a promotion digit: 88221 goes from 8八 to 2二 and
        // promotes. The digit describes this move, not the piece, so the 0 in the next move does
        // not turn a promoted bishop back.
        bishop->move(QStringLiteral("88221"), true);
        QCOMPARE(bishop->xybn, QStringLiteral("2202"));
        bishop->move(QStringLiteral("22330"), true); // stays promoted
        QCOMPARE(bishop->xybn, QStringLiteral("3302"));
        // Going to a hand rewrites the whole field: file 0, rank 7 for the kind, the new owner's
        // side, and unpromoted again. The picture follows as 7 + 20 = 27.
        bishop->toKomadai(QStringLiteral("1"));
        QCOMPARE(bishop->xybn, QStringLiteral("0711"));
        QCOMPARE(s.board->gotePos[7], 1); // counted in the hand it went to
        QCOMPARE(bishop->state(), 27);
    }

    // ---- the marker ------------------------------------------------------------------

    void marker_data() {
        QTest::addColumn<int>("marker");
        QTest::addColumn<QPointF>("on55");
        QTest::addColumn<double>("hiddenX");
        QTest::addColumn<bool>("taps");
        // A hiddenX of -1 is a flag, not a coordinate: this marker has no parking place off the
        // board, and after unPlace() its x is still that of file 1, where the test last put it.
        QTest::newRow("SelectionDetailMc")
            << int(M::Detail) << QPointF(327.5 - 4 * 38, 245.8 + 4 * 38) << -1.0 << false;
        QTest::newRow("SelectionMc") << int(M::Vote) << QPointF(400 - 4 * 46.5, 221 + 4 * 46.5) << 500.0 << true;
        QTest::newRow("SelectionForCommentMc")
            << int(M::Comment) << QPointF(233 - 4 * 27, 415 + 4 * 27) << 500.0 << false;
        QTest::newRow("SelectionDescriptionMc")
            << int(M::Description) << QPointF(383 - 4 * 42.05, 83 + 4 * 42.05) << 500.0 << false;
        QTest::newRow("SelectionGamePlayMc")
            << int(M::GamePlay) << QPointF(420.75 - 4 * 51.35, 167.95 + 4 * 51.25) << 500.0 << true;
        QTest::newRow("SelectionRegistMc")
            << int(M::Regist) << QPointF(412.75 - 4 * 49.473, 123.7 + 4 * 49.473) << 800.0 << false;
    }
    void marker() {
        QFETCH(int, marker);
        QFETCH(QPointF, on55);
        QFETCH(double, hiddenX);
        QFETCH(bool, taps);
        Screen s(1, M(marker), P::Display);
        SelectionMarkerMc *m = s.board->selection_mc;
        QCOMPARE(m->objectName(), QStringLiteral("selection_mc"));
        const auto near = [](QPointF a, QPointF b) { return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9; };
        m->place(QStringLiteral("77550"));
        QVERIFY(near(m->pos(), on55));
        m->place(QStringLiteral("99999")); // no move: stays
        QVERIFY(near(m->pos(), on55));
        // The origin 07 is a bishop in hand and the destination is 1一. Starting from 5五 that is
        // four files to the right and four ranks up, hence + 4 * dx and - 4 * dy.
        m->place(QStringLiteral("07110")); // a drop marks its square
        QVERIFY(near(m->pos(), QPointF(on55.x() + 4 * m->dx(), on55.y() - 4 * m->dy())));
        m->unPlace();
        QCOMPARE(m->x(), hiddenX < 0 ? on55.x() + 4 * m->dx() : hiddenX);
        int selections = 0;
        m->onSelection = [&] { ++selections; };
        // tap() returns whether the marker took the tap. The second tap comes with the lock set,
        // so a marker that takes taps must still have counted just one selection.
        QCOMPARE(m->tap(0, 0), taps);
        m->lockFlg = true;
        m->tap(0, 0);
        QCOMPARE(selections, taps ? 1 : 0);
    }

    // For a piece in hand, the marker uses the kind as the file and the y of that side's hand:
    // kind 3 on the vote field gives 400 - 2 * 46.5 = 307, at 650 for sente and 130 for gote. For
    // a piece on the board the square decides and the kind does not matter, as with the pawn on
    // 7七.
    void markerOnHandSlots() {
        Screen vote(2, M::Vote, P::Shogiban);
        vote.board->selection_mc->placeByXybn(QStringLiteral("0301"), 3);
        QCOMPARE(vote.board->selection_mc->pos(), QPointF(400 - 2 * 46.5, 650));
        vote.board->selection_mc->placeByXybn(QStringLiteral("0711"), 7);
        QCOMPARE(vote.board->selection_mc->pos(), QPointF(400 - 6 * 46.5, 130));
        vote.board->selection_mc->placeByXybn(QStringLiteral("7701"), 1);
        QCOMPARE(vote.board->selection_mc->pos(), QPointF(400 - 6 * 46.5, 221 + 6 * 46.5));
        Screen challenge(7, M::GamePlay, P::ForGame);
        challenge.board->selection_mc->placeByXybn(QStringLiteral("0111"), 1);
        QCOMPARE(challenge.board->selection_mc->pos(), QPointF(420.75, 89.8));
        Screen regist(9, M::Regist, P::ForGame);
        regist.board->selection_mc->placeByXybn(QStringLiteral("0201"), 2);
        QCOMPARE(regist.board->selection_mc->pos(), QPointF(412.75 - 49.473, 582));
    }

    // The vote marker counts an effect when asked for one, while the record entry's marker accepts
    // the call and does nothing.
    void effect() {
        Screen vote(2, M::Vote, P::Shogiban);
        vote.board->selection_mc->effect();
        QCOMPARE(vote.board->selection_mc->effectCount(), 1);
        Screen regist(9, M::Regist, P::ForGame);
        regist.board->selection_mc->effect();
        QCOMPARE(regist.board->selection_mc->effectCount(), 0);
    }

    // The picture's own coordinates land the mapped squares under the drawn pieces.
    void pictureFrameMatchesTheLayout_data() {
        QTest::addColumn<bool>("vote");
        QTest::newRow("vote field") << true;
        QTest::newRow("record entry") << false;
    }
    void pictureFrameMatchesTheLayout() {
        QFETCH(bool, vote);
        InputScreen s(vote);
        s.open(DEFAULT, 1);
        const ShogibanBaseMc *pic = s.board->shogiban_mc;
        // The piece's screen position is turned into the picture's own coordinates by taking off
        // the origin and then dividing by the scale, the reverse of how the picture is drawn. The
        // mapping must then return the piece's own file and rank, 7 and 7 for piece 3. If a
        // layout, the picture's frame or the mapping constants change alone, taps would land on a
        // neighbouring square.
        for (int n : {3, 19, 22, 39}) {
            const KomaMc *v = s.km(n);
            const qreal px = (v->x() - pic->originX()) / pic->scaleX();
            const qreal py = (v->y() - pic->originY()) / pic->scaleY();
            const int file = vote ? BoardLayout::getBanXVote(px) : BoardLayout::getBanXPlay(px);
            const int rank = vote ? BoardLayout::getBanYVote(py) : BoardLayout::getBanYPlay(py);
            QCOMPARE(file, v->fileNumber());
            QCOMPARE(rank, v->rankNumber());
        }
    }

    // ---- movement rules --------------------------------------------------------------

    void movable_data() {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("tx");
        QTest::addColumn<int>("ty");
        QTest::addColumn<bool>("movable");
        // isMovable() answers for the piece's way of moving and for pieces in between. Who stands
        // on the target is not its concern, nor is whose turn it is; the input controller tests
        // those. Forward is rank - 1 for sente and rank + 1 for gote, so the one-way pieces have
        // rows for both sides.
        const auto row = [](const char *name, const QString &csv, int n, int tx, int ty, bool ok) {
            QTest::newRow(name) << csv << n << tx << ty << ok;
        };
        row("pawn one ahead", DEFAULT, 3, 7, 6, true);
        row("pawn two ahead", DEFAULT, 3, 7, 5, false);
        row("pawn back", DEFAULT, 3, 7, 8, false);
        row("gote pawn ahead is rank + 1", DEFAULT, 7, 7, 4, true);
        row("gote pawn back", DEFAULT, 7, 7, 2, false);
        row("tokin sideways (gold)", sparse({{1, "5502"}}), 1, 4, 5, true);
        row("tokin not diagonally back", sparse({{1, "5502"}}), 1, 4, 6, false);
        // The knight goes from 8九 to 7七 past the bishop on 8八. Its own pawn on 7七 does not make
        // the answer false.
        row("knight jumps over the bishop", DEFAULT, 25, 7, 7, true);
        row("knight other side", DEFAULT, 25, 9, 7, true);
        row("knight not straight", DEFAULT, 25, 8, 7, false);
        row("knight one rank", sparse({{25, "5501"}}), 25, 4, 4, false);
        row("gote knight jumps toward rank 9", sparse({{23, "5511"}}), 23, 4, 7, true);
        row("gote knight not backward", sparse({{23, "5511"}}), 23, 4, 3, false);
        row("promoted knight is a gold", sparse({{23, "5502"}}), 23, 5, 6, true);
        // A sliding piece reaches the first occupied square, even one of its own side, and nothing
        // beyond: here 1七 is reachable and 1六 is not.
        row("lance up to its own pawn", DEFAULT, 19, 1, 7, true);
        row("lance blocked past its pawn", DEFAULT, 19, 1, 6, false);
        row("lance not back", sparse({{19, "1501"}}), 19, 1, 6, false);
        // sparse() leaves just the two kings on the board, on 5一 and 5九, beside the pieces listed,
        // so lines are open unless a row blocks them.
        row("lance far on an open file", sparse({{19, "1901"}}), 19, 1, 1, true);
        row("lance to gote's piece on 1七", sparse({{19, "1901"}, {5, "1711"}}), 19, 1, 7, true);
        row("lance not past gote's piece", sparse({{19, "1901"}, {5, "1711"}}), 19, 1, 6, false);
        row("gote lance ahead", DEFAULT, 20, 1, 2, true);
        row("gote lance blocked", DEFAULT, 20, 1, 4, false);
        row("promoted lance is a gold", sparse({{19, "1502"}}), 19, 2, 5, true);
        row("silver diagonal ahead", sparse({{27, "5501"}}), 27, 4, 4, true);
        row("silver straight ahead", sparse({{27, "5501"}}), 27, 5, 4, true);
        row("silver diagonal back", sparse({{27, "5501"}}), 27, 6, 6, true);
        row("silver not sideways", sparse({{27, "5501"}}), 27, 4, 5, false);
        row("silver not straight back", sparse({{27, "5501"}}), 27, 5, 6, false);
        row("gote silver ahead is rank + 1", sparse({{28, "5511"}}), 28, 5, 6, true);
        row("gote silver diagonal back", sparse({{28, "5511"}}), 28, 4, 4, true);
        row("gote silver not straight back", sparse({{28, "5511"}}), 28, 5, 4, false);
        row("promoted silver sideways", sparse({{27, "5502"}}), 27, 6, 5, true);
        row("promoted silver not diagonally back", sparse({{27, "5502"}}), 27, 6, 6, false);
        row("gold diagonal ahead", sparse({{31, "5501"}}), 31, 6, 4, true);
        row("gold sideways", sparse({{31, "5501"}}), 31, 4, 5, true);
        row("gold straight back", sparse({{31, "5501"}}), 31, 5, 6, true);
        row("gold not diagonally back", sparse({{31, "5501"}}), 31, 4, 6, false);
        row("gote gold not diagonally back", sparse({{31, "5511"}}), 31, 4, 4, false);
        row("gote gold diagonal ahead", sparse({{31, "5511"}}), 31, 4, 6, true);
        row("rook along the rank", sparse({{36, "5501"}}), 36, 1, 5, true);
        row("rook along the file", sparse({{36, "5501"}}), 36, 5, 2, true);
        row("rook not diagonally", sparse({{36, "5501"}}), 36, 4, 4, false);
        row("rook to the blocker", sparse({{36, "5501"}, {1, "5301"}}), 36, 5, 3, true);
        row("rook blocked", sparse({{36, "5501"}, {1, "5301"}}), 36, 5, 2, false);
        row("rook blocked by gote's piece", sparse({{36, "5501"}, {5, "3511"}}), 36, 2, 5, false);
        // A promoted rook keeps its lines and gains one step diagonally; 4四 is one step from 5五,
        // 3三 is two. The promoted bishop mirrors this with one step along rank or file.
        row("dragon one diagonal", sparse({{36, "5502"}}), 36, 4, 4, true);
        row("dragon not two diagonal", sparse({{36, "5502"}}), 36, 3, 3, false);
        row("dragon along the file", sparse({{36, "5502"}}), 36, 5, 8, true);
        row("bishop far diagonal", sparse({{38, "5501"}}), 38, 1, 1, true);
        row("bishop not orthogonal", sparse({{38, "5501"}}), 38, 4, 5, false);
        row("bishop blocked", sparse({{38, "5501"}, {5, "3311"}}), 38, 2, 2, false);
        row("bishop to the blocker", sparse({{38, "5501"}, {5, "3311"}}), 38, 3, 3, true);
        row("bishop in the initial position", DEFAULT, 38, 7, 7, true);
        row("bishop blocked by its own pawn", DEFAULT, 38, 6, 6, false);
        row("horse one orthogonal", sparse({{38, "5502"}}), 38, 5, 4, true);
        row("horse not two orthogonal", sparse({{38, "5502"}}), 38, 5, 3, false);
        row("king any adjacent", sparse({{40, "5501"}}), 40, 6, 6, true);
        row("king not two", sparse({{40, "5501"}}), 40, 5, 3, false);
        // For a piece in hand the answer is true for a square that is occupied and dead for a
        // pawn: gote's king stands on 5一. Such drops are refused through isNotProgress() and the
        // occupancy tests.
        row("piece in hand anywhere", sparse({{1, "0101"}}), 1, 5, 1, true);
    }
    void movable() {
        QFETCH(QString, csv);
        QFETCH(int, number);
        QFETCH(int, tx);
        QFETCH(int, ty);
        Screen s(2, M::Vote, P::Shogiban);
        s.board->placeKoma(csv);
        QFETCH(bool, movable);
        QCOMPARE(s.board->koma(number)->isMovable(tx, ty), movable);
    }

    // A square is dead when the piece could never move on from it: the last rank for pawn and
    // lance, the last two for a knight. The rows next to each limit guard against being off by
    // one, and the last row against treating rank 1 as dead for gote too.
    void deadSquares_data() {
        QTest::addColumn<QString>("xybn");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("dead");
        QTest::newRow("sente pawn rank 1") << "0101" << 1 << "51" << true;
        QTest::newRow("sente pawn rank 2") << "0101" << 1 << "52" << false;
        QTest::newRow("sente lance rank 1") << "0201" << 19 << "11" << true;
        QTest::newRow("sente knight rank 2") << "0301" << 25 << "42" << true;
        QTest::newRow("sente knight rank 3") << "0301" << 25 << "43" << false;
        QTest::newRow("sente silver rank 1") << "0401" << 27 << "41" << false;
        QTest::newRow("gote pawn rank 9") << "0111" << 5 << "59" << true;
        QTest::newRow("gote pawn rank 8") << "0111" << 5 << "58" << false;
        QTest::newRow("gote knight rank 8") << "0311" << 23 << "48" << true;
        QTest::newRow("gote lance rank 9") << "0211" << 20 << "19" << true;
        QTest::newRow("gote lance rank 1") << "0211" << 20 << "11" << false;
    }
    void deadSquares() {
        QFETCH(QString, xybn);
        QFETCH(int, number);
        QFETCH(QString, target);
        Screen s(2, M::Vote, P::Shogiban);
        s.board->placeKoma(sparse({{number, qPrintable(xybn)}}));
        QFETCH(bool, dead);
        QCOMPARE(s.board->koma(number)->isNotProgress(target), dead);
    }

    void betweenWalk() {
        Screen s(2, M::Vote, P::Shogiban);
        s.board->placeKoma(sparse({{1, "5501"}, {2, "0101"}}));
        // Neither end counts as between. Sente's king stands on the starting square 5九, and the
        // answer is still false.
        QVERIFY(!s.board->isKomaExistBetween(QStringLiteral("5901"), 5, 8)); // adjacent
        QVERIFY(s.board->isKomaExistBetween(QStringLiteral("5901"), 5, 2));
        QVERIFY(!s.board->isKomaExistBetween(QStringLiteral("5901"), 5, 6)); // the blocker is the target's far side
        QVERIFY(!s.board->isKomaExistBetween(QStringLiteral("1901"), 1, 1));
        // A target on no line is never reached: the walk goes on along its diagonal, meets the
        // pawn on 5五 or stops after 11 squares.
        QVERIFY(s.board->isKomaExistBetween(QStringLiteral("1901"), 2, 6));
        // This walk from 1二 goes through 2三, 3四, 4五 and 5六, passing beside the pawn on 5五, and
        // leaves the board without meeting anything. It must end by itself, since it never arrives
        // at 2五.
        QVERIFY(!s.board->isKomaExistBetween(QStringLiteral("1201"), 2, 5));
        QVERIFY(s.board->isKomaExistBetween(QStringLiteral("1101"), 9, 1)); // gote's king on 5一
        QVERIFY(!s.board->isKomaExistBetween(QStringLiteral("1201"), 9, 2));
    }
};

// Taps are direct calls on the objects, so a core application without a window system is enough.
// The .moc include follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBoardView)
#include "test_board_view.moc"
