// The move as shogi books write it, from positions set up piece by piece. Every row is written
// for sente from the rules of notation; the same row turned round is played by gote.
#include "position/Notation.h"
#include "position/ShogiUtil.h"

#include <QTest>

namespace {
// Index i holds file i + 1 and each sign is one QChar, so turnWritten can find a sign with indexOf
// and take its mirror at 8 - i. RANKS is laid out the same way.
const QString FILES = QStringLiteral("１２３４５６７８９");
const QString RANKS = QStringLiteral("一二三四五六七八九");

struct Name {
    const char *text;
    int kind;
    bool promoted;
};
// A promoted name shares its kind with the plain one, so と takes a pawn's number and 龍 a rook's.
// setUp matches names whole, which keeps 成香 apart from 香.
constexpr Name NAMES[] = {{"歩", 1, false},  {"香", 2, false},  {"桂", 3, false}, {"銀", 4, false}, {"金", 5, false},
                          {"飛", 6, false},  {"角", 7, false},  {"玉", 8, false}, {"と", 1, true},  {"成香", 2, true},
                          {"成桂", 3, true}, {"成銀", 4, true}, {"龍", 6, true},  {"馬", 7, true}};
// First piece number of each kind. setUp also reads the entry after a kind as the end of its
// range, so the table must reach one past the last kind used.
constexpr const int *FIRST = ShogiConst::FIRST_KOMA_OF_KIND;

// A position from "▲金49 △龍22 ▲角00" (00: in hand); every piece not named waits in the hand
// of the side that does not move, so that it reaches no square.
Position setUp(const QString &pieces, bool turned) {
    Position p;
    bool used[41] = {};
    for (const QString &t : pieces.split(u' ', Qt::SkipEmptyParts)) {
        // The comparison with turned swaps the sides, so ▲ stands for gote in a turned row.
        const bool sente = (t[0] == u'▲') != turned;
        // The name lies between the mark and the two digits: one sign in ▲金49, two in ▲成銀59.
        const QString name = t.mid(1, t.size() - 3);
        int file = t[t.size() - 2].digitValue(), rank = t[t.size() - 1].digitValue();
        // A square turns about the centre of the board, 49 becoming 61. File 0 means the hand,
        // which has no square to turn.
        if (turned && file != 0) {
            file = 10 - file;
            rank = 10 - rank;
        }
        const Name *n = std::find_if(std::begin(NAMES), std::end(NAMES),
                                     [&](const Name &x) { return name == QString::fromUtf8(x.text); });
        Q_ASSERT(n != std::end(NAMES));
        // Pieces of one kind take numbers in the order the row names them, each the lowest still
        // free.
        int number = FIRST[n->kind];
        while (used[number])
            ++number;
        // A row with more pieces of a kind than the set holds would run on into the numbers of the
        // next kind.
        Q_ASSERT(number < FIRST[n->kind + 1]);
        used[number] = true;
        // In hand the rank field carries the kind, and the promotion digit is 1 whatever the name
        // says.
        if (file == 0)
            p.setPiece(number, {0, std::uint8_t(n->kind), sente ? Side::Sente : Side::Gote, 1});
        else
            p.setPiece(number, {std::uint8_t(file), std::uint8_t(rank), sente ? Side::Sente : Side::Gote,
                                std::uint8_t(n->promoted ? 2 : 1)});
    }
    // Both kings go this way too when a row names none, so the expected texts rely on notation
    // that needs no king on the board.
    for (int number = 1; number <= 40; ++number)
        if (!used[number])
            p.setPiece(number, {0, std::uint8_t(ShogiUtil::getKomaKindFromKomaNumber(number)),
                                turned ? Side::Sente : Side::Gote, 1});
    return p;
}

QString turnMove(const QString &m) {
    // An empty previous move passes through here unchanged.
    if (m.size() != 5)
        return m;
    QString out = m;
    // A leading 0 marks a drop whose second digit is the kind, so neither digit may be turned.
    // 49580 becomes 61520, while 05580 becomes 05520.
    if (m[0] != u'0') {
        out[0] = QChar(u'0' + 10 - m[0].digitValue());
        out[1] = QChar(u'0' + 10 - m[1].digitValue());
    }
    out[2] = QChar(u'0' + 10 - m[2].digitValue());
    out[3] = QChar(u'0' + 10 - m[3].digitValue());
    return out;
}

// Only the mark and the square change. 右, 左, 上 and the like are told from the mover's side and
// hold for gote as they stand: ▲５八金右 becomes △５二金右.
QString turnWritten(const QString &w) {
    if (w.isEmpty())
        return w;
    QString out = w;
    out[0] = u'△';
    // 同 in place of a square is not in FILES, so indexOf gives -1 and just the mark changes.
    if (const int f = int(FILES.indexOf(w[1])); f >= 0) {
        out[1] = FILES[8 - f];
        out[2] = RANKS[8 - int(RANKS.indexOf(w[2]))];
    }
    return out;
}
} // namespace

class TestNotation : public QObject {
    Q_OBJECT
private slots:
    void move_data() {
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("turned");
        struct Row {
            const char *tag, *pieces, *move, *previous, *written;
        };
        // A move is origin file and rank, destination file and rank, then 1 for promotion or 0.
        // 49580 takes the gold on 4九 to 5八; with another gold on 6九 able to go there too it is 右,
        // because low files lie on sente's right. A drop such as 05580 starts with 0 and the kind.
        // An empty written text means that no notation is expected.
        const Row rows[] = {
            // 同: the destination of the move before
            {"同 pawn takes", "▲歩25 △歩24", "25240", "23240", "▲同歩"},
            {"同 bishop takes and promotes", "▲角88 △歩22", "88221", "21220", "▲同角成"},
            {"同 with a mark", "▲金49 ▲金69 △歩58", "49580", "57580", "▲同金右"},
            {"no 同 after a move elsewhere", "▲歩25 △歩24", "25240", "33340", "▲２四歩"},
            // 右 and 左: the side of the mover among pieces that go the same way
            {"right gold", "▲金49 ▲金69", "49580", "", "▲５八金右"},
            {"left gold", "▲金49 ▲金69", "69580", "", "▲５八金左"},
            {"left silver", "▲銀48 ▲銀68", "68570", "", "▲５七銀左"},
            {"left knight", "▲桂99 ▲桂79", "99870", "", "▲８七桂左"},
            {"right knight", "▲桂99 ▲桂79", "79870", "", "▲８七桂右"},
            {"right dragon sideways", "▲龍92 ▲龍32", "32520", "", "▲５二龍右"},
            {"right dragon back", "▲龍13 ▲龍22", "13240", "", "▲２四龍右"},
            {"left dragon straight back", "▲龍13 ▲龍22", "22240", "", "▲２四龍左"},
            {"left horse", "▲馬99 ▲馬19", "99550", "", "▲５五馬左"},
            {"no mark for a lone gold", "▲金49", "49580", "", "▲５八金"},
            {"no mark when the twin cannot reach", "▲金49 ▲金79", "49580", "", "▲５八金"},
            // 直: a gold-like or silver straight ahead
            {"straight gold", "▲金59 ▲金49", "59580", "", "▲５八金直"},
            {"right gold beside a straight one", "▲金59 ▲金49", "49580", "", "▲５八金右"},
            {"straight silver", "▲銀58 ▲銀68", "58570", "", "▲５七銀直"},
            {"straight gold of three", "▲金63 ▲金53 ▲金43", "53520", "", "▲５二金直"},
            {"left gold of three", "▲金63 ▲金53 ▲金43", "63520", "", "▲５二金左"},
            {"straight promoted silver", "▲成銀59 ▲成銀69", "59580", "", "▲５八成銀直"},
            {"no 直 for a dragon", "▲龍59 ▲龍49", "59580", "", "▲５八龍左"},
            {"no 直 for a lone silver", "▲銀58", "58570", "", "▲５七銀"},
            // 上, 引 and 寄: the way the mover goes, when it alone goes so
            {"gold up", "▲金59 ▲金48", "59580", "", "▲５八金上"},
            {"gold sideways", "▲金59 ▲金48", "48580", "", "▲５八金寄"},
            {"silver up", "▲銀69 ▲銀47", "69580", "", "▲５八銀上"},
            {"silver back", "▲銀69 ▲銀47", "47580", "", "▲５八銀引"},
            {"tokin up", "▲と59 ▲と57", "59580", "", "▲５八と上"},
            {"tokin back", "▲と59 ▲と57", "57580", "", "▲５八と引"},
            {"horse up", "▲馬33 ▲馬99", "99550", "", "▲５五馬上"},
            {"horse back", "▲馬33 ▲馬99", "33550", "", "▲５五馬引"},
            {"dragon sideways", "▲龍95 ▲龍51", "95550", "", "▲５五龍寄"},
            {"dragon back", "▲龍95 ▲龍51", "51550", "", "▲５五龍引"},
            {"gold and tokin are not twins", "▲金49 ▲と59", "59580", "", "▲５八と"},
            {"no 引 for a lone gold", "▲金57", "57580", "", "▲５八金"},
            {"no 寄 for a lone gold", "▲金48", "48580", "", "▲５八金"},
            // both marks when the side alone is not enough
            {"left of the two going up", "▲金69 ▲金68 ▲金49", "69580", "", "▲５八金左上"},
            {"the one sideways", "▲金69 ▲金68 ▲金49", "68580", "", "▲５八金寄"},
            {"right of the three", "▲金69 ▲金68 ▲金49", "49580", "", "▲５八金右"},
            {"right of the two going up", "▲金63 ▲金43 ▲金42", "43520", "", "▲５二金右上"},
            {"left of the two going back", "▲銀69 ▲銀67 ▲銀47", "67580", "", "▲５八銀左引"},
            {"right silver going back", "▲銀69 ▲銀67 ▲銀47", "47580", "", "▲５八銀右"},
            // 打: a drop where a piece on the board could go too
            {"gold drop beside a gold", "▲金00 ▲金49", "05580", "", "▲５八金打"},
            {"bishop drop on the bishop's line", "▲角00 ▲角99", "07550", "", "▲５五角打"},
            {"drop where the bishop is blocked", "▲角00 ▲角99 ▲歩77", "07550", "", "▲５五角"},
            {"drop where no gold reaches", "▲金00 ▲金79", "05580", "", "▲５八金"},
            {"promoted gold-like does not make a drop 打", "▲金00 ▲と59", "05580", "", "▲５八金"},
            // 成 and 不成: only where the move could promote
            {"silver promotes", "▲銀44", "44331", "", "▲３三銀成"},
            {"silver declines", "▲銀44", "44330", "", "▲３三銀不成"},
            {"silver leaving the zone declines", "▲銀33", "33440", "", "▲４四銀不成"},
            {"bishop declines", "▲角88", "88220", "", "▲２二角不成"},
            {"left silver promotes", "▲銀44 ▲銀24", "44331", "", "▲３三銀左成"},
            {"right silver declines", "▲銀44 ▲銀24", "24330", "", "▲３三銀右不成"},
            {"no 不成 outside the zone", "▲銀55", "55440", "", "▲４四銀"},
            {"no 不成 for a promoted silver", "▲成銀44", "44330", "", "▲３三成銀"},
            {"no 不成 for a gold", "▲金44", "44330", "", "▲３三金"},
            {"no 不成 for a drop in the zone", "▲銀00", "04330", "", "▲３三銀"},
            {"no piece on the origin", "▲金49", "59580", "", ""},
        };
        // The pieces go in unturned, because setUp turns them itself by the same flag; the move,
        // the previous move and the expected text are turned here. Turning the pieces here as well
        // would set them back to sente's view.
        for (const bool turned : {false, true})
            for (const Row &r : rows) {
                const QString written = QString::fromUtf8(r.written);
                QTest::addRow("%s %s", turned ? "gote" : "sente", r.tag)
                    << QString::fromUtf8(r.pieces) << (turned ? turnMove(r.move) : QString::fromLatin1(r.move))
                    << (turned ? turnMove(r.previous) : QString::fromLatin1(r.previous))
                    << (turned ? turnWritten(written) : written) << turned;
            }
    }
    void move() {
        QFETCH(QString, pieces);
        QFETCH(QString, move);
        QFETCH(QString, previous);
        QFETCH(QString, written);
        QFETCH(bool, turned);
        const Position p = setUp(pieces, turned);
        const int turn = turned ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
        QCOMPARE(QString::fromStdString(Notation::move(p, move.toStdString(), turn, previous.toStdString())), written);
    }

    // The opening moves of a game read as every record writes them.
    void fromTheInitialPosition() {
        Position p = *Position::parse(ShogiConst::DEFAULT_CSV);
        const char *moves[] = {"77760", "33340", "88221", "31220"};
        const char *written[] = {"▲７六歩", "△３四歩", "▲２二角成", "△同銀"};
        std::string previous;
        for (int i = 0; i < 4; ++i) {
            const int turn = i % 2 ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
            // The move is written before it is played, since its name depends on the piece that
            // still stands on the origin.
            QCOMPARE(QString::fromStdString(Notation::move(p, moves[i], turn, previous)),
                     QString::fromUtf8(written[i]));
            p.play(moves[i], turn, p.movePieces(moves[i], turn));
            // Handing on the move just played is what makes 31220 read △同銀: it ends on 2二, as
            // 88221 did.
            previous = moves[i];
        }
    }
};

QTEST_GUILESS_MAIN(TestNotation)
#include "test_notation.moc"
