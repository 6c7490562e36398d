// Records written in KIF, KI2, CSA and USI and read back, and the texts the readers refuse.
#include "ShogiRules.h"
#include "position/KifuFormats.h"
#include "position/Notation.h"
#include "position/ShogiUtil.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <random>

namespace {
using Format = KifuFormats::Format;

int turnOf(size_t i) {
    return i % 2 ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
}

// What a random game of `plies` moves held: the kinds of moves the round trip must carry.
struct Game {
    std::vector<std::string> moves;
    int captures = 0, drops = 0, promotions = 0, declined = 0;
};

// A legal game chosen at random, the same for a seed on every run: no move leaves the mover's
// king in check or puts a second pawn on a file, and no pawn drop gives check (so none mates).
Game randomGame(unsigned seed, int plies) {
    static std::map<unsigned, Game> made;
    if (made.count(seed))
        return made[seed];
    std::mt19937 rng(seed);
    Game g;
    Position p = *Position::parse(ShogiConst::DEFAULT_CSV);
    for (int i = 0; i < plies; ++i) {
        const int turn = turnOf(i);
        // Legal moves less the pawn drops that give check.
        std::vector<std::string> allowed = ShogiRules::legalMoves(p, turn);
        std::erase_if(allowed, [&](const std::string &m) {
            if (m[0] != '0' || m[1] - '0' != ShogiConst::KOMA_KIND_FU)
                return false;
            Position after = p;
            after.play(m, turn, p.movePieces(m, turn));
            return ShogiRules::inCheck(after, 3 - turn);
        });
        if (allowed.empty())
            break;
        const std::string m = allowed[rng() % allowed.size()];
        const Position::MovePieces pieces = p.movePieces(m, turn);
        g.captures += pieces.captured != 0;
        g.drops += m[0] == '0';
        g.promotions += m[4] == '1';
        g.declined += m[4] == '0' && m[0] != '0' &&
                      Position::isNariJudge(turn, p.piece(pieces.mover),
                                            ShogiUtil::getKomaKindFromKomaNumber(pieces.mover), m[3] - '0');
        p.play(m, turn, pieces);
        g.moves.push_back(m);
    }
    return made[seed] = g;
}

std::string write(const KifuRecord &r, Format f) {
    switch (f) {
    case Format::Kif:
        return KifuFormats::writeKif(r);
    case Format::Ki2:
        return KifuFormats::writeKi2(r);
    case Format::Csa:
        return KifuFormats::writeCsa(r);
    case Format::Usi:
        return KifuFormats::writeUsi(r);
    }
    return {};
}

QStringList qt(const std::vector<std::string> &moves) {
    QStringList out;
    for (const std::string &m : moves)
        out << QString::fromStdString(m);
    return out;
}

const std::vector<std::string> OPENING = {"77760", "33340", "88221", "31220"};

// The board of the initial position as KIF writes it, nine rank lines.
const QString INITIAL_DIAGRAM = QStringLiteral("|v香v桂v銀v金v玉v金v銀v桂v香|一\n| ・v飛 ・ ・ ・ ・ ・v角 ・|二\n"
                                               "|v歩v歩v歩v歩v歩v歩v歩v歩v歩|三\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\n"
                                               "| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\n"
                                               "| 歩 歩 歩 歩 歩 歩 歩 歩 歩|七\n| ・ 角 ・ ・ ・ ・ ・ 飛 ・|八\n"
                                               "| 香 桂 銀 金 玉 金 銀 桂 香|九\n");
} // namespace

Q_DECLARE_METATYPE(Format)

class TestKifuFormats : public QObject {
    Q_OBJECT
private slots:
    // The opening with a bishop exchange, in each format as its rules write it.
    void writesEachFormat() {
        KifuRecord r;
        r.moves = OPENING;
        r.sente = "先手の人";
        r.gote = "後手の人";
        const QString kif = QString::fromStdString(KifuFormats::writeKif(r));
        QVERIFY(kif.startsWith(QStringLiteral("手合割：平手\n先手：先手の人\n後手：後手の人\n手数----指手")));
        QVERIFY(kif.contains(QStringLiteral("\n   1 ７六歩(77) ")));
        QVERIFY(kif.contains(QStringLiteral("\n   3 ２二角成(88) ")));
        QVERIFY(kif.contains(QStringLiteral("\n   4 同　銀(31) ")));
        QVERIFY(kif.contains(QStringLiteral("\n   5 中断")));
        QVERIFY(kif.endsWith(QStringLiteral("\nまで4手で中断\n")));

        QCOMPARE(QString::fromStdString(KifuFormats::writeKi2(r)).section(u'\n', 3),
                 QStringLiteral("▲７六歩    △３四歩    ▲２二角成    △同銀\nまで4手で中断\n"));
        QCOMPARE(QString::fromStdString(KifuFormats::writeCsa(r)),
                 QStringLiteral("V2.2\nN+先手の人\nN-後手の人\nPI\n+\n+7776FU\n-3334FU\n+8822UM\n-3122GI\n%CHUDAN\n"));
        QCOMPARE(KifuFormats::writeUsi(r), std::string("position startpos moves 7g7f 3c3d 8h2b+ 3a2b\n"));
        QCOMPARE(KifuFormats::writeSfen(r),
                 std::string("lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b Bb 5"));
        QCOMPARE(KifuFormats::writeSfen({}),
                 std::string("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"));

        // A drop, a declined promotion and a resignation, and the winner it names.
        r.moves.insert(r.moves.end(), {"07550", "41320", "55330", "99999"});
        const QString more = QString::fromStdString(KifuFormats::writeKif(r));
        QVERIFY(more.contains(QStringLiteral("\n   5 ５五角打 ")));
        // KIF leaves a declined promotion unmarked; KI2 writes it as books do.
        QVERIFY(more.contains(QStringLiteral("\n   7 ３三角(55) ")));
        QVERIFY(!more.contains(QStringLiteral("不成")));
        QVERIFY(QString::fromStdString(KifuFormats::writeKi2(r)).contains(QStringLiteral("▲３三角不成")));
        QVERIFY(more.contains(QStringLiteral("\n   8 投了")));
        QVERIFY(more.endsWith(QStringLiteral("まで7手で先手の勝ち\n")));
        QVERIFY(QString::fromStdString(KifuFormats::writeCsa(r))
                    .endsWith(QStringLiteral("+0055KA\n-4132KI\n+5533KA\n%TORYO\n")));
        QCOMPARE(KifuFormats::writeUsi(r),
                 std::string("position startpos moves 7g7f 3c3d 8h2b+ 3a2b B*5e 4a3b 5e3c\n"));
        QVERIFY(QString::fromStdString(KifuFormats::writeKi2(r)).contains(QStringLiteral("▲５五角打")) == false);
    }

    void roundTrip_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<unsigned>("seed");
        for (const auto &[name, f] : {std::pair{"KIF", Format::Kif}, std::pair{"KI2", Format::Ki2},
                                      std::pair{"CSA", Format::Csa}, std::pair{"USI", Format::Usi}})
            for (const unsigned seed : {1u, 2u, 3u, 5u})
                QTest::addRow("%s game %u", name, seed) << f << seed;
    }
    // Long random legal games of every kind of move, declined promotions among them, come back
    // move for move with their ending, through the reader of the format and through the one that
    // tells the format from the text. KIF carries the declined promotions unmarked.
    void roundTrip() {
        QFETCH(Format, format);
        QFETCH(unsigned, seed);
        const Game g = randomGame(seed, 160);
        QCOMPARE(g.moves.size(), size_t(160));
        QVERIFY(g.captures > 0 && g.drops > 0 && g.promotions > 0 && g.declined > 0);
        KifuRecord r;
        r.moves = g.moves;
        if (seed % 2 && format != Format::Usi)
            r.moves.push_back(ShogiConst::XYXYN_FINISH);
        r.timeUp = seed % 4 == 2 && format != Format::Usi;
        const std::string text = write(r, format);
        if (format == Format::Kif)
            QVERIFY(!QString::fromStdString(text).contains(QStringLiteral("不成")));
        for (const KifuRead &back : {KifuFormats::read(text, format), KifuFormats::read(text)}) {
            QVERIFY2(back.ok(), back.error.c_str());
            QCOMPARE(qt(back.record.moves), qt(r.moves));
            QCOMPARE(back.record.timeUp, r.timeUp);
        }
    }

    // The rules let a king be taken and dropped again; every format carries that too.
    void kingTakenAndDropped() {
        KifuRecord r;
        r.moves = {"77760", "33340", "88221", "13140", "22310", "14150", "31410", "15160", "41510", "16170", "08550"};
        for (const Format f : {Format::Kif, Format::Ki2, Format::Csa, Format::Usi}) {
            const std::string text = write(r, f);
            const KifuRead back = KifuFormats::read(text, f);
            QVERIFY2(back.ok(), back.error.c_str());
            QCOMPARE(qt(back.record.moves), qt(r.moves));
        }
        QVERIFY(KifuFormats::writeUsi(r).ends_with(" K*5e\n"));
    }

    // Texts that other programs write the same moves in.
    void readsOtherSpellings_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("KIF with a header, times and 同 with a plain space")
            << "# comment\n開始日時：2024/01/02\n手合割：平手\n先手：A\n後手：B\n手数----指手---------消費時間--\n"
               "   1 ７六歩(77)   ( 0:01/00:00:01)\n   2 ３四歩(33)\n   3 ２二角成(88)\n   4 同 銀(31)\n   5 中断\n";
        QTest::newRow("KIF with side marks and ASCII colons")
            << "開始日時:2024/01/02 10:00\n手合割:平手\n先手:A\n後手:B\n手数----指手---------消費時間--\n"
               "   1 ▲７六歩(77)   ( 0:01/00:00:01)\n   2 △３四歩(33)\n   3 ▲２二角成(88)\n   4 △同　銀(31)\n";
        QTest::newRow("KIF from a diagram of the initial position")
            << "後手の持駒：なし\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n" + INITIAL_DIAGRAM +
                   "先手の持駒：なし\n先手番\n手数----指手---------消費時間--\n"
                   "   1 ７六歩(77)\n   2 ３四歩(33)\n   3 ２二角成(88)\n   4 同　銀(31)\n";
        QTest::newRow("KI2 from a diagram of the initial position, 王 for gote's king")
            << "後手の持駒：\n" + QString(INITIAL_DIAGRAM).replace(QStringLiteral("v玉"), QStringLiteral("v王")) +
                   "先手の持駒：\n▲７六歩 △３四歩 ▲２二角成 △同銀\n";
        QTest::newRow("KI2 with the other side marks and spaces")
            << "手合割：平手\n☗７六歩 ☖３四歩\n☗２二角成　☖同　銀\nまで4手で中断\n";
        QTest::newRow("CSA with statements on one line and times")
            << "'comment\nV2.2\nN+A\nN-B\nP1-KY-KE-GI-KI-OU-KI-GI-KE-KY\nP2 * -HI *  *  *  *  * -KA * \n"
               "P3-FU-FU-FU-FU-FU-FU-FU-FU-FU\nP4 *  *  *  *  *  *  *  *  * \nP5 *  *  *  *  *  *  *  *  * \n"
               "P6 *  *  *  *  *  *  *  *  * \nP7+FU+FU+FU+FU+FU+FU+FU+FU+FU\nP8 * +KA *  *  *  *  * +HI * \n"
               "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY\n+\n+7776FU,T3\n-3334FU\nT5\n+8822UM,-3122GI\n%CHUDAN\n";
        QTest::newRow("USI from the initial SFEN") << "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/"
                                                      "LNSGKGSNL b - 1 moves 7g7f 3c3d 8h2b+ 3a2b\n";
        QTest::newRow("bare USI moves, Windows line ends") << "7g7f 3c3d\r\n8h2b+ 3a2b\r\n";
    }
    void readsOtherSpellings() {
        QFETCH(QString, text);
        const KifuRead r = KifuFormats::read(text.toStdString());
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(qt(r.record.moves), qt(OPENING));
    }

    void refuses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QString kifHead = QStringLiteral("手合割：平手\n手数----指手---------消費時間--\n");
        QTest::newRow("KIF handicap") << "手合割：香落ち\n   1 ３四歩(33)\n" << 1 << "平手ではありません";
        QString moved = INITIAL_DIAGRAM;
        moved.replace(QStringLiteral("| 歩 歩 歩 歩 歩 歩 歩 歩 歩|七"),
                      QStringLiteral("| 歩 歩 ・ 歩 歩 歩 歩 歩 歩|七"));
        QTest::newRow("KIF from another diagram")
            << "後手の持駒：なし\n" + moved << 8 << "局面図が初期局面ではありません";
        QTest::newRow("KIF diagram with a hand") << "後手の持駒：歩\n" + INITIAL_DIAGRAM << 1 << "局面図";
        QTest::newRow("KIF diagram cut short") << "後手の持駒：なし\n+---------------------------+\n" +
                                                      INITIAL_DIAGRAM.section(u'\n', 0, 2) + "\n   1 ７六歩(77)\n"
                                               << 6 << "局面図";
        QTest::newRow("KIF diagram with gote to move")
            << "後手の持駒：なし\n" + INITIAL_DIAGRAM + "先手の持駒：なし\n後手番\n"
            << 12 << "後手から";
        QTest::newRow("KIF side mark of the other side") << kifHead + "   1 △７六歩(77)\n" << 3 << "1手目の手番の印";
        QTest::newRow("KIF move the piece cannot make") << kifHead + "   1 ７六歩(77)\n   2 ３五歩(33)\n"
                                                        << 4 << "2手目「３五歩(33)」は指せません";
        QTest::newRow("KIF origin of another piece") << kifHead + "   1 ７六銀(77)\n" << 3 << "７七の駒は歩です";
        QTest::newRow("KIF number out of order") << kifHead + "   1 ７六歩(77)\n   3 ３四歩(33)\n" << 4 << "手数が2";
        QTest::newRow("KIF 同 first") << kifHead + "   1 同　歩(77)\n" << 3 << "「同」の前";
        QTest::newRow("KIF no origin") << kifHead + "   1 ７六歩\n" << 3 << "括弧";
        QTest::newRow("KIF drop of a piece not in hand") << kifHead + "   1 ５五角打\n" << 3 << "持っていません";
        QTest::newRow("KIF promotion outside the zone") << kifHead + "   1 ７六歩成(77)\n" << 3 << "成れない";
        QTest::newRow("KI2 twin golds without a mark") << "▲５八金\n" << 1 << "印が合いません";
        QTest::newRow("KI2 nothing reaches") << "▲７六歩 △３四歩\n▲５五飛\n" << 2 << "3手目「▲５五飛」";
        QTest::newRow("KI2 gote first") << "△３四歩\n" << 1 << "手番の印";
        QTest::newRow("KI2 unreadable line") << "▲７六歩\nこんにちは\n" << 2 << "指し手の行として読めません";
        QTest::newRow("CSA handicap") << "V2.2\nPI82HI\n+\n" << 2 << "駒落ち";
        QTest::newRow("CSA gote first") << "PI\n-\n-3334FU\n" << 2 << "後手から";
        QTest::newRow("CSA edited board") << "P1-KY-KE-GI-KI-OU-KI-GI-KE * \n" << 1 << "初期局面ではありません";
        QTest::newRow("CSA illegal move") << "PI\n+\n+7776FU\n-3335FU\n" << 4 << "2手目「-3335FU」は指せません";
        QTest::newRow("CSA wrong piece") << "PI\n+\n+7776KI\n" << 3 << "７七の駒は歩です";
        QTest::newRow("CSA wrong side") << "PI\n+\n-3334FU\n" << 3 << "手番の印";
        QTest::newRow("USI other position")
            << "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSN1 b - 1 moves 7g7f\n"
            << 1 << "SFEN";
        QTest::newRow("USI illegal move") << "position startpos moves 7g7f 3c3e\n" << 1 << "2手目「3c3e」";
        QTest::newRow("USI unreadable move") << "position startpos\nmoves 7g7f 3c3z\n"
                                             << 2 << "USIの指し手として読めません";
        QTest::newRow("no record at all") << "hello, world\n" << 1 << "どの棋譜としても読めません";
    }
    // Every refusal names the line and the reason, and keeps no moves.
    void refuses() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const KifuRead r = KifuFormats::read(text.toStdString());
        QVERIFY(!r.ok());
        const QString error = QString::fromStdString(r.error);
        QVERIFY2(error.startsWith(QStringLiteral("%1行目: ").arg(line)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(r.line, line);
        QVERIFY(r.record.moves.empty());
    }

    // One move typed by a player, read from the position after the moves before it.
    void readsTypedMoves_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("error");
        const QStringList none;
        const QStringList three{"77760", "33340", "88221"};
        QTest::newRow("book form") << none << "▲７六歩"
                                   << "77760" << false << "";
        QTest::newRow("ASCII digits, no side mark") << none << "76歩"
                                                    << "77760" << false << "";
        QTest::newRow("USI") << none << "7g7f"
                             << "77760" << false << "";
        QTest::newRow("gote's move") << QStringList{"77760"} << "34歩"
                                     << "33340" << false << "";
        QTest::newRow("同 takes the last destination") << three << "同銀"
                                                       << "31220" << false << "";
        QTest::newRow("promotion typed") << QStringList{"77760", "33340"} << "２二角成"
                                         << "88221" << false << "";
        QTest::newRow("declined promotion typed") << QStringList{"77760", "33340"} << "22角不成"
                                                  << "88220" << false << "";
        QTest::newRow("promotion left to ask") << QStringList{"77760", "33340"} << "２二角"
                                               << "88220" << true << "";
        QTest::newRow("drop") << QStringList{"77760", "33340", "88221", "31220"} << "５五角打"
                              << "07550" << false << "";
        QTest::newRow("ambiguous") << none << "58金"
                                   << "" << false << "印が合いません";
        QTest::newRow("nothing reaches") << none << "５五飛"
                                         << "" << false << "行ける駒がありません";
        QTest::newRow("other side's mark") << none << "△３四歩"
                                           << "" << false << "手番の印";
        QTest::newRow("impossible USI") << none << "7g7e"
                                        << "" << false << "指せません";
        QTest::newRow("同 with no move before") << none << "同歩"
                                                << "" << false << "前に指し手がありません";
        QTest::newRow("not a move") << none << "こんにちは"
                                    << "" << false << "読めません";
        QTest::newRow("nothing typed") << none << "  "
                                       << "" << false << "指し手がありません";
    }
    void readsTypedMoves() {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, ask);
        QFETCH(QString, error);
        Position p = *Position::parse(ShogiConst::DEFAULT_CSV);
        for (int i = 0; i < before.size(); ++i) {
            const std::string m = before[i].toStdString();
            p.play(m, turnOf(size_t(i)), p.movePieces(m, turnOf(size_t(i))));
        }
        const std::string previous = before.isEmpty() ? std::string() : before.last().toStdString();
        const KifuFormats::TypedMove t =
            KifuFormats::readMove(p, turnOf(size_t(before.size())), previous, text.toStdString());
        QCOMPARE(QString::fromStdString(t.code), code);
        QCOMPARE(t.askPromotion, ask);
        QVERIFY2(error.isEmpty() ? t.error.empty() : QString::fromStdString(t.error).contains(error), t.error.c_str());
        // A reason names the text, not a line or a move number of a record.
        QVERIFY(!QString::fromStdString(t.error).contains(QStringLiteral("行目")));
    }

    // Names, the title and the date come back from the headers of each format.
    void readsNames() {
        KifuRecord r;
        r.moves = OPENING;
        r.sente = "あ";
        r.gote = "い";
        r.title = "研究会";
        r.date = "2024/01/31 10:00:00";
        for (const Format f : {Format::Kif, Format::Ki2, Format::Csa}) {
            const KifuRead back = KifuFormats::read(write(r, f));
            QVERIFY2(back.ok(), back.error.c_str());
            QCOMPARE(back.record.sente, r.sente);
            QCOMPARE(back.record.gote, r.gote);
            QCOMPARE(back.record.title, r.title);
            QCOMPARE(back.record.date, r.date);
        }
    }

    // How other programs write the end of a game: a loss on time is no resignation.
    void readsTheEnding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("resigned");
        QTest::addColumn<bool>("timeUp");
        const QString ki2 = QStringLiteral("▲７六歩 △３四歩 ▲２二角成 △同銀\n");
        const QString kif = QStringLiteral("手数----指手--\n   1 ７六歩(77)\n   2 ３四歩(33)\n   3 ２二角成(88)\n"
                                           "   4 同　銀(31)\n");
        QTest::newRow("KI2 resignation") << ki2 + "まで4手で後手の勝ち\n" << true << false;
        QTest::newRow("KI2 time loss") << ki2 + "まで4手で時間切れにより後手の勝ち\n" << false << true;
        QTest::newRow("KI2 stopped") << ki2 + "まで4手で中断\n" << false << false;
        QTest::newRow("KIF resignation") << kif + "   5 投了\nまで4手で後手の勝ち\n" << true << false;
        QTest::newRow("KIF time loss") << kif + "   5 切れ負け\nまで4手で時間切れにより後手の勝ち\n" << false << true;
        QTest::newRow("KIF time loss in the closing line only") << kif + "まで4手で時間切れにより後手の勝ち\n"
                                                                << false << true;
        QTest::newRow("KIF stopped") << kif + "   5 中断\nまで4手で中断\n" << false << false;
        QTest::newRow("CSA time loss") << "PI\n+\n+7776FU\n-3334FU\n+8822UM\n-3122GI\n%TIME_UP\n" << false << true;
    }
    void readsTheEnding() {
        QFETCH(QString, text);
        QFETCH(bool, resigned);
        QFETCH(bool, timeUp);
        const KifuRead r = KifuFormats::read(text.toStdString());
        QVERIFY2(r.ok(), r.error.c_str());
        std::vector<std::string> moves = OPENING;
        if (resigned)
            moves.push_back(ShogiConst::XYXYN_FINISH);
        QCOMPARE(qt(r.record.moves), qt(moves));
        QCOMPARE(r.record.timeUp, timeUp);
    }
};

QTEST_GUILESS_MAIN(TestKifuFormats)
#include "test_kifu_formats.moc"
