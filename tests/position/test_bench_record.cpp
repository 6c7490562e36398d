// The board benchmark's record is a legal game by the full rules, and the full rules that judge it
// refuse what they must.
#include "ShogiRules.h"

#include <QFile>
#include <QTest>

namespace {
// The start position with some pieces moved: "number=xybn" each.
Position startWith(const QStringList &changes) {
    QStringList f = QString::fromLatin1(ShogiConst::DEFAULT_CSV).split(u'_');
    for (const QString &c : changes)
        f[c.section(u'=', 0, 0).toInt() - 1] = c.section(u'=', 1);
    return *Position::parse(f.join(u'_').toStdString());
}
} // namespace

class TestBenchRecord : public QObject {
    Q_OBJECT
private slots:
    void rulesRefuse_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("why");
        // Gote's bishop on 1五 pins sente's pawn on 3七 to the king on 5九.
        const QStringList pin{"38=1511"};
        QTest::newRow("pinned piece moves") << pin << 1 << "37360"
                                            << "leaves the king in check";
        QTest::newRow("free piece moves") << pin << 1 << "77760"
                                          << "";
        QTest::newRow("king taken") << QStringList{"9=0101", "36=5302"} << 1 << "53510"
                                    << "takes a king";
        QTest::newRow("second pawn") << QStringList{"8=0101"} << 1 << "01750"
                                     << "a second pawn on the file";
        // Gote's king on 1一 hemmed in by its knight and bishop, sente's gold on 1三 guarding 1二.
        const QStringList corner{"39=1111", "20=0211", "33=1301", "18=0101", "16=0101"};
        QTest::newRow("pawn drop mates") << corner << 1 << "01120"
                                         << "mate by a pawn drop";
        QTest::newRow("pawn drop checks, king escapes") << (corner + QStringList{"24=0311"}) << 1 << "01120"
                                                        << "";
    }
    void rulesRefuse() {
        QFETCH(QStringList, changes);
        QFETCH(int, turn);
        QFETCH(QString, move);
        QFETCH(QString, why);
        QCOMPARE(QString::fromStdString(ShogiRules::illegality(startWith(changes), move.toStdString(), turn)), why);
    }

    // Every move of the record is legal where it is played, and the record holds the kinds of
    // moves the benchmark is meant to time.
    void recordIsLegalGame() {
        QFile f(QStringLiteral(ZAVONI_BENCH_RECORD));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 300);
        Position p = *Position::parse(ShogiConst::DEFAULT_CSV);
        int captures = 0, drops = 0, promotions = 0;
        for (int k = 0; k < lines.size(); ++k) {
            const std::string m = lines[k].trimmed().toStdString();
            const int turn = k % 2 ? ShogiConst::TURN_CODE_GOTE : ShogiConst::TURN_CODE_SENTE;
            const std::string why = ShogiRules::illegality(p, m, turn);
            if (!why.empty())
                QFAIL(
                    qPrintable(QStringLiteral("move %1 %2: %3").arg(k + 1).arg(lines[k], QString::fromStdString(why))));
            const Position::MovePieces pieces = p.movePieces(m, turn);
            captures += pieces.captured != 0;
            drops += m[0] == '0';
            promotions += m[4] == '1';
            p.play(m, turn, pieces);
        }
        QVERIFY(captures >= 20);
        QVERIFY(drops >= 20);
        QVERIFY(promotions >= 5);
    }
};

QTEST_APPLESS_MAIN(TestBenchRecord)
#include "test_bench_record.moc"
