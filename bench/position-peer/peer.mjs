// Replays a record of USI moves (one a line, in the file given) with tsshogi's unchecked doMove,
// and lists the squares of one selection two ways: by the movement rules alone (the piece reaches
// the square, which holds none of the mover's pieces; a drop needs an empty square), as our
// board's signs are, and by the full rules the way a board built on it would (a move made to
// every square and checked with isValidMove, which also keeps the king out of check). Prints
// JSON: nanoseconds per move and per selection.
import { readFileSync } from "node:fs";
import { Position, Square, PieceType, InitialPositionSFEN } from "tsshogi";

const usi = readFileSync(process.argv[2], "utf8").split("\n").filter((l) => l.length > 0);
const start = Position.newBySFEN(InitialPositionSFEN.STANDARD);

// The moves are made once against the position before each, outside the timing, as our side
// takes its codes ready-made; here the peer checks each by its full rules, so a record that is
// not a legal game stops the comparison.
const moves = [];
{
  const p = start.clone();
  for (const m of usi) {
    const move = p.createMoveByUSI(m);
    if (!move || !p.doMove(move)) throw new Error(`move ${moves.length + 1} ${m} is not legal`);
    moves.push(move);
  }
}

function time(fn, minMs) {
  for (let i = 0; i < 200; ++i) fn(); // warm-up for the JIT
  let runs = 0;
  const t0 = process.hrtime.bigint();
  let t1 = t0;
  while (Number(t1 - t0) < minMs * 1e6) {
    for (let i = 0; i < 50; ++i) fn();
    runs += 50;
    t1 = process.hrtime.bigint();
  }
  return Number(t1 - t0) / runs;
}

const replay = () => {
  const p = start.clone();
  for (const m of moves) p.doMove(m, { ignoreValidation: true });
  return p;
};
const cloneOnly = () => start.clone();

// Sente's dragon on 5e and a bishop in sente's hand: the position of the board benchmark's selection.
const selection = Position.newBySFEN("lnsgkgsnl/1r7/ppp1ppppp/9/4+R4/9/PPPPPPPPP/1B7/LNSGKGSNL b BP 1");
const listMoves = (from) => () => {
  let reached = 0;
  for (const to of Square.all) {
    const move = selection.createMove(from, to);
    if (move && selection.isValidMove(move)) ++reached;
    else if (move && from instanceof Square && selection.isValidMove(move.withPromote())) ++reached;
  }
  return reached;
};

// The movement rules alone: the position's own reach test (isMovable, which isValidMove runs
// first; private to the TypeScript types, an ordinary method at run time).
const listReach = (from) => () => {
  let reached = 0;
  const color = selection.color;
  for (const to of Square.all) {
    const there = selection.board.at(to);
    if (from instanceof Square) {
      if ((!there || there.color !== color) && selection.isMovable(from, to)) ++reached;
    } else if (!there && selection.hand(color).count(from) > 0) ++reached;
  }
  return reached;
};

const ms = Number(process.argv[3] ?? 1000);
const perReplay = time(replay, ms);
const perClone = time(cloneOnly, ms / 4);
const out = {
  moves: moves.length,
  doMoveNs: (perReplay - perClone) / moves.length,
  cloneNs: perClone,
  dragonNs: time(listMoves(Square.newByUSI("5e")), ms / 2),
  dragonSquares: listMoves(Square.newByUSI("5e"))(),
  handBishopNs: time(listMoves(PieceType.BISHOP), ms / 2),
  handBishopSquares: listMoves(PieceType.BISHOP)(),
  dragonReachNs: time(listReach(Square.newByUSI("5e")), ms / 2),
  dragonReachSquares: listReach(Square.newByUSI("5e"))(),
  handBishopReachNs: time(listReach(PieceType.BISHOP), ms / 2),
  handBishopReachSquares: listReach(PieceType.BISHOP)(),
};
console.log(JSON.stringify(out));
