#pragma once
#include <cstdint>
#include <string>

// Why a move or a line of a record is refused, as values; the sentences the user reads are
// made from them in Refusal.cpp and nowhere else.

// Why a move may not be played on a position.
enum class MoveRefusal : std::uint8_t {
    None,
    Unreadable,       // not a well-formed move code
    NotInHand,        // a drop of a kind the side does not hold
    NoOwnPiece,       // no piece of the side on the origin
    OwnPieceOnTarget, // one of the side's pieces stands on the destination
    OccupiedDrop,     // a drop onto a square that holds a piece
    DeadDrop,         // a drop onto a square the piece could never leave, or off its movement
    Unreachable,      // the piece's movement does not reach the destination
    CannotPromote,    // the promotion flag on a move that may not promote
    MustPromote,      // no promotion where the piece could never move again
    // What the server's check refuses before a move is read against the position:
    NoSide,             // the turn code names neither side
    UnreadablePosition, // the position code is malformed
};

// Why a reader stops at a line of a record.
enum class ReadRefusal : std::uint8_t {
    None,
    NotMoveLine,         // a line that is neither a header nor a line of moves
    WrongNumber,         // a KIF move numbered out of turn
    WrongMark,           // the side's mark of the other side
    SameWithoutMove,     // "同" with no move before it
    NoDestination,       // no destination square
    NoPieceName,         // no piece name
    NoOrigin,            // a KIF move without its origin in brackets
    PromotedDrop,        // a drop of a promoted piece
    WrongPiece,          // the origin holds a piece of another name
    Refused,             // the position does not allow the move (a MoveRefusal says why)
    Ambiguous,           // KI2: more than one piece fits, or none fits the marks
    NothingReaches,      // KI2: no piece of that name reaches the square
    UnreadableMove,      // CSA: a statement of a move that is not one
    UnreadableStatement, // CSA: a statement of no known kind
    UnreadableUsiMove,   // USI: a token that is no move
    NoMoves,             // USI: nothing was read
    NotInitialDiagram,   // a board diagram or position that is not the initial one
    GoteToMove,          // a position with gote to move
    Handicap,            // a handicap other than none
    HandicapPosition,    // CSA: a handicap position ("PI" with pieces taken off)
    NotInitialSfen,      // USI: an SFEN of another position
    UnknownFormat,       // the text looks like none of the formats
};

// One refused line with what its sentence names.
struct ReadFault {
    ReadRefusal refusal = ReadRefusal::None;
    int line = 0;
    int move = 0;                        // the number of the move the sentence names, 0 for none
    std::string written;                 // the move or statement as written, "" for none
    MoveRefusal why = MoveRefusal::None; // for Refused
    int expected = 0, got = 0;           // for WrongNumber
    // For WrongPiece: the origin square and the name of the piece that stands there.
    int file = 0, rank = 0, kind = 0;
    bool promoted = false;
};

struct Refusals {
    // "その駒はその升へ動けません"; "" for None.
    static const char *sentence(MoveRefusal refusal);
    // "12行目: 12手目「７六歩」は指せません（…）"
    static std::string sentence(const ReadFault &fault);
};
