#include "Position.h"
#include "ShogiUtil.h"

#include <cstdlib>

namespace {
constexpr int N = ShogiConst::KOMA_COUNT;

size_t handOf(Side side) {
    return size_t(side);
}

bool onBoard(int file, int rank) {
    return file >= 1 && file <= 9 && rank >= 1 && rank <= 9;
}

} // namespace

// ---- pieces ----------------------------------------------------------------------------

std::optional<Position::Piece> Position::Piece::fromState(std::string_view s) {
    if (!ShogiUtil::isWellFormedXybn(s))
        return std::nullopt;
    return Piece{std::uint8_t(s[0] - '0'), std::uint8_t(s[1] - '0'), *Wire::sideOfDigit(s[2]),
                 std::uint8_t(s[3] - '0')};
}

std::string Position::Piece::state() const {
    if (!placed())
        return {};
    return {char('0' + x), char('0' + y), Wire::digit(side), char('0' + n)};
}

// ---- reading and writing ---------------------------------------------------------------

std::optional<Position> Position::parse(std::string_view csv) {
    // The fields sit at fixed places: four digits, then "_" or the end of the text.
    if (csv.size() < N * 5 - 1)
        return std::nullopt;
    std::optional<Position> out{std::in_place};
    Position &p = *out;
    const char *c = csv.data();
    for (int i = 0; i < N; ++i, c += 5) {
        if (c[0] < '0' || c[0] > '9' || c[1] < '1' || c[1] > '9' || (c[2] != '0' && c[2] != '1') ||
            (c[3] != '1' && c[3] != '2'))
            return std::nullopt;
        if (i < N - 1 ? c[4] != '_' : csv.size() > N * 5 - 1 && c[4] != '_')
            return std::nullopt;
        p.pieces_[i] = Piece{std::uint8_t(c[0] - '0'), std::uint8_t(c[1] - '0'), *Wire::sideOfDigit(c[2]),
                             std::uint8_t(c[3] - '0')};
    }
    // Every piece is placed here, so the indices are built in one pass; from the highest number
    // down, the lowest-numbered piece of a square is the one written last.
    for (int i = N; i >= 1; --i) {
        const Piece &q = p.pieces_[i - 1];
        if (q.x == 0) {
            p.hands_[handOf(q.side)] |= bit(i);
            continue;
        }
        const int sq = square(q.x, q.y);
        if (p.squares_[sq] != 0)
            p.stacked_ += ++p.extras_[sq] == 1;
        p.squares_[sq] = std::uint8_t(i);
    }
    return out;
}

std::string Position::toCsv() const {
    std::string out(N * 5, '_');
    char *d = out.data();
    for (const Piece &p : pieces_) {
        if (!p.placed())
            continue;
        d[0] = char('0' + p.x);
        d[1] = char('0' + p.y);
        d[2] = Wire::digit(p.side);
        d[3] = char('0' + p.n);
        d += 5;
    }
    out.resize(size_t(d - out.data()));
    return out;
}

const Position::Piece &Position::piece(int number) const {
    static const Piece none;
    return isPieceNumber(number) ? pieces_[number - 1] : none;
}

void Position::setPiece(int number, const Piece &piece) {
    if (!isPieceNumber(number))
        return;
    remove(number);
    pieces_[number - 1] = piece;
    place(number);
}

void Position::remove(int number) {
    const Piece p = pieces_[number - 1];
    pieces_[number - 1] = Piece{};
    if (p.inHand()) {
        hands_[handOf(p.side)] &= ~bit(number);
        return;
    }
    if (!p.onBoard() || !onBoard(p.x, p.y))
        return;
    const int sq = square(p.x, p.y);
    if (extras_[sq] == 0) {
        if (squares_[sq] == number)
            squares_[sq] = 0;
        return;
    }
    if (--extras_[sq] == 0)
        --stacked_;
    if (squares_[sq] != number)
        return;
    // The next-numbered piece of the square stands for it now.
    for (int i = number + 1; i <= N; ++i)
        if (pieces_[i - 1].onBoard() && pieces_[i - 1].x == p.x && pieces_[i - 1].y == p.y) {
            squares_[sq] = std::uint8_t(i);
            break;
        }
}

void Position::place(int number) {
    const Piece p = pieces_[number - 1];
    if (p.inHand()) {
        hands_[handOf(p.side)] |= bit(number);
        return;
    }
    if (!p.onBoard() || !onBoard(p.x, p.y))
        return;
    const int sq = square(p.x, p.y);
    if (squares_[sq] == 0) {
        squares_[sq] = std::uint8_t(number);
        return;
    }
    if (++extras_[sq] == 1)
        ++stacked_;
    if (number < squares_[sq])
        squares_[sq] = std::uint8_t(number);
}

// ---- looking pieces up -----------------------------------------------------------------

int Position::pieceAt(int file, int rank) const {
    return onBoard(file, rank) ? squares_[square(file, rank)] : 0;
}

int Position::pieceAt(int file, int rank, Side side) const {
    const int n = pieceAt(file, rank);
    if (n == 0)
        return 0;
    if (pieces_[n - 1].side == side)
        return n;
    if (extras_[square(file, rank)] == 0)
        return 0;
    for (int i = n + 1; i <= N; ++i) {
        const Piece &p = pieces_[i - 1];
        if (p.onBoard() && p.x == file && p.y == rank && p.side == side)
            return i;
    }
    return 0;
}

bool Position::hasPiece(Side side, int file, int rank) const {
    if (file != 0)
        return pieceAt(file, rank, side) != 0;
    for (const Piece &p : pieces_)
        if (p.inHand() && p.y == rank && p.side == side)
            return true;
    return false;
}

int Position::handCount(Side side, int kind) const {
    return kind < 1 || kind > 8 ? 0 : std::popcount(hands_[handOf(side)] & KIND_BITS[kind]);
}

int Position::findPiece(char x, char y, Side side) const {
    if (x < '0' || x > '9' || y < '0' || y > '9')
        return 0;
    if (x != '0')
        return pieceAt(x - '0', y - '0', side);
    const int kind = y - '0';
    if (kind < 1 || kind > 8)
        return 0;
    const std::uint64_t held = hands_[handOf(side)] & KIND_BITS[kind];
    return held ? std::countr_zero(held) + 1 : 0;
}

// ---- moves -----------------------------------------------------------------------------

Position::MovePieces Position::movePiecesStacked(std::string_view m, Side side) const {
    const int mover = findPiece(m[0], m[1], side);
    if (mover == 0 || findPiece(m[2], m[3], side) != 0)
        return {};
    const int captured = findPiece(m[2], m[3], opponent(side));
    if (m[0] == '0' && captured != 0)
        return {};
    return {mover, captured};
}

void Position::playStacked(std::string_view m, Side side, const MovePieces &pieces) {
    if (pieces.captured != 0) {
        const Piece c{0, std::uint8_t(kindOf(pieces.captured)), side, 1};
        setPiece(pieces.captured, c);
    }
    Piece p = pieces_[pieces.mover - 1];
    p.x = std::uint8_t(m[2] - '0');
    p.y = std::uint8_t(m[3] - '0');
    p.n = m[4] == '1' || p.promoted() ? 2 : 1;
    setPiece(pieces.mover, p);
}

// ---- movement rules --------------------------------------------------------------------

namespace {
int forward(const Position::Piece &p) {
    return p.sente() ? -1 : 1;
}
} // namespace

bool Position::isMovable(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    if (p.inHand())
        return true; // drops are governed by the board
    const Kind kind = kindOf(number);
    // A promoted pawn, lance, knight or silver moves as a gold.
    switch (p.promoted() && kind <= Kind::Gin ? Kind::Kin : kind) {
    case Kind::None:
        break;
    case Kind::Fu:
        return isMovableFu(number, tx, ty);
    case Kind::Kyo:
        return isMovableKyo(number, tx, ty);
    case Kind::Kei:
        return isMovableKei(number, tx, ty);
    case Kind::Gin:
        return isMovableGin(number, tx, ty);
    case Kind::Kin:
        return isMovableKin(number, tx, ty);
    case Kind::Hisha:
        return isMovableHisha(number, tx, ty);
    case Kind::Kaku:
        return isMovableKaku(number, tx, ty);
    case Kind::Gyoku:
        return isMovableGyoku(number, tx, ty);
    }
    return false;
}

bool Position::isMovableFu(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    return tx == p.x && ty == p.y + forward(p);
}

bool Position::isMovableKyo(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    return tx == p.x && (ty - p.y) * forward(p) > 0 && !isKomaExistBetween(p.x, p.y, tx, ty);
}

bool Position::isMovableKei(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    return std::abs(tx - p.x) == 1 && ty == p.y + 2 * forward(p);
}

bool Position::isMovableGin(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    const int dx = std::abs(tx - p.x);
    return (ty == p.y + forward(p) && dx <= 1) || (ty == p.y - forward(p) && dx == 1);
}

bool Position::isMovableKin(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    const int dx = std::abs(tx - p.x);
    return (ty == p.y + forward(p) && dx <= 1) || (ty == p.y && dx == 1) || (ty == p.y - forward(p) && dx == 0);
}

bool Position::isMovableHisha(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    const bool line = tx == p.x || ty == p.y;
    const bool step = p.promoted() && isMovableGyoku(number, tx, ty);
    return (line || step) && !isKomaExistBetween(p.x, p.y, tx, ty);
}

bool Position::isMovableKaku(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    const bool line = std::abs(tx - p.x) == std::abs(ty - p.y);
    const bool step = p.promoted() && isMovableGyoku(number, tx, ty);
    return (line || step) && !isKomaExistBetween(p.x, p.y, tx, ty);
}

bool Position::isMovableGyoku(int number, int tx, int ty) const {
    const Piece &p = piece(number);
    if (!p.placed())
        return false;
    return std::abs(tx - p.x) <= 1 && std::abs(ty - p.y) <= 1;
}

bool Position::isKomaExistBetween(int x, int y, int tx, int ty) const {
    if (std::abs(x - tx) <= 1 && std::abs(y - ty) <= 1)
        return false;
    const int sx = (tx > x) - (tx < x);
    const int sy = (ty > y) - (ty < y);
    x += sx;
    y += sy;
    for (int examined = 0; !(x == tx && y == ty); ++examined) {
        if (examined >= 11)
            return false;
        if (pieceAt(x, y) != 0)
            return true;
        x += sx;
        y += sy;
    }
    return false;
}

bool Position::isNotProgress(int number, int rank) const {
    if (!piece(number).placed())
        return false;
    return isStopPlace(piece(number).side, rank, ShogiUtil::getKomaKindFromKomaNumber(number));
}

bool Position::isProgress(int number, int tx, int ty, Side side) const {
    if (!isPieceNumber(number) || !onBoard(tx, ty))
        return false;
    if (pieceAt(tx, ty, side) != 0 || !isMovable(number, tx, ty))
        return false;
    if (piece(number).inHand())
        return pieceAt(tx, ty) == 0 && !isNotProgress(number, ty);
    return true;
}

bool Position::isFuKyoKei(int kind) {
    return kind == ShogiConst::KOMA_KIND_FU || kind == ShogiConst::KOMA_KIND_KYO || kind == ShogiConst::KOMA_KIND_KEI;
}

bool Position::isStopPlace(Side side, int rank, int kind) {
    if (!isFuKyoKei(kind))
        return false;
    const bool kei = kind == ShogiConst::KOMA_KIND_KEI;
    if (side == Side::Sente)
        return rank == 1 || (kei && rank == 2);
    return rank == 9 || (kei && rank == 8);
}

bool Position::isIkidokoro(Side side, int rank, int kind, bool fromHand) {
    return !(fromHand && isStopPlace(side, rank, kind));
}

bool Position::isNariArea(Side side, int originRank, int targetRank) {
    if (side == Side::Sente)
        return targetRank <= 3 || (originRank >= 1 && originRank <= 3);
    return targetRank >= 7 || originRank >= 7;
}

bool Position::isNariJudge(Side side, const Piece &origin, int kind, int targetRank) {
    if (!isNariArea(side, origin.y, targetRank))
        return false;
    if (!ShogiUtil::isNarikomaKind(kind))
        return false;
    return !origin.inHand() && !origin.promoted();
}
