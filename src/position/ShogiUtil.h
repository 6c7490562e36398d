#pragma once
#include "ShogiConst.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Pure functions on pieces, positions and moves. They hold no state, use only the
// standard library, and are shared by the client and the reference server.
//
// Texts from outside may be malformed. getCsv returns the given position unchanged when
// the position has fewer than 40 fields, any of its first 40 fields is no piece state, the
// move is not five digits with a destination on the board and a flag of 0 or 1 (0 for a
// drop), no piece of the mover stands on the move's origin (for a drop: is in hand), or the
// destination holds a piece of the mover (for a drop: any piece). "99999" returns the very
// text given, whatever it is.
struct ShogiUtil {
    using Fields = std::vector<std::string>;

    static int getKomaKindFromKomaNumber(int komaNumber);
    static bool isNarikomaKind(int kind);
    // The side digit "0" belongs to turn code 1, any other digit to turn code 2.
    static bool isSameTeban(std::string_view xybn, int turnCode);

    // The lowest-numbered piece of the turn code's side on (x, y); with x '0', the first
    // piece of that side in hand whose kind is y. "" and 0 when there is none.
    static std::string getKomaByXy(const Fields &komas, char x, char y, int turnCode);
    static int getKomaNumberByXy(const Fields &komas, char x, char y, int turnCode);
    // Promotion digit after the move: "2" when the move promotes or the piece is promoted.
    static std::string getN(std::string_view xybn, std::string_view xyxyn);

    // Splits on "_"; a trailing "_" gives no extra field.
    static Fields split(std::string_view csv);
    // Every state followed by "_".
    static std::string arrayToCsv(const Fields &komas);
    // A piece state: a file digit (0 in hand), a rank or kind digit 1 to 9, a side digit 0 or 1
    // and a promotion digit 1 or 2.
    static bool isWellFormedXybn(std::string_view xybn);
    static bool isWellFormedCsv(std::string_view csv);
    static bool isWellFormedXyxyn(std::string_view xyxyn);
    static std::string getCsv(std::string_view csv, std::string_view xyxyn, int turnCode);
    // The length of a position code that getCsv writes: 40 states, each followed by "_".
    static constexpr size_t CSV_SIZE = ShogiConst::KOMA_COUNT * 5;
    // getCsv into CSV_SIZE characters at out; false, with out untouched, where getCsv returns
    // the position unchanged. The UTF-16 form reads any character outside ASCII as malformed.
    static bool getCsvInto(std::string_view csv, std::string_view xyxyn, int turnCode, char *out);
    static bool getCsvInto(std::u16string_view csv, std::u16string_view xyxyn, int turnCode, char16_t *out);
    // The first k move codes (entry 1 first), each followed by "_"; "" for no entries.
    static std::string getAnswerCsvByData(const Fields &handCodes, int k);

    // The move as books write it (UTF-8, Notation::move), e.g. "▲７六歩", "△同銀", "▲５八金右",
    // "△２二角不成"; `previous` is the move before it ("" or "99999" for none). "" for "99999"
    // and for what getCsv would leave unchanged.
    static std::string getHandStr(std::string_view csv, std::string_view xyxyn, int turnCode,
                                  std::string_view previous = {});
};
