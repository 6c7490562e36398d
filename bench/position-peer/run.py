#!/usr/bin/env python3
"""Ours against tsshogi on the same 300-move record (a legal game), in one run, as ratios.

Usage: bench/position-peer/run.py [BUILD_DIR] [ROUNDS] [OTHER_BUILD_DIR]
  BUILD_DIR        a release build holding bench/board/bench_board (default build-release)
  ROUNDS           how many times ours and the peer run in turn (default 7)
  OTHER_BUILD_DIR  an earlier release build, run in the same rounds: before and after in one run

The machine is shared and its speed drifts within seconds, so ours and the peer run alternately
and each ratio is taken within one round; the medians over the rounds are reported.
Installs the pinned peer into this folder (npm ci) when it is missing.
"""
import json, os, statistics, subprocess, sys, tempfile

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else "build-release"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
other = sys.argv[3] if len(sys.argv) > 3 else None


def bench_of(b):
    return os.path.join(b, "bench", "board", "bench_board")


if not os.path.isdir(os.path.join(here, "node_modules", "tsshogi")):
    lock = os.path.exists(os.path.join(here, "package-lock.json"))
    subprocess.run(["npm", "ci" if lock else "install", "--no-audit", "--no-fund"], cwd=here, check=True)

with tempfile.NamedTemporaryFile("w", suffix=".usi", delete=False) as f:
    f.write(subprocess.run([bench_of(build), "--usi"], check=True, capture_output=True, text=True).stdout)
    usi = f.name
if other:
    theirs = subprocess.run([bench_of(other), "--usi"], check=True, capture_output=True, text=True).stdout
    if theirs != open(usi).read():
        sys.exit("the other build replays another record")

FILTER = "BM_positionPlay|BM_getCsvPerMove|BM_positionMovable|BM_exeMovable"


def ours(b):
    out = json.loads(subprocess.run([bench_of(b), "--benchmark_filter=" + FILTER, "--benchmark_format=json"],
                                    check=True, capture_output=True, text=True).stdout)
    ns = {}
    for r in out["benchmarks"]:
        ns[r["name"]] = r["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[r["time_unit"]]
    return ns


def peer():
    return json.loads(subprocess.run(["node", os.path.join(here, "peer.mjs"), usi, "1000"],
                                     check=True, capture_output=True, text=True).stdout)


# (label, our benchmark, per move?, the peer's figure, what the peer does)
ROWS = [
    ("apply one move (ours: movePieces+play)", "BM_positionPlay", True, "doMoveNs", "tsshogi doMove, unchecked"),
    ("getCsv text to text, per move", "BM_getCsvPerMove", False, "doMoveNs", "tsshogi doMove"),
    ("getCsv std form, per move", "BM_getCsvPerMoveStd", False, "doMoveNs", "tsshogi doMove"),
    ("movement rules, one selection: dragon 5e", "BM_positionMovable/0", False, "dragonReachNs",
     "81 isMovable, movement rules"),
    ("movement rules, one selection: bishop in hand", "BM_positionMovable/1", False, "handBishopReachNs",
     "81 empty-square tests, movement rules"),
    ("signs of one selection: dragon 5e", "BM_exeMovable/0", False, "dragonReachNs", "81 isMovable, movement rules"),
    ("signs of one selection: bishop in hand", "BM_exeMovable/1", False, "handBishopReachNs",
     "81 empty-square tests, movement rules"),
    # The peer's full legal-move listing checks more than ours (no move into check): not like
    # with like, shown beside the rows above for what a board on its full rules costs.
    ("ours movement, peer full rules: dragon 5e", "BM_positionMovable/0", False, "dragonNs",
     "81 createMove+isValidMove, full rules"),
    ("ours movement, peer full rules: bishop in hand", "BM_positionMovable/1", False, "handBishopNs",
     "81 createMove+isValidMove, full rules"),
]

samples = []  # one (ours, peer, other) a round
loads = []
for r in range(rounds):
    loads.append(os.getloadavg()[0])
    o = ours(build)
    p = peer()
    e = ours(other) if other else None
    samples.append((o, p, e))
    print(f"round {r + 1}/{rounds}: load {loads[-1]:.1f}, move {o['BM_positionPlay'] / p['moves']:.1f} ns "
          f"against {p['doMoveNs']:.1f} ns", file=sys.stderr)
os.unlink(usi)
moves = samples[0][1]["moves"]


def value(ns, name, per_move):
    return ns[name] / moves if per_move else ns[name]


med = statistics.median
print(f"{rounds} rounds of ours then the peer; load average {min(loads):.1f}-{max(loads):.1f}; {moves} moves; "
      f"peer clone of a position {med(s[1]['cloneNs'] for s in samples):.0f} ns (subtracted)")
head = f"{'measure':48} {'ours ns':>9} {'peer ns':>9} {'peer/ours':>9} {'min':>6} {'max':>6}"
if other:
    head += f" {'before ns':>9} {'after/before':>12}"
print(head)
for label, name, per_move, key, how in ROWS:
    o = [value(s[0], name, per_move) for s in samples]
    p = [s[1][key] for s in samples]
    ratios = [pp / oo for oo, pp in zip(o, p)]
    line = f"{label:48} {med(o):9.1f} {med(p):9.1f} {med(ratios):9.2f} {min(ratios):6.2f} {max(ratios):6.2f}"
    if other:
        e = [value(s[2], name, per_move) for s in samples]
        line += f" {med(e):9.1f} {med(oo / ee for oo, ee in zip(o, e)):12.2f}"
    print(f"{line}   ({how})")
