#pragma once
// The standard openings: a two-level category tree and the standards filed in its
// sub-categories, each a line of play from the initial position written as shogi books write
// it, with a short explanation of every move. They are read from a text file that is built
// into the executable (standards.txt); every move is checked by the shared movement rules and
// its notation against the one books would print, and the positions are computed once, when
// the text is loaded.
#include "protocol/Protocol.h"

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

struct StandardCategory {
    long long id = 0;
    long long parentId = 0; // 0 for a top-level category
    std::string title;
};

struct StandardMove {
    std::string code;        // xyxyn
    std::string notation;    // "▲７六歩", as written in the data and checked against Notation::move
    std::string explanation; // the idea of the move
    std::string csv;         // the position after the move (40 states joined by "_")
};

struct Standard {
    long long id = 0;
    long long categoryId = 0; // a sub-category
    std::string title;
    std::string description; // the standard as a whole; also the text of the start position
    std::string startCsv;
    std::vector<StandardMove> moves;

    // The move codes joined by "_", with no trailing "_" (one field a move).
    std::string answerCsv() const;
    // The position after `progress` moves (0 the start), clamped to the line.
    const std::string &csvAt(std::size_t progress) const;
};

struct StandardDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class StandardCatalogue {
public:
    std::vector<StandardCategory> categories; // in the order of the data
    std::vector<Standard> standards;          // in the order of the data; later ones are newer

    const StandardCategory *category(long long id) const;
    const Standard *standard(long long id) const;
    // Children of a category (0: the top-level ones), in the order of the data.
    std::vector<const StandardCategory *> children(long long parentId) const;
    // The standards of a sub-category in the order of the data; of 0, all of them newest first.
    std::vector<const Standard *> list(long long categoryId) const;
};

// Reads the data text; throws StandardDataError naming the line, and for a move the standard
// and the move, at the first fault.
StandardCatalogue loadStandards(std::string_view text);
// The text of server/standards.txt as it was built in.
std::string_view builtInStandards();

} // namespace zs
