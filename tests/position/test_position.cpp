// Positions, moves and their codes, over both the standard and the Qt texts.
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "position/KifuFormats.h"
#include "position/Notation.h"
#include "position/Position.h"

#include <QTest>

namespace {
// Forty states of four digits joined by separators, with none after the last: 199 characters. The
// rows below derive their positions from it.
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

// A closing separator leaves an empty 41st field after the split; dropping everything past 40
// makes texts with and without it compare alike. A shorter text keeps its own length.
QStringList fields(const QString &csv) {
    QStringList f = csv.split(u'_');
    while (f.size() > 40)
        f.removeLast();
    return f;
}

// The position with some pieces changed: {number, state}.
QString with(const QString &csv, std::initializer_list<std::pair<int, const char *>> changes) {
    // Piece numbers start at 1 and list indexes at 0, hence n - 1. The position must have a field
    // for each number changed, and the joined result has no closing separator.
    QStringList f = fields(csv);
    for (const auto &[n, s] : changes)
        f[n - 1] = QString::fromLatin1(s);
    return f.join(u'_');
}

// "n: old -> new" for every field that differs.
QString diff(const QString &before, const QString &after) {
    // value() gives an empty string past the end, so a text with fewer than 40 fields can be
    // compared too. No difference gives an empty result; a pawn push gives "3:7701>7601".
    const QStringList a = fields(before), b = fields(after);
    QStringList out;
    for (int i = 0; i < 40; ++i)
        if (a.value(i) != b.value(i))
            out << QStringLiteral("%1:%2>%3").arg(i + 1).arg(a.value(i), b.value(i));
    return out.join(u' ');
}
} // namespace

// The same moves are put through the QString functions, the std::string ones and the Position
// value, and the tests expect one answer from all of them. A rule changed in one place has to
// change in the others.
class TestPosition : public QObject {
    Q_OBJECT
private slots:
    // The turn codes reach the rules through one edge: 1 and 2 answer as their sides do, and a
    // code that names no side (0, the onlooker's, or any other) finds no piece, makes and allows
    // no move and knows no zone or dead square, whichever rule is asked.
    void turnCodesAnswerAsTheirSides_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("sente") << 1;
        QTest::newRow("gote") << 2;
        QTest::newRow("onlooker") << 0;
        QTest::newRow("no code") << 3;
    }
    void turnCodesAnswerAsTheirSides() {
        QFETCH(int, code);
        // Empty for a code that names no side; the checks below take their expected value from it.
        const std::optional<Side> side = Wire::side(code);
        // The initial position with a pawn in each hand (sente's from 9g, gote's from 3c).
        const Position p = *Position::parse(with(DEFAULT, {{1, "0101"}, {11, "0111"}}).toStdString());
        // A pawn on 7d, one step from sente's zone and far from gote's.
        const Position::Piece pawn{7, 4, Side::Sente, 1};
        // Gote pushes the pawn on 4三 because the one on 3三 has been put in hand above. A code
        // without a side is tried with sente's move, which would be playable for code 1.
        const std::string move = side == Side::Gote ? "43440" : "77760";
        const Position::MovePieces pieces = p.movePieces(move, code);
        // A mover of 0 is how movePieces says that the move cannot be made, since piece numbers
        // start at 1.
        QCOMPARE(pieces.mover != 0, bool(side));
        // The overload taking a code has to agree with the one taking a Side; without a side there
        // is nothing to compare with, so 0 is expected.
        QCOMPARE(pieces.mover, side ? p.movePieces(move, *side).mover : 0);
        QCOMPARE(p.pieceAt(7, 7, code), side ? p.pieceAt(7, 7, *side) : 0);
        // File '0' asks for the hand, and the second digit is then the kind, here a pawn.
        QCOMPARE(p.findPiece('0', '1', code), side ? p.findPiece('0', '1', *side) : 0);
        QCOMPARE(p.handCount(code, 1), side ? 1 : 0);
        QCOMPARE(p.hasPiece(code, 0, 1), bool(side));
        QCOMPARE(p.isProgress(3, 7, 6, code), bool(side));
        // A pawn has no further step from the last rank, which is 1 for sente and 9 for gote, so
        // this check and the next answer opposite ways for the two sides.
        QCOMPARE(Position::isStopPlace(code, 1, 1), side == Side::Sente);
        QCOMPARE(Position::isStopPlace(code, 9, 1), side == Side::Gote);
        // Without a side the answer is true, unlike the zone and dead-square checks around it, so
        // a true result here does not show that the code names a side.
        QCOMPARE(Position::isIkidokoro(code, 9, 1, true), side != Side::Gote);
        QCOMPARE(Position::isNariArea(code, 7, 3), bool(side));
        QCOMPARE(Position::isNariJudge(code, pawn, 1, 3), side == Side::Sente);
        // play changes the position it is called on, so it works on a copy and p stays as the
        // reference for the checks after it.
        Position played = p;
        played.play(move, code, pieces);
        QCOMPARE(played == p, !side);
        // A missing side has its own reason, which keeps it apart from a move that a real side may
        // not make.
        QCOMPARE(KifuFormats::refusal(p, move, code), side ? MoveRefusal::None : MoveRefusal::NoSide);
        QCOMPARE(Notation::move(p, move, code).empty(), !side);
    }

    void kindOfEveryNumber() {
        // The index is the piece number. Entries 0 and 41 lie just outside the set of 40 and must
        // give kind 0, as must the negative number below.
        const int expected[42] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                  2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 8, 8, 0};
        for (int n = 0; n <= 41; ++n)
            QCOMPARE(ZavoniUtil::getKomaKindFromKomaNumber(n), expected[n]);
        QCOMPARE(ZavoniUtil::getKomaKindFromKomaNumber(-1), 0);
        // Gold (5) and king (8) have no promoted form; 0 and 9 are no kinds at all and answer
        // false as well.
        for (int k = 0; k <= 9; ++k)
            QCOMPARE(ZavoniUtil::isNarikomaKind(k), k == 1 || k == 2 || k == 3 || k == 4 || k == 6 || k == 7);
    }

    void sameTeban_data() {
        QTest::addColumn<QString>("xybn");
        QTest::addColumn<int>("turn");
        QTest::addColumn<bool>("same");
        QTest::newRow("sente piece, sente turn") << "7701" << 1 << true;
        QTest::newRow("sente piece, gote turn") << "7701" << 2 << false;
        QTest::newRow("gote piece, gote turn") << "3311" << 2 << true;
        QTest::newRow("gote piece, sente turn") << "3311" << 1 << false;
        // isSameTeban reads a third digit of 0 as sente and any other as gote, so it accepts 5
        // here, although a position with such a side digit does not parse.
        QTest::newRow("any other digit is gote's") << "3351" << 2 << true;
        QTest::newRow("no part in the game") << "7701" << 0 << false;
        // The side digit is the third character, so a shorter state must be answered without
        // reading it.
        QTest::newRow("too short") << "77" << 1 << false;
    }
    void sameTeban() {
        QFETCH(QString, xybn);
        QFETCH(int, turn);
        QFETCH(bool, same);
        QCOMPARE(ZavoniUtil::isSameTeban(xybn, turn), same);
    }

    // Five moves from the initial position, each with every field that changes, and the move
    // list and last-move code they leave.
    void workedExample() {
        struct Step {
            const char *move;
            int turn;
            const char *changes;
        };
        // A state is file, rank, side (0 sente, 1 gote) and promotion (1 plain, 2 promoted). A
        // captured piece goes to file 0 with its kind as rank, changes side and loses its
        // promotion: 2211 becomes 0701 when sente takes the bishop, and the horse 2202 becomes
        // 0711 when gote takes it back.
        const Step steps[] = {
            {"77760", 1, "3:7701>7601"},
            {"33340", 2, "11:3311>3411"},
            {"88221", 1, "37:2211>0701 38:8801>2202"}, // the bishop takes on 2二 and promotes
            {"31220", 2, "29:3111>2211 38:2202>0711"}, // the horse goes to gote's hand as a bishop
            {"07550", 1, "37:0701>5501"},              // the bishop in hand is dropped on 5五
        };
        QString position = DEFAULT;
        QStringList handCodes;
        for (const Step &s : steps) {
            const QString after = ZavoniUtil::getCsv(position, QString::fromLatin1(s.move), s.turn);
            QCOMPARE(diff(position, after), QString::fromLatin1(s.changes));
            // Forty fields of four digits, each followed by a separator, the last one included: 40
            // x 5 = 200.
            QCOMPARE(after.size(), 200);
            QVERIFY(after.endsWith(u'_'));
            // Each step starts from the text the one before returned, so from the second step on
            // the input ends in a separator.
            position = after;
            handCodes << QString::fromLatin1(s.move);
        }
        // The number says how many moves to take from the front of the list, and each one taken is
        // followed by a separator.
        QCOMPARE(ZavoniUtil::getAnswerCsvByData(handCodes, 5), QStringLiteral("77760_33340_88221_31220_07550_"));
        QCOMPARE(ZavoniUtil::getAnswerCsvByData(handCodes, 2), QStringLiteral("77760_33340_"));
        QCOMPARE(handCodes.last().mid(2, 2), QStringLiteral("55"));
    }

    void moveList() {
        QCOMPARE(ZavoniUtil::getAnswerCsvByData(QStringList(), 0), QString());
        // Asking for more moves than the list holds gives an empty text here instead of reading
        // past the end.
        QCOMPARE(ZavoniUtil::getAnswerCsvByData(QStringList(), 3), QString());
        QCOMPARE(ZavoniUtil::getAnswerCsvByData(QStringList{QStringLiteral("77760")}, 1), QStringLiteral("77760_"));
    }

    void trailingSeparatorReadsAlike() {
        const QString computed = ZavoniUtil::getCsv(DEFAULT, QStringLiteral("77760"), 1);
        QVERIFY(computed.endsWith(u'_'));
        // Cutting the 200th character removes just the closing separator and leaves all 40 states
        // whole.
        const QString sent = computed.left(199);
        QCOMPARE(ZavoniUtil::getCsv(sent, QStringLiteral("33340"), 2),
                 ZavoniUtil::getCsv(computed, QStringLiteral("33340"), 2));
        // split must not report an empty 41st field for the closing separator, or piece counts
        // would depend on where the text came from.
        QCOMPARE(ZavoniUtil::split(computed.toStdString()), ZavoniUtil::split(sent.toStdString()));
        QCOMPARE(ZavoniUtil::split(sent.toStdString()).size(), size_t(40));
    }

    void finishReturnsTheVeryText() {
        // 99999 is answered before the position is read or rewritten. The text has no closing
        // separator and must not gain one, as it would from a played move.
        QCOMPARE(ZavoniUtil::getCsv(DEFAULT, QStringLiteral("99999"), 1), DEFAULT);
        const QString computed = ZavoniUtil::getCsv(DEFAULT, QStringLiteral("77760"), 1);
        QCOMPARE(ZavoniUtil::getCsv(computed, QStringLiteral("99999"), 2), computed);
        // Even a text that is no position comes back as it was.
        QCOMPARE(ZavoniUtil::getCsv(QStringLiteral("x"), QStringLiteral("99999"), 1), QStringLiteral("x"));
    }

    void promotionAndCapture_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("changes");
        // sente's pawn 3 on 2四 facing gote's promoted pawn 17 (a tokin) on 2三
        const QString p = with(DEFAULT, {{3, "2401"}, {17, "2312"}, {15, "0101"}});
        // The flag sets the last digit of the mover, 2401 to 2302. The captured 2312 becomes 0101:
        // in hand, a pawn, sente's, unpromoted.
        QTest::newRow("promotes with flag 1") << p << "24231" << 1 << "3:2401>2302 17:2312>0101";
        QTest::newRow("captured tokin arrives unpromoted") << p << "24230" << 1 << "3:2401>2301 17:2312>0101";
        const QString promoted = with(DEFAULT, {{3, "2302"}});
        // Flag 0 means that the move does not promote, not that the piece is plain, so the last
        // digit stays 2.
        QTest::newRow("promoted piece stays promoted with flag 0")
            << promoted << "23220" << 1 << "3:2302>2202 37:2211>0701";
        // gote's dragon (35 promoted) taken by sente's silver
        const QString dragon = with(DEFAULT, {{35, "6812"}});
        QTest::newRow("captured dragon is a rook in hand") << dragon << "79680" << 1 << "27:7901>6801 35:6812>0601";
        // Pawns on 3三 and 7七 stand between the two bishops, yet the move is played: getCsv checks
        // whose pieces stand on the squares, not how a piece may travel.
        QTest::newRow("gote captures into gote's hand") << DEFAULT << "22880" << 2 << "37:2211>8811 38:8801>0711";
        // Codes from outside: two pieces on one square, and hand states with odd digits.
        QTest::newRow("captures the lower of two enemy pieces on a square")
            << with(DEFAULT, {{1, "3311"}}) << "77330" << 1 << "1:3311>0101 3:7701>3301";
        // Piece 2 stays behind on 3三, and so does gote's pawn 11.
        QTest::newRow("moves the lower of two own pieces on a square")
            << with(DEFAULT, {{1, "3301"}, {2, "3301"}}) << "33320" << 1 << "1:3301>3201";
        // The drop keeps the digit as the state gives it. The move's own flag still has to be 0,
        // since a drop with flag 1 is refused.
        QTest::newRow("a promoted digit in hand stays when dropped")
            << with(DEFAULT, {{37, "0702"}}) << "07550" << 1 << "37:0702>5502";
        QTest::newRow("a piece in hand is dropped by its number's kind")
            << with(DEFAULT, {{1, "0901"}}) << "01550" << 1 << "1:0901>5501";
        // Gold 33 has the lower number and shows kind 7, but its number makes it a gold, so the
        // drop passes it over and takes bishop 37.
        QTest::newRow("a piece in hand showing another kind is not dropped as that kind")
            << with(DEFAULT, {{33, "0701"}, {37, "0701"}}) << "07550" << 1 << "37:0701>5501";
    }
    // getCsv edits the text; the position value plays the same move on its squares and hands.
    void promotionAndCapture() {
        QFETCH(QString, position);
        QFETCH(QString, move);
        QFETCH(int, turn);
        QFETCH(QString, changes);
        const QString after = ZavoniUtil::getCsv(position, move, turn);
        QCOMPARE(diff(position, after), changes);
        QCOMPARE(ZavoniUtil::getCsv(position.toStdString(), move.toStdString(), turn), after.toStdString());
        auto p = *Position::parse(position.toStdString());
        const std::string m = move.toStdString();
        // movePieces has to look at the position before the move, while mover and captured piece
        // are still in place; play is then given what it found.
        p.play(m, turn, p.movePieces(m, turn));
        QCOMPARE(QString::fromStdString(p.toCsv()), after);
        // The position changed by play is compared with one built afresh from the text, so both
        // routes must end in the same value.
        QVERIFY(p == *Position::parse(after.toStdString()));
    }

    void dropTakesLowestNumberedPiece() {
        const QString two = with(DEFAULT, {{37, "0701"}, {38, "0701"}});
        const QString after = ZavoniUtil::getCsv(two, QStringLiteral("07550"), 1);
        QCOMPARE(diff(two, after), QStringLiteral("37:0701>5501"));
        // With 37 on the board, the remaining bishop in hand is 38, which is what the same
        // question now finds.
        QCOMPARE(ZavoniUtil::getKomaNumberByXy(fields(after), QStringLiteral("0"), QStringLiteral("7"), 1), 38);
        // Gote's bishop in hand does not answer for sente.
        const QString gotes = with(DEFAULT, {{37, "0711"}, {38, "0701"}});
        QCOMPARE(diff(gotes, ZavoniUtil::getCsv(gotes, QStringLiteral("07550"), 1)), QStringLiteral("38:0701>5501"));
    }

    void komaByXy_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<int>("turn");
        QTest::addColumn<int>("number");
        QTest::newRow("sente pawn on 7七") << "7"
                                           << "7" << 1 << 3;
        QTest::newRow("not gote's") << "7"
                                    << "7" << 2 << 0;
        QTest::newRow("gote king") << "5"
                                   << "1" << 2 << 39;
        QTest::newRow("empty square") << "5"
                                      << "5" << 1 << 0;
        // For file "0" the second argument is a kind, so this asks for a pawn in hand and not for
        // a square.
        QTest::newRow("nothing in hand") << "0"
                                         << "1" << 1 << 0;
        QTest::newRow("not a digit") << "x"
                                     << "7" << 1 << 0;
    }
    void komaByXy() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(int, turn);
        QFETCH(int, number);
        // Number 0 stands for no piece, and the state lookup below answers the same case with an
        // empty text. Otherwise state and number must belong to the same piece.
        QCOMPARE(ZavoniUtil::getKomaNumberByXy(fields(DEFAULT), x, y, turn), number);
        QCOMPARE(ZavoniUtil::getKomaByXy(fields(DEFAULT), x, y, turn),
                 number ? fields(DEFAULT)[number - 1] : QString());
    }

    // The promotion digit after a move is 2 when the piece had it already or the flag sets it now,
    // so a flag of 0 cannot take a promotion back.
    void getN_data() {
        QTest::addColumn<QString>("xybn");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("n");
        QTest::newRow("plain") << "7701"
                               << "77760"
                               << "1";
        QTest::newRow("promotes") << "2401"
                                  << "24231"
                                  << "2";
        QTest::newRow("already promoted") << "2302"
                                          << "23220"
                                          << "2";
    }
    void getN() {
        QFETCH(QString, xybn);
        QFETCH(QString, move);
        QFETCH(QString, n);
        QCOMPARE(ZavoniUtil::getN(xybn, move), n);
    }

    // Texts from outside that are no position or no move of the mover: the position comes
    // back unchanged, and nothing reads past the text.
    void malformedLeavesPositionUnchanged_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("turn");
        QTest::newRow("39 fields") << fields(DEFAULT).mid(0, 39).join(u'_') << "77760" << 1;
        QTest::newRow("empty position") << ""
                                        << "77760" << 1;
        QTest::newRow("short field") << with(DEFAULT, {{5, "931"}}) << "77760" << 1;
        QTest::newRow("long field") << with(DEFAULT, {{5, "93111"}}) << "77760" << 1;
        QTest::newRow("letter in a field") << with(DEFAULT, {{5, "93a1"}}) << "77760" << 1;
        // The text still has its 39 separators; what is missing is the last state, so counting
        // separators alone would accept it.
        QTest::newRow("empty field") << with(DEFAULT, {{40, ""}}) << "77760" << 1;
        // Rank 0 is wrong for a piece on a file from 1 to 9.
        QTest::newRow("rank 0 on the board") << with(DEFAULT, {{5, "9011"}}) << "77760" << 1;
        QTest::newRow("side digit 2") << with(DEFAULT, {{5, "9321"}}) << "77760" << 1;
        QTest::newRow("promotion digit 0") << with(DEFAULT, {{5, "9310"}}) << "77760" << 1;
        QTest::newRow("four-digit move") << DEFAULT << "7776" << 1;
        QTest::newRow("six-digit move") << DEFAULT << "777600" << 1;
        QTest::newRow("letter in the move") << DEFAULT << "77x60" << 1;
        QTest::newRow("empty move") << DEFAULT << "" << 1;
        QTest::newRow("destination off the board") << DEFAULT << "77070" << 1;
        QTest::newRow("flag 2") << DEFAULT << "77762" << 1;
        // The bishop is in hand and 5五 is empty, so the flag alone makes this move fail.
        QTest::newRow("drop that promotes") << with(DEFAULT, {{37, "0701"}}) << "07551" << 1;
        QTest::newRow("empty origin") << DEFAULT << "55540" << 1;
        QTest::newRow("opponent's piece on the origin") << DEFAULT << "33340" << 1;
        QTest::newRow("drop with nothing in hand") << DEFAULT << "01550" << 1;
        QTest::newRow("no part in the game") << DEFAULT << "77760" << 0;
        // Lance from 9九 to the pawn on 9七. The code begins like 99999 but is an ordinary move and
        // has to be judged as one.
        QTest::newRow("onto the mover's own piece") << DEFAULT << "99970" << 1;
        // A drop needs an empty square, so it cannot capture: even an enemy pawn on 3三 stops it.
        QTest::newRow("drop onto the opponent's piece") << with(DEFAULT, {{38, "0701"}}) << "07330" << 1;
        QTest::newRow("drop onto the mover's own piece") << with(DEFAULT, {{38, "0701"}}) << "07770" << 1;
        QTest::newRow("not latin") << QStringLiteral("あ") + DEFAULT.mid(1) << "77760" << 1;
        // U+0139 and U+0136 end in the bytes of "9" and "6": a reader that drops the high byte errs.
        QTest::newRow("not ASCII, low byte a digit") << QStringLiteral("\u0139") + DEFAULT.mid(1) << "97960" << 1;
        // The escape takes exactly four hex digits, so the text is 777, one letter and a closing
        // 0. Its five characters pass a length check, and the digit check has to catch it.
        QTest::newRow("move not ASCII, low byte a digit") << DEFAULT << QStringLiteral("777\u01360") << 1;
        // Gote's piece 1 is the lowest on 3三, but sente's piece 2 stands there as well. Looking at
        // the lowest number alone would let the capture through.
        QTest::newRow("onto the mover's own piece under an enemy one")
            << with(DEFAULT, {{1, "3311"}, {2, "3301"}}) << "77330" << 1;
    }
    void malformedLeavesPositionUnchanged() {
        QFETCH(QString, position);
        QFETCH(QString, move);
        QFETCH(int, turn);
        QCOMPARE(ZavoniUtil::getCsv(position, move, turn), position);
        QCOMPARE(ZavoniUtil::getCsv(position.toStdString(), move.toStdString(), turn), position.toStdString());
        // A refused move has no written form either, so a caller gets an empty text and not the
        // name of a move that was not played.
        QCOMPARE(QString::fromStdString(ZavoniUtil::getHandStr(position.toStdString(), move.toStdString(), turn)),
                 QString());
        // The position value allows no such move either.
        const auto p = Position::parse(position.toStdString());
        // movePieces is asked where both texts are well formed; for the other rows there is no
        // position or no readable move to ask about.
        if (p && ZavoniUtil::isWellFormedXyxyn(move.toStdString()))
            QCOMPARE(p->movePieces(move.toStdString(), turn).mover, 0);
    }

    void handStr_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("text");
        QTest::newRow("pawn") << DEFAULT << "77760" << 1 << QStringLiteral("▲７六歩");
        QTest::newRow("gote pawn") << DEFAULT << "33340" << 2 << QStringLiteral("△３四歩");
        QTest::newRow("promotes") << DEFAULT << "88221" << 1 << QStringLiteral("▲２二角成");
        QTest::newRow("drop no bishop reaches")
            << with(DEFAULT, {{37, "0701"}}) << "07550" << 1 << QStringLiteral("▲５五角");
        // With the pawn moved from 7七 to 7六, the bishop on 8八 reaches 6六 through 7七, so the drop
        // needs 打. In the row before, the pawn on 7七 blocks that line.
        QTest::newRow("drop the bishop reaches")
            << with(DEFAULT, {{3, "7601"}, {37, "0701"}}) << "07660" << 1 << QStringLiteral("▲６六角打");
        // The horse starts in the zone and takes the pawn on 3三, but a promoted piece gets neither
        // 成 nor 不成.
        QTest::newRow("promoted piece moves")
            << with(DEFAULT, {{38, "2202"}}) << "22330" << 1 << QStringLiteral("▲３三馬");
        QTest::newRow("no move") << DEFAULT << "99999" << 1 << QString();
    }
    void handStr() {
        QFETCH(QString, position);
        QFETCH(QString, move);
        QFETCH(int, turn);
        QFETCH(QString, text);
        QCOMPARE(ZavoniUtil::getHandStr(position, move, turn), text);
    }

    // ---- the position value ------------------------------------------------------------

    // A code is written back exactly, whatever its states say: pieces keep their numbers,
    // hand states their digits as given, and two pieces may share a square.
    void positionWritesBackItsCode_data() {
        QTest::addColumn<QString>("csv");
        QTest::newRow("initial") << DEFAULT;
        QTest::newRow("computed, with trailing separator") << ZavoniUtil::getCsv(DEFAULT, QStringLiteral("77760"), 1);
        QTest::newRow("hand state with another kind digit") << with(DEFAULT, {{1, "0901"}, {40, "0812"}});
        QTest::newRow("two pieces on one square") << with(DEFAULT, {{1, "3311"}, {2, "3301"}});
        // Fields after the 40th are accepted on reading but not kept, so the text written back
        // ends after 40 states.
        QTest::newRow("more fields after the 40th") << DEFAULT + QStringLiteral("_x_y");
    }
    void positionWritesBackItsCode() {
        QFETCH(QString, csv);
        const auto p = Position::parse(csv.toStdString());
        QVERIFY(p);
        // toCsv closes with a separator whether or not the text read had one, so the expected text
        // is brought to that form first.
        QCOMPARE(QString::fromStdString(p->toCsv()), fields(csv).join(u'_') + u'_');
    }

    void positionRefusesMalformedCodes_data() {
        QTest::addColumn<QString>("csv");
        QTest::newRow("empty") << QString();
        // 39 states and the 38 separators between them: 39 x 5 - 1 = 194 characters.
        QTest::newRow("39 fields") << DEFAULT.left(194);
        // Removes the fifth character, the separator after the first state, and leaves the digits
        // untouched.
        QTest::newRow("no separator") << DEFAULT.left(4) + DEFAULT.mid(5);
        QTest::newRow("rank 0") << with(DEFAULT, {{7, "7001"}});
        QTest::newRow("side 2") << with(DEFAULT, {{7, "7321"}});
        QTest::newRow("promotion 3") << with(DEFAULT, {{7, "7313"}});
        // More text may follow the 40th state after a separator, but not directly against it.
        QTest::newRow("text glued to the 40th field") << DEFAULT + u'x';
    }
    void positionRefusesMalformedCodes() {
        QFETCH(QString, csv);
        QVERIFY(!Position::parse(csv.toStdString()));
        // The check on the text and the parser must refuse the same codes, or a caller that trusts
        // one would fail in the other.
        QVERIFY(!ZavoniUtil::isWellFormedCsv(csv.toStdString()));
    }

    // Squares and hands follow every move, captures and drops included: the position played
    // move by move equals the one read from the code after each move.
    void positionKeepsSquaresAndHandsInStep() {
        const char *moves[] = {"77760", "33340", "88221", "31220", "07550", "07330"};
        auto p = *Position::parse(ZavoniConst::DEFAULT_CSV);
        QString csv = DEFAULT;
        int turn = 1;
        for (const char *m : moves) {
            const auto pieces = p.movePieces(m, turn);
            QVERIFY2(pieces.mover != 0, m);
            p.play(m, turn, pieces);
            csv = ZavoniUtil::getCsv(csv, QString::fromLatin1(m), turn);
            QVERIFY2(p == *Position::parse(csv.toStdString()), m);
            // Changes 1 to 2 and 2 to 1.
            turn = 3 - turn;
        }
        // The last drop put gote's bishop from hand on 3三 (piece 38, the horse captured before).
        QCOMPARE(p.pieceAt(3, 3), 38);
        QCOMPARE(p.pieceAt(5, 5), 37);
        QCOMPARE(p.pieceAt(2, 2), 29);
        // Both bishops were captured and dropped again, so neither hand may still count one.
        QCOMPARE(p.handCount(1, ShogiConst::KOMA_KIND_KAKU), 0);
        QCOMPARE(p.handCount(2, ShogiConst::KOMA_KIND_KAKU), 0);
        // File 0 is the hand and file 10 is off the board; neither is a square, so both give 0
        // although the arguments are out of range.
        QCOMPARE(p.pieceAt(0, 7), 0);
        QCOMPARE(p.pieceAt(10, 1), 0);
    }

    void positionHands() {
        const auto p = *Position::parse(
            with(DEFAULT, {{1, "0101"}, {2, "0101"}, {5, "0111"}, {37, "0701"}, {40, "0801"}}).toStdString());
        QCOMPARE(p.handCount(1, ShogiConst::KOMA_KIND_FU), 2);
        QCOMPARE(p.handCount(2, ShogiConst::KOMA_KIND_FU), 1);
        QCOMPARE(p.handCount(1, ShogiConst::KOMA_KIND_KAKU), 1);
        // A king in hand is counted like any other kind; the position value does not refuse it.
        QCOMPARE(p.handCount(1, ShogiConst::KOMA_KIND_GYOKU), 1);
        QCOMPARE(p.handCount(0, ShogiConst::KOMA_KIND_FU), 0);
        QCOMPARE(p.findPiece('0', '1', 1), 1);
        // Pawns 1 and 2 have lower numbers but are sente's, so gote's search passes them and finds
        // 5.
        QCOMPARE(p.findPiece('0', '1', 2), 5);
        QCOMPARE(p.findPiece('0', '7', 2), 0);
        // A piece in hand is asked for by the kind digit its state shows.
        QVERIFY(p.hasPiece(1, 0, 7));
        QVERIFY(!p.hasPiece(2, 0, 7));
    }

    // Two pieces on one square, as a code from outside may have them: each side finds its own,
    // the lower number stands for the square, and moving it away leaves the other there.
    void positionWithTwoPiecesOnOneSquare() {
        auto p = *Position::parse(with(DEFAULT, {{1, "3311"}, {2, "3301"}}).toStdString()); // and pawn 11
        // Three pieces share 3三: gote's 1 and 11 and sente's 2. Without a side the lowest number
        // answers, with a side the lowest of that side.
        QCOMPARE(p.pieceAt(3, 3), 1);
        QCOMPARE(p.pieceAt(3, 3, 2), 1);
        QCOMPARE(p.pieceAt(3, 3, 1), 2);
        // Piece 1 goes to gote's hand. The square must then pass to the next number, 2, and gote's
        // own answer to 11, which earlier had been hidden behind 1.
        p.setPiece(1, *Position::Piece::fromState("0111"));
        QCOMPARE(p.pieceAt(3, 3), 2);
        QCOMPARE(p.pieceAt(3, 3, 2), 11);
        p.setPiece(2, *Position::Piece::fromState("3401"));
        QCOMPARE(p.pieceAt(3, 3), 11);
        // Sente's last piece has left 3三, so asking for sente gives 0 even though gote's pawn 11
        // still stands there.
        QCOMPARE(p.pieceAt(3, 3, 1), 0);
        QCOMPARE(p.pieceAt(3, 4), 2);
    }
};

QTEST_GUILESS_MAIN(TestPosition)
#include "test_position.moc"
