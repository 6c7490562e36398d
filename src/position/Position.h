#pragma once
#include "Types.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One position as a value: the state of each of the 40 numbered pieces, with the 81 squares
// and both hands kept beside them so that the movement rules need no search. It is read once
// from a position code and written back to exactly the same code: a piece keeps its number
// and its four digits as given.
//
// The movement rules are pure functions of the position (or of their arguments alone). They
// make no check of check, repetition, two pawns on a file or mate by a pawn drop.
class Position {
public:
    // The four digits of a piece state xybn: file (0 in hand), rank (in hand: the kind as
    // written), side digit (0 sente, 1 gote) and promotion digit (1, or 2 promoted). A rank of
    // 0 means no state: a piece that was never placed.
    struct Piece {
        std::uint8_t x = 0, y = 0;
        Side side = Side::Sente;
        std::uint8_t n = 1;

        bool placed() const { return y != 0; }
        bool inHand() const { return placed() && x == 0; }
        bool onBoard() const { return placed() && x != 0; }
        bool promoted() const { return n == 2; }
        bool sente() const { return side == Side::Sente; }
        // The turn code of the owner: 1 sente, 2 gote.
        int turnCode() const { return Wire::turnCode(side); }
        // A well-formed state, or nothing.
        static std::optional<Piece> fromState(std::string_view xybn);
        std::string state() const;
        bool operator==(const Piece &) const = default;
    };

    // The pieces that a move moves and captures (numbers; 0 for none).
    struct MovePieces {
        int mover = 0;
        int captured = 0;
    };

    // A position with no piece placed (a board not yet drawn).
    Position() = default;
    // The first 40 fields of a well-formed position code; nothing when it is malformed.
    static std::optional<Position> parse(std::string_view csv);
    // The position code, every state followed by "_". Unplaced pieces write nothing.
    std::string toCsv() const;

    static bool isPieceNumber(int komaNumber) { return komaNumber >= 1 && komaNumber <= ShogiConst::KOMA_COUNT; }
    // The kind of a piece number (the numbers of a kind run in one block); None outside 1 to 40.
    static Kind kindOf(int komaNumber) { return isPieceNumber(komaNumber) ? KIND_OF[komaNumber] : Kind::None; }
    // The piece's state; an unplaced one for a number outside 1 to 40.
    const Piece &piece(int komaNumber) const;
    // Moves one piece to the given state, keeping squares and hands in step.
    void setPiece(int komaNumber, const Piece &piece);

    // The lowest-numbered piece on the square (either side, or only that side's), 0 when there
    // is none or the square is off the board.
    int pieceAt(int file, int rank) const;
    int pieceAt(int file, int rank, Side side) const;
    // A piece of that side has this file and rank; file 0 asks for a piece in hand whose state
    // shows the kind digit `rank`.
    bool hasPiece(Side side, int file, int rank) const;
    // Pieces of that kind (by number) that the side holds in hand.
    int handCount(Side side, int kind) const;
    // The move code's way of naming a piece: the lowest-numbered piece of the side on (x, y),
    // or with x '0' its lowest-numbered piece in hand of kind y. 0 when there is none.
    int findPiece(char x, char y, Side side) const;

    // ---- a move code on this position ------------------------------------------------------
    // For a well-formed move code: the mover is 0 when the move cannot be made (no piece of
    // the mover named by the origin, one of its own pieces on the destination, or for a drop
    // any piece there).
    MovePieces movePieces(std::string_view xyxyn, Side side) const;
    // Plays a well-formed move that movePieces allows: the mover goes to the destination and
    // promotes when the flag says so; a captured piece goes to the mover's hand unpromoted.
    void play(std::string_view xyxyn, Side side, const MovePieces &pieces);

    // ---- movement rules ------------------------------------------------------------------
    // The piece's movement reaches the target; always true for a piece in hand.
    bool isMovable(int komaNumber, int tx, int ty) const;
    bool isMovableFu(int komaNumber, int tx, int ty) const;
    bool isMovableKyo(int komaNumber, int tx, int ty) const;
    bool isMovableKei(int komaNumber, int tx, int ty) const;
    bool isMovableGin(int komaNumber, int tx, int ty) const;
    bool isMovableKin(int komaNumber, int tx, int ty) const;
    bool isMovableHisha(int komaNumber, int tx, int ty) const;
    bool isMovableKaku(int komaNumber, int tx, int ty) const;
    bool isMovableGyoku(int komaNumber, int tx, int ty) const;
    // A piece stands strictly between (x, y) and the target on the line joining them. A target
    // on no line is never reached: the walk gives up after 11 squares.
    bool isKomaExistBetween(int x, int y, int tx, int ty) const;
    // The rank is one the piece could never leave (its owner from its own side digit).
    bool isNotProgress(int komaNumber, int rank) const;
    // The acceptance check of a move entered by that side: the target is on the board and
    // holds none of its pieces, the piece's movement reaches it, and a drop goes to an empty
    // square it can leave again.
    bool isProgress(int komaNumber, int tx, int ty, Side side) const;

    static bool isFuKyoKei(int kind);
    // A square on that rank is dead for that kind of that side.
    static bool isStopPlace(Side side, int rank, int kind);
    // False only for a drop onto a dead square.
    static bool isIkidokoro(Side side, int rank, int kind, bool fromHand);
    // The target rank or the origin rank lies in the promotion zone of the side to move.
    static bool isNariArea(Side side, int originRank, int targetRank);
    // The move of the piece that had the state `origin` before it moved may promote (the zone,
    // a kind that promotes, not a drop, not promoted yet).
    static bool isNariJudge(Side side, const Piece &origin, int kind, int targetRank);

    // ---- the same with a turn code ---------------------------------------------------------
    // For callers that hold the wire's turn code (1 sente, 2 gote). A code that names no side
    // (0, the onlooker's) has no pieces, no moves and no rules: no piece is found, no move is
    // made or allowed, no square is dead and no zone is near.
    int pieceAt(int file, int rank, int turnCode) const {
        const auto side = Wire::side(turnCode);
        return side ? pieceAt(file, rank, *side) : 0;
    }
    bool hasPiece(int turnCode, int file, int rank) const {
        const auto side = Wire::side(turnCode);
        return side && hasPiece(*side, file, rank);
    }
    int handCount(int turnCode, int kind) const {
        const auto side = Wire::side(turnCode);
        return side ? handCount(*side, kind) : 0;
    }
    int findPiece(char x, char y, int turnCode) const {
        const auto side = Wire::side(turnCode);
        return side ? findPiece(x, y, *side) : 0;
    }
    MovePieces movePieces(std::string_view xyxyn, int turnCode) const {
        const auto side = Wire::side(turnCode);
        return side ? movePieces(xyxyn, *side) : MovePieces{};
    }
    void play(std::string_view xyxyn, int turnCode, const MovePieces &pieces) {
        if (const auto side = Wire::side(turnCode))
            play(xyxyn, *side, pieces);
    }
    bool isProgress(int komaNumber, int tx, int ty, int turnCode) const {
        const auto side = Wire::side(turnCode);
        return side && isProgress(komaNumber, tx, ty, *side);
    }
    static bool isStopPlace(int turnCode, int rank, int kind) {
        const auto side = Wire::side(turnCode);
        return side && isStopPlace(*side, rank, kind);
    }
    static bool isIkidokoro(int turnCode, int rank, int kind, bool fromHand) {
        return !(fromHand && isStopPlace(turnCode, rank, kind));
    }
    static bool isNariArea(int turnCode, int originRank, int targetRank) {
        const auto side = Wire::side(turnCode);
        return side && isNariArea(*side, originRank, targetRank);
    }
    static bool isNariJudge(int turnCode, const Piece &origin, int kind, int targetRank) {
        const auto side = Wire::side(turnCode);
        return side && isNariJudge(*side, origin, kind, targetRank);
    }

    bool operator==(const Position &) const = default;

private:
    // The kind of each piece number, and the bits of each kind's numbers in a hand mask (none
    // for kind 0).
    static constexpr std::array<Kind, ShogiConst::KOMA_COUNT + 1> KIND_OF = [] {
        constexpr const int *first = ShogiConst::FIRST_KOMA_OF_KIND;
        std::array<Kind, ShogiConst::KOMA_COUNT + 1> k{};
        for (int kind = 1; kind <= 8; ++kind)
            for (int i = first[kind]; i < first[kind + 1]; ++i)
                k[i] = Kind(kind);
        return k;
    }();
    static constexpr std::array<std::uint64_t, 9> KIND_BITS = [] {
        std::array<std::uint64_t, 9> b{};
        for (int i = 1; i <= ShogiConst::KOMA_COUNT; ++i)
            b[size_t(KIND_OF[i])] |= std::uint64_t(1) << (i - 1);
        return b;
    }();

    static int square(int file, int rank) { return (file - 1) * 9 + rank - 1; }
    static std::uint64_t bit(int komaNumber) { return std::uint64_t(1) << (komaNumber - 1); }
    void remove(int komaNumber);
    void place(int komaNumber);
    // The general forms of a move, for positions with a square holding two pieces (and, for
    // movePieces, codes that are not well formed).
    MovePieces movePiecesStacked(std::string_view xyxyn, Side side) const;
    void playStacked(std::string_view xyxyn, Side side, const MovePieces &pieces);

    std::array<Piece, ShogiConst::KOMA_COUNT> pieces_{};
    // The lowest-numbered piece on each square and how many more stand there: codes from outside
    // may put two pieces on one square, and the rules must read them as the code does.
    std::array<std::uint8_t, 81> squares_{};
    std::array<std::uint8_t, 81> extras_{}; // the pieces beyond the first on each square
    // Squares holding more than one piece; while there are none, a move edits only the squares
    // and pieces it touches.
    std::uint16_t stacked_ = 0;
    // The pieces in each side's hand, one bit a number (bit 0 for piece 1).
    std::array<std::uint64_t, 2> hands_{};
};

// A move on a position with no stacked square is inline: it is the inner step of every reader
// of a record.
inline Position::MovePieces Position::movePieces(std::string_view m, Side s) const {
    // With no square holding two pieces, the piece on a square is the only one there: one
    // look-up of each square answers for both sides.
    const unsigned fx = unsigned(m[0] - '0'), fy = unsigned(m[1] - '0');
    const unsigned tx = unsigned(m[2] - '1'), ty = unsigned(m[3] - '1');
    const unsigned side = unsigned(s);
    if (stacked_ != 0 || tx > 8 || ty > 8)
        return movePiecesStacked(m, s);
    const int target = squares_[tx * 9 + ty];
    if (fx == 0) {
        if (target != 0 || fy - 1 > 7)
            return {};
        const std::uint64_t held = hands_[side] & KIND_BITS[fy];
        return {held ? std::countr_zero(held) + 1 : 0, 0};
    }
    if (fx > 9 || fy - 1 > 8)
        return {};
    const int mover = squares_[(fx - 1) * 9 + fy - 1];
    if (mover == 0 || unsigned(pieces_[mover - 1].side) != side)
        return {};
    // An empty destination reads piece 1's side and ignores it: no branch on a capture.
    if ((target != 0) & (unsigned(pieces_[target - (target != 0)].side) == side))
        return {};
    return {mover, target};
}

inline void Position::play(std::string_view m, Side side, const MovePieces &pieces) {
    if (stacked_ != 0)
        return playStacked(m, side, pieces);
    // No square holds two pieces and the move keeps it so: the mover replaces whatever stood on
    // the destination. Everything is read from the code (movePieces found the mover on its
    // origin), and nothing branches on the kind of move, which a record mixes unpredictably.
    const std::uint8_t tx = std::uint8_t(m[2] - '0'), ty = std::uint8_t(m[3] - '0');
    const bool promotes = m[4] == '1';
    const int mover = pieces.mover, captured = pieces.captured;
    const int to = square(tx, ty);
    // A drop clears the destination in place of an origin; the destination is written after.
    // (Masks, not a conditional, which the compiler turned into the very branch this avoids.)
    const int dropMask = -int(m[0] == '0');
    const int from = (to & dropMask) | (square(m[0] - '0', m[1] - '0') & ~dropMask);
    squares_[from] = 0;
    squares_[to] = std::uint8_t(mover);
    // The mover is the side's: its bit leaves the hand (a piece on the board has none there) and
    // the captured piece's comes in (1 << 0 >> 1 is none for no capture).
    std::uint64_t &hand = hands_[size_t(side)];
    hand = (hand & ~bit(mover)) | ((std::uint64_t(1) << captured) >> 1);
    // With no capture, the captured state lands on the mover's, which is written after: only the
    // fields that change.
    Piece &c = pieces_[(captured | (mover & -int(captured == 0))) - 1];
    const std::uint8_t n = pieces_[mover - 1].n;
    c = Piece{0, std::uint8_t(KIND_OF[captured]), side, 1};
    Piece &q = pieces_[mover - 1];
    q.x = tx;
    q.y = ty;
    q.n = std::uint8_t(1 + (promotes | (n == 2)));
}
