#pragma once
#include "Position.h"
#include "Refusal.h"

#include <string>
#include <string_view>
#include <vector>

// Records in the formats that shogi programs read and write: KIF, KI2, CSA and USI/SFEN, all
// from the initial position. Texts are UTF-8; the server makes the Shift_JIS KIF from the
// UTF-8 one.
struct KifuRecord {
    // Move codes from the initial position, sente first; a trailing "99999" is a resignation.
    std::vector<std::string> moves;
    std::string title, sente, gote;
    std::string date; // "2024/01/31 10:00:00" or ""
    // The game ended on the clock: the side to move after the last move lost on time. (A
    // resignation is the trailing "99999" instead.)
    bool timeUp = false;
};

struct KifuRead {
    KifuRecord record;
    // "" when the text was read; else the reason, naming its line: "12行目: …" (made from a
    // ReadFault by Refusals::sentence).
    std::string error;
    int line = 0;
    ReadRefusal refusal = ReadRefusal::None;
    bool ok() const { return error.empty(); }
};

struct KifuFormats {
    enum class Format { Kif, Ki2, Csa, Usi };

    // Each writer stops at a move the position before it does not allow.
    static std::string writeKif(const KifuRecord &record);
    static std::string writeKi2(const KifuRecord &record);
    static std::string writeCsa(const KifuRecord &record);
    // "position startpos moves 7g7f 3c3d …"
    static std::string writeUsi(const KifuRecord &record);
    // The final position, e.g. "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2".
    static std::string writeSfen(const KifuRecord &record);

    // The reader of the format the text looks like.
    static KifuRead read(std::string_view text);
    static KifuRead read(std::string_view text, Format format);

    // One move as a player types it, read from `before` with `side` to move: as books write
    // it, with or without its side mark and with full-width or ASCII digits ("▲７六歩", "76歩",
    // "同銀", "５五角打", "２二角成"), or as USI writes it ("7g7f", "P*5e"). `previous` is the move
    // code before it ("" for none), which "同" names. A move that may promote or not, typed
    // without 成 or 不成, is read unpromoted with `askPromotion` set. `error` says why a text
    // names no move the position allows: unreadable, impossible, or ambiguous.
    struct TypedMove {
        std::string code;
        bool askPromotion = false;
        std::string error;
    };
    static TypedMove readMove(const Position &before, Side side, std::string_view previous, std::string_view text);
    // The same with the wire's turn code; a code that names no side reads no move.
    static TypedMove readMove(const Position &before, int turnCode, std::string_view previous, std::string_view text) {
        if (const auto side = Wire::side(turnCode))
            return readMove(before, *side, previous, text);
        return {{}, false, "指し手がありません"};
    }

    // A move code as USI writes it ("7g7f", "8h2b+", "P*5e"); "" when malformed.
    static std::string usiMove(const Position &before, std::string_view xyxyn);
    // Why the move may not be played (None when it may): the rules of the position functions,
    // a promotion only where the piece can promote and never a piece left where it cannot move.
    static MoveRefusal refusal(const Position &before, std::string_view xyxyn, Side side);
    // The same with the wire's turn code: NoSide for a code that names no side.
    static MoveRefusal refusal(const Position &before, std::string_view xyxyn, int turnCode) {
        const auto side = Wire::side(turnCode);
        return side ? refusal(before, xyxyn, *side) : MoveRefusal::NoSide;
    }
};
