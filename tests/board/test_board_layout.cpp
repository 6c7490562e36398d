// Where the board pictures stand, taps to squares, and the digit pictures of counts.
#include "board/BoardLayout.h"

#include <QTest>

class TestBoardLayout : public QObject {
    Q_OBJECT
private slots:
    void layoutAccessors() {
        QCOMPARE(BoardLayout::getKomaXStart(BoardLayout::WHICH_CODE_VOTE), 422.45);
        QCOMPARE(BoardLayout::getKomaDy(BoardLayout::WHICH_CODE_GAMEPLAY), 51.25);
        QCOMPARE(BoardLayout::getKomadaiGote(BoardLayout::WHICH_CODE_DESCRIPTION), 22.0);
        QCOMPARE(BoardLayout::getKomadaiSente(BoardLayout::WHICH_CODE_PLANIN), 605.0);
        // Unknown codes use the game detail's values.
        QCOMPARE(BoardLayout::getKomaYStart(0), 264.9);
        QCOMPARE(BoardLayout::getKomaXStart(12), 345.9);
    }

    // Band edges: truncation toward zero gives file 1 two bands and rank 1 two bands. Exact
    // multiples of a pitch away from MX or MY are left to rounding, except the ones where
    // truncation toward zero decides alike either way (MX + MDX, MX, MY - 10).
    void tapToSquare_data() {
        QTest::addColumn<bool>("vote");
        QTest::addColumn<bool>("isX");
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("square");
        const double mx = BoardLayout::MX_VOTE, my = BoardLayout::MY_VOTE, d = BoardLayout::MDX_VOTE;
        QTest::newRow("vote: MX + MDX is file 1") << true << true << mx + d << 1;
        QTest::newRow("vote: MX is file 2") << true << true << mx << 2;
        QTest::newRow("vote: just inside MX is file 1") << true << true << mx + 0.01 << 1;
        QTest::newRow("vote: MX + 2 MDX - e is still file 1") << true << true << mx + 2 * d - 0.01 << 1;
        QTest::newRow("vote: just past MX + 2 MDX is file 0") << true << true << mx + 2 * d + 0.01 << 0;
        QTest::newRow("vote: file 9 left band") << true << true << mx - 8 * d + 0.01 << 9;
        QTest::newRow("vote: past file 9") << true << true << mx - 8 * d << 10;
        QTest::newRow("vote: MY - 10 is rank 1") << true << false << my - 10 << 1;
        QTest::newRow("vote: MY - MDY + e is rank 1") << true << false << my - d + 0.01 << 1;
        QTest::newRow("vote: just above MY - MDY is rank 0") << true << false << my - d - 0.01 << 0;
        QTest::newRow("vote: just below MY + MDY is rank 2") << true << false << my + d + 0.01 << 2;
        QTest::newRow("vote: bottom of rank 9") << true << false << my + 9 * d - 0.01 << 9;
        const double px = BoardLayout::MX_PLAY, py = BoardLayout::MY_PLAY;
        const double pdx = BoardLayout::MDX_PLAY, pdy = BoardLayout::MDY_PLAY;
        QTest::newRow("play: MX + MDX is file 1") << false << true << px + pdx << 1;
        QTest::newRow("play: MX is file 2") << false << true << px << 2;
        QTest::newRow("play: just past MX + 2 MDX is file 0") << false << true << px + 2 * pdx + 0.01 << 0;
        QTest::newRow("play: file 9") << false << true << px - 8 * pdx + 0.01 << 9;
        QTest::newRow("play: MY - 10 is rank 1") << false << false << py - 10 << 1;
        QTest::newRow("play: just below MY + MDY is rank 2") << false << false << py + pdy + 0.01 << 2;
        QTest::newRow("play: just above MY - MDY is rank 0") << false << false << py - pdy - 0.01 << 0;
        QTest::newRow("play: rank 9") << false << false << py + 8 * pdy + 1 << 9;
    }
    void tapToSquare() {
        QFETCH(bool, vote);
        QFETCH(bool, isX);
        QFETCH(double, p);
        const int got = vote ? (isX ? BoardLayout::getBanXVote(p) : BoardLayout::getBanYVote(p))
                             : (isX ? BoardLayout::getBanXPlay(p) : BoardLayout::getBanYPlay(p));
        QFETCH(int, square);
        QCOMPARE(got, square);
    }

    void designNumbers_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("pictures");
        QTest::newRow("5") << 5 << QList<int>{7, 12, 12, 12};
        QTest::newRow("105") << 105 << QList<int>{7, 2, 3, 12};
        QTest::newRow("0") << 0 << QList<int>{2, 12, 12, 12};
        QTest::newRow("1000") << 1000 << QList<int>{2, 2, 2, 3};
        QTest::newRow("40") << 40 << QList<int>{2, 6, 12, 12};
        QTest::newRow("9999") << 9999 << QList<int>{11, 11, 11, 11};
        QTest::newRow("above 9999 shows 9999") << 12345 << QList<int>{11, 11, 11, 11};
    }
    void designNumbers() {
        QFETCH(int, n);
        const auto a = BoardLayout::getDesignNumberList(n);
        QFETCH(QList<int>, pictures);
        QCOMPARE((QList<int>{a[1], a[2], a[3], a[4]}), pictures);
    }
};

QTEST_APPLESS_MAIN(TestBoardLayout)
#include "test_board_layout.moc"
