// The position after one move, all positions of a 300-move record as the record entry builds
// them, the movable signs of one selection, and a whole selection with its taps.
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace {
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

Btn *makeBtn(QObject *owner, const QString &name, const QString &cls) {
    return ControlTable::make(owner, name, cls, nullptr);
}

struct Board {
    Clip screen{nullptr, QStringLiteral("bench_mc")};
    ShogiBoard *board = new ShogiBoard(&screen, BoardLayout::WHICH_CODE_USERKIFU_IN, ShogiBoard::Marker::Regist,
                                       ShogiBoard::Picture::ForGame, QStringLiteral("gmxTxt"));
    std::unique_ptr<MoveInput> input = std::make_unique<MoveInput>(*board, MoveInput::TapMapping::Play, makeBtn);
    ~Board() { input.reset(); }
};

// A record of n moves that the movement rules allow, with captures, drops and promotions,
// chosen by a fixed sequence of pseudo-random numbers: the move list as the record entry keeps
// it (every code followed by "_").
QString makeRecord(int n) {
    Board b;
    QString csv = DEFAULT, list;
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int k = 0; k < n; ++k) {
        const int turn = k % 2 == 0 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE;
        b.board->placeKoma(csv);
        b.input->formatKomaAction(1, turn);
        QStringList moves;
        for (KomaMc *v : b.board->komas()) {
            if (!ZavoniUtil::isSameTeban(v->xybn, turn))
                continue;
            for (int f = 1; f <= 9; ++f)
                for (int r = 1; r <= 9; ++r) {
                    if (b.input->isMineKomaExist(turn, f, r) || !v->isMovable(f, r))
                        continue;
                    const QString target = QStringLiteral("%1%2").arg(f).arg(r);
                    if (v->fromKomadai()) {
                        if (!b.input->isExistAnyKoma(f, r) && !v->isNotProgress(target))
                            moves << u'0' + QString::number(v->komaKindNumber) + target + u'0';
                        continue;
                    }
                    if (f == v->fileNumber() && r == v->rankNumber())
                        continue;
                    const bool zone = turn == 1 ? (r <= 3 || v->rankNumber() <= 3) : (r >= 7 || v->rankNumber() >= 7);
                    const bool promote = zone && ZavoniUtil::isNarikomaKind(v->komaKindNumber) && !v->isPromoted() &&
                                         (v->isNotProgress(target) || next() % 2);
                    moves << v->xybn.left(2) + target + (promote ? u'1' : u'0');
                }
        }
        if (moves.isEmpty())
            break;
        const QString m = moves[int(next() % uint32_t(moves.size()))];
        csv = ZavoniUtil::getCsv(csv, m, turn);
        list += m + u'_';
    }
    return list;
}

const QString &record300() {
    static const QString r = makeRecord(300);
    return r;
}

void BM_getCsvPerMove(benchmark::State &state) {
    const QString &record = record300();
    const int n = int(record.size() / 6);
    QStringList positions{DEFAULT};
    for (int k = 1; k <= n; ++k)
        positions << ZavoniUtil::getCsv(positions.last(), record.mid((k - 1) * 6, 5), k % 2 ? 1 : 2);
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZavoniUtil::getCsv(positions[k], record.mid(k * 6, 5), (k + 1) % 2 ? 1 : 2));
        k = (k + 1) % n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_getCsvPerMove);

// The standard library form the reference server uses.
void BM_getCsvPerMoveStd(benchmark::State &state) {
    const std::string record = record300().toStdString();
    const int n = int(record.size() / 6);
    std::vector<std::string> positions{ZavoniConst::DEFAULT_CSV};
    for (int k = 1; k <= n; ++k)
        positions.push_back(
            ShogiUtil::getCsv(positions.back(), std::string_view(record).substr((k - 1) * 6, 5), k % 2 ? 1 : 2));
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ShogiUtil::getCsv(positions[k], std::string_view(record).substr(k * 6, 5), (k + 1) % 2 ? 1 : 2));
        k = (k + 1) % n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_getCsvPerMoveStd);

// Every position of the record, each from the one before, as the record entry rebuilds its
// position list.
void BM_buildRecord300(benchmark::State &state) {
    const QString &record = record300();
    const int n = int(record.split(u'_').size() - 1);
    if (n != 300)
        state.SkipWithError("the record is shorter than 300 moves");
    for (auto _ : state) {
        QStringList handCodes, csvs;
        handCodes.reserve(n);
        csvs.reserve(n);
        QString csv = DEFAULT;
        for (int k = 1; k <= n; ++k) {
            const QString code = record.mid((k - 1) * 6, 5);
            csv = ZavoniUtil::getCsv(csv, code, k % 2 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE);
            handCodes << code;
            csvs << csv;
        }
        benchmark::DoNotOptimize(csvs);
    }
    state.SetItemsProcessed(state.iterations() * n);
    int drops = 0, promotions = 0;
    for (int k = 0; k < n; ++k) {
        drops += record[k * 6] == u'0';
        promotions += record[k * 6 + 4] == u'1';
    }
    state.SetLabel(QStringLiteral("%1 drops, %2 promotions").arg(drops).arg(promotions).toStdString());
}
BENCHMARK(BM_buildRecord300)->Unit(benchmark::kMicrosecond);

// The signs of one selection: a dragon on an open middle-game board, and a piece in hand
// (every square checked for occupancy).
void BM_exeMovable(benchmark::State &state) {
    Board b;
    const bool hand = state.range(0) == 1;
    QStringList f = DEFAULT.split(u'_');
    f[35] = QStringLiteral("5502"); // sente's rook promoted on 5五
    f[36] = QStringLiteral("0701"); // a bishop in sente's hand
    f[7] = QStringLiteral("0101");
    b.board->placeKoma(f.join(u'_'));
    b.input->formatKomaAction(1, ZavoniConst::TURN_CODE_SENTE);
    KomaMc *v = b.board->koma(hand ? 37 : 36);
    v->tap(0, 0);
    if (b.input->selectionKomaMc != v)
        state.SkipWithError("the piece was not selected");
    for (auto _ : state)
        b.input->exeMovable(v);
    state.SetLabel(hand ? "bishop in hand" : "dragon on 5五");
}
BENCHMARK(BM_exeMovable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One whole selection as the user makes it: the tap that selects the piece (marker and all 81
// signs, every one changing its look) and the tap on the marker that clears them again.
void BM_selectAndDeselect(benchmark::State &state) {
    Board b;
    const bool hand = state.range(0) == 1;
    QStringList f = DEFAULT.split(u'_');
    f[35] = QStringLiteral("5502");
    f[36] = QStringLiteral("0701");
    f[7] = QStringLiteral("0101");
    b.board->placeKoma(f.join(u'_'));
    b.input->formatKomaAction(1, ZavoniConst::TURN_CODE_SENTE);
    KomaMc *v = b.board->koma(hand ? 37 : 36);
    v->tap(0, 0);
    if (b.input->selectionKomaMc != v || b.input->sign(5, 4)->state() == MovableSignMc::LOOK_NONE)
        state.SkipWithError("the piece was not selected");
    b.input->onSelection();
    for (auto _ : state) {
        v->tap(0, 0);
        b.input->onSelection();
    }
    if (b.input->selectionFlg)
        state.SkipWithError("the selection was not cleared");
    state.SetLabel(hand ? "bishop in hand" : "dragon on 5五");
}
BENCHMARK(BM_selectAndDeselect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
