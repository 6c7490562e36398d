// The server's check of a move entered for a position: it accepts what the client's move
// input lets through and refuses the rest, for the same reasons.
#include "MoveCheck.h"
#include "position/ShogiConst.h"

#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

namespace {
using Changes = std::initializer_list<std::pair<int, const char *>>;

QString with(const QString &csv, Changes changes) {
    QStringList f = csv.split(u'_');
    for (const auto &[n, s] : changes)
        f[n - 1] = QString::fromLatin1(s);
    return f.join(u'_');
}

QString initial(Changes changes = {}) {
    return with(QString::fromLatin1(ShogiConst::DEFAULT_CSV), changes);
}

// Both kings on their squares, every other piece in gote's hand, then the changes.
QString sparse(Changes changes) {
    QStringList f;
    for (int n = 1; n <= 38; ++n)
        f << QStringLiteral("0%1").arg(n <= 18   ? 1
                                       : n <= 22 ? 2
                                       : n <= 26 ? 3
                                       : n <= 30 ? 4
                                       : n <= 34 ? 5
                                       : n <= 36 ? 6
                                                 : 7) +
                 QStringLiteral("11");
    f << QStringLiteral("5111") << QStringLiteral("5901");
    return with(f.join(u'_'), changes);
}
} // namespace

class TestServerMoves : public QObject {
    Q_OBJECT
private slots:
    void verdict_data() {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("verdict");
        const auto row = [](const char *name, const QString &csv, const char *move, int turn, const char *verdict) {
            QTest::newRow(name) << csv << QString::fromLatin1(move) << turn << QString::fromLatin1(verdict);
        };
        // ---- piece moves ----
        row("sente pawn push", initial(), "77760", 1, "accepted");
        row("gote pawn push", initial(), "33340", 2, "accepted");
        row("trailing separator", initial() + u'_', "77760", 1, "accepted");
        row("pawn two squares", initial(), "77750", 1, "unreachable");
        row("knight onto its own pawn", initial(), "89770", 1, "own piece");
        row("onto its own square", initial(), "77770", 1, "own piece");
        row("bishop blocked by its own pawn", initial(), "88660", 1, "unreachable");
        row("rook blocked by its own pawn", initial(), "28220", 1, "unreachable");
        row("lance blocked by its own pawn", initial(), "19160", 1, "unreachable");
        row("lance up to a gote piece, capturing", sparse({{19, "1901"}, {5, "1611"}}), "19160", 1, "accepted");
        row("lance past a gote piece", sparse({{19, "1901"}, {5, "1611"}}), "19150", 1, "unreachable");
        row("bishop blocked by gote's pawn", sparse({{38, "5501"}, {5, "3311"}}), "55220", 1, "unreachable");
        row("rook not diagonally", sparse({{36, "5501"}, {5, "4411"}}), "55440", 1, "unreachable");
        row("dragon one diagonal, capturing", sparse({{36, "5502"}, {5, "4411"}}), "55440", 1, "accepted");
        row("horse one orthogonal", sparse({{38, "5502"}}), "55540", 1, "accepted");
        row("silver not sideways", sparse({{27, "5501"}}), "55450", 1, "unreachable");
        row("gote gold not diagonally back", sparse({{31, "5511"}}), "55440", 2, "unreachable");
        row("the king may be captured", sparse({{36, "5501"}}), "55510", 1, "accepted");
        row("a king may walk into check", sparse({{36, "5611"}}), "59580", 1, "accepted");
        // ---- side to move ----
        row("gote's pawn on sente's turn", initial(), "33340", 1, "no piece");
        row("sente's pawn on gote's turn", initial(), "77760", 2, "no piece");
        row("empty origin", initial(), "55540", 1, "no piece");
        row("no part in the game", initial(), "77760", 0, "bad side");
        row("turn code 3", initial(), "77760", 3, "bad side");
        // ---- drops ----
        row("pawn drop", sparse({{1, "0101"}}), "01550", 1, "accepted");
        row("pawn drop beside its own pawn on the file", sparse({{1, "0101"}, {2, "5701"}}), "01530", 1, "accepted");
        row("pawn drop on rank 1", sparse({{1, "0101"}}), "01410", 1, "dead drop");
        row("pawn drop on rank 2", sparse({{1, "0101"}}), "01420", 1, "accepted");
        row("knight drop on rank 2", sparse({{25, "0301"}}), "03420", 1, "dead drop");
        row("knight drop on rank 3", sparse({{25, "0301"}}), "03430", 1, "accepted");
        row("gote lance drop on rank 9", sparse({}), "02190", 2, "dead drop");
        row("gote knight drop on rank 8", sparse({}), "03280", 2, "dead drop");
        row("gote lance drop on rank 8", sparse({}), "02180", 2, "accepted");
        row("drop onto gote's king", sparse({{1, "0101"}}), "01510", 1, "occupied drop");
        row("drop onto its own king", sparse({{1, "0101"}}), "01590", 1, "own piece");
        row("drop of a kind not in hand", sparse({{1, "0101"}}), "07550", 1, "no piece");
        row("drop from the other side's hand", sparse({}), "01550", 1, "no piece");
        row("captured king dropped again", sparse({{39, "0801"}}), "08550", 1, "accepted");
        // ---- promotion ----
        row("pawn into the zone, not promoting", sparse({{1, "5401"}}), "54530", 1, "accepted");
        row("pawn into the zone, promoting", sparse({{1, "5401"}}), "54531", 1, "accepted");
        row("pawn to rank 1 must promote", sparse({{1, "4201"}}), "42410", 1, "promotion required");
        row("pawn to rank 1 promoting", sparse({{1, "4201"}}), "42411", 1, "accepted");
        row("lance to rank 1 must promote", sparse({{19, "4501"}}), "45410", 1, "promotion required");
        row("knight to rank 2 must promote", sparse({{25, "4401"}}), "44320", 1, "promotion required");
        row("knight to rank 3 may stay", sparse({{25, "5501"}}), "55430", 1, "accepted");
        row("gote pawn to rank 9 must promote", sparse({{5, "4811"}}), "48490", 2, "promotion required");
        row("gote knight to rank 8 must promote", sparse({{23, "4611"}}), "46380", 2, "promotion required");
        row("promoting outside the zone", sparse({{1, "5601"}}), "56551", 1, "promotion not allowed");
        row("silver leaving the zone promotes", sparse({{27, "4301"}}), "43341", 1, "accepted");
        row("gold never promotes", sparse({{31, "4401"}}), "44431", 1, "promotion not allowed");
        row("king never promotes", initial(), "59581", 1, "promotion not allowed");
        row("promoted pawn promotes no further", sparse({{1, "4402"}}), "44431", 1, "promotion not allowed");
        row("promoted pawn to rank 1 without flag", sparse({{1, "4202"}}), "42410", 1, "accepted");
        row("gote rook into its zone may stay", sparse({{35, "5511"}}), "55570", 2, "accepted");
        // ---- malformed codes ----
        row("four characters", initial(), "7776", 1, "bad move");
        row("a letter", initial(), "7776a", 1, "bad move");
        row("destination rank 0", initial(), "77700", 1, "bad move");
        row("destination file 0", initial(), "77060", 1, "bad move");
        row("flag 2", initial(), "77762", 1, "bad move");
        row("drop that promotes", sparse({{1, "0101"}}), "01551", 1, "bad move");
        row("the end-of-game code is no move", initial(), "99999", 1, "bad move");
        row("39 fields", initial().left(194), "77760", 1, "bad position");
        row("a field that is no state", initial({{3, "7a01"}}), "77760", 1, "bad position");
        row("side digit 2", initial({{3, "7721"}}), "77760", 1, "bad position");
        row("empty position", QString(), "77760", 1, "bad position");
    }
    void verdict() {
        QFETCH(QString, csv);
        QFETCH(QString, move);
        QFETCH(int, turn);
        QFETCH(QString, verdict);
        const MoveRefusal v = zs::checkMove(csv.toStdString(), move.toStdString(), turn);
        QCOMPARE(QString::fromLatin1(zs::moveRefusalName(v)), verdict);
    }
};

QTEST_GUILESS_MAIN(TestServerMoves)
#include "test_server_moves.moc"
