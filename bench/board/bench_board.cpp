// The position after one move, all positions of a 300-move record as the record entry builds
// them, the movable signs of one selection, and a whole selection with its taps.
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "position/KifuFormats.h"
#include "position/Position.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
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

// A legal game of 300 moves with captures, drops and promotions (record300.txt, one move code a
// line, held to the full rules by tests/position/test_bench_record.cpp): the move list as the
// record entry keeps it (every code followed by "_").
const QString &record300() {
    static const QString r = [] {
        QFile f(QStringLiteral(ZAVONI_BENCH_RECORD));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read %s", ZAVONI_BENCH_RECORD);
        QString list;
        for (const QString &line : QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
            list += line.trimmed() + u'_';
        return list;
    }();
    return r;
}

// The move codes are cut from the record before the timing, as the standard form below reads
// them in place: what is timed is getCsv alone.
void BM_getCsvPerMove(benchmark::State &state) {
    const QString &record = record300();
    const int n = int(record.size() / 6);
    QStringList positions{DEFAULT}, moves;
    for (int k = 1; k <= n; ++k) {
        moves << record.mid((k - 1) * 6, 5);
        positions << ZavoniUtil::getCsv(positions.last(), moves.last(), k % 2 ? 1 : 2);
    }
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZavoniUtil::getCsv(positions[k], moves[k], (k + 1) % 2 ? 1 : 2));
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

// Applying one move to a position in memory: the whole record replayed on one value, each move
// found from its code and played (what a record reader does per move).
void BM_positionPlay(benchmark::State &state) {
    const std::string record = record300().toStdString();
    const int n = int(record.size() / 6);
    const Position start = *Position::parse(ZavoniConst::DEFAULT_CSV);
    for (auto _ : state) {
        Position p = start;
        for (int k = 0; k < n; ++k) {
            const std::string_view m(record.data() + k * 6, 5);
            const int turn = k % 2 == 0 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE;
            p.play(m, turn, p.movePieces(m, turn));
        }
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_positionPlay);

// The position of the selection benchmarks: sente's dragon on 5五, a bishop in sente's hand.
std::string selectionCsv() {
    QStringList f = DEFAULT.split(u'_');
    f[35] = QStringLiteral("5502");
    f[36] = QStringLiteral("0701");
    f[7] = QStringLiteral("0101");
    return f.join(u'_').toStdString();
}

// The movement rules alone for one selection: every square checked as the signs check it.
void BM_positionMovable(benchmark::State &state) {
    const Position p = *Position::parse(selectionCsv());
    const int number = state.range(0) == 1 ? 37 : 36;
    for (auto _ : state) {
        int reached = 0;
        for (int f = 1; f <= 9; ++f)
            for (int r = 1; r <= 9; ++r)
                reached += p.isProgress(number, f, r, ZavoniConst::TURN_CODE_SENTE);
        benchmark::DoNotOptimize(reached);
    }
    state.SetLabel(state.range(0) == 1 ? "bishop in hand" : "dragon on 5五");
}
BENCHMARK(BM_positionMovable)->Arg(0)->Arg(1);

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

// The record as USI moves, one a line, then the selection's position as a code: the moves the
// peer comparison (bench/position-peer) replays.
void printUsi() {
    const std::string record = record300().toStdString();
    Position p = *Position::parse(ZavoniConst::DEFAULT_CSV);
    for (size_t k = 0; k + 5 <= record.size(); k += 6) {
        const std::string_view m = std::string_view(record).substr(k, 5);
        const int turn = (k / 6) % 2 == 0 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE;
        std::printf("%s\n", KifuFormats::usiMove(p, m).c_str());
        p.play(m, turn, p.movePieces(m, turn));
    }
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--usi") == 0) {
        printUsi();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
