#include "Standards.h"

#include "FormCodec.h"
#include "MoveCheck.h"

#include "position/Position.h"
#include "position/ShogiUtil.h"

#include <algorithm>
#include <set>

namespace zs {
namespace {

constexpr const char *FILES[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr const char *RANKS[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr const char *SENTE_MARK = "▲";
constexpr const char *GOTE_MARK = "△";

constexpr std::string_view IDEOGRAPHIC_SPACE = "\xE3\x80\x80";

// The length of the half-width or ideographic space that `s` starts or ends with, or 0.
std::size_t spaceAtFront(std::string_view s) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        return 1;
    return s.starts_with(IDEOGRAPHIC_SPACE) ? IDEOGRAPHIC_SPACE.size() : 0;
}
std::size_t spaceAtBack(std::string_view s) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        return 1;
    return s.ends_with(IDEOGRAPHIC_SPACE) ? IDEOGRAPHIC_SPACE.size() : 0;
}

std::string trim(std::string_view s) {
    while (std::size_t n = spaceAtFront(s))
        s.remove_prefix(n);
    while (std::size_t n = spaceAtBack(s))
        s.remove_suffix(n);
    return std::string(s);
}

// The first word and the rest, split at the first half-width or ideographic space.
std::pair<std::string, std::string> firstWord(std::string_view s) {
    std::size_t half = s.find(' '), wide = s.find(IDEOGRAPHIC_SPACE);
    std::size_t at = std::min(half, wide);
    if (at == std::string_view::npos)
        return {std::string(s), {}};
    return {std::string(s.substr(0, at)), trim(s.substr(at))};
}

bool parseId(const std::string &text, long long &out) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::stoll(text);
    return out > 0;
}

// The destination a written move names: "同" takes the square of the move before.
bool parseDestination(std::string_view notation, int previousTo, int &tx, int &ty) {
    std::string_view rest = notation.substr(3); // after ▲ or △
    if (rest.substr(0, 3) == "同") {
        tx = previousTo / 10;
        ty = previousTo % 10;
        return previousTo != 0;
    }
    for (int f = 1; f <= 9; ++f)
        for (int r = 1; r <= 9; ++r) {
            const std::string square = std::string(FILES[f]) + RANKS[r];
            if (rest.substr(0, square.size()) == square) {
                tx = f;
                ty = r;
                return true;
            }
        }
    return false;
}

// Spellings books also use, read as the ones the notation writes (and the client shows).
std::string normalised(std::string notation) {
    const std::pair<std::string, std::string> same[] = {{"竜", "龍"}, {"王", "玉"}};
    for (const auto &[from, to] : same)
        for (std::size_t at; (at = notation.find(from)) != std::string::npos;)
            notation.replace(at, from.size(), to);
    return notation;
}

class Loader {
public:
    explicit Loader(std::string_view text) : text_(text) {}

    StandardCatalogue run() {
        if (!isValidUtf8(text_))
            throw StandardDataError("standards: the text is not UTF-8");
        std::size_t start = 0;
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string_view::npos)
                end = text_.size();
            ++line_;
            readLine(trim(text_.substr(start, end - start)));
            start = end + 1;
        }
        finishStandard();
        if (catalogue_.standards.empty())
            fail("no standards");
        return std::move(catalogue_);
    }

private:
    [[noreturn]] void fail(const std::string &why) const {
        throw StandardDataError("standards line " + std::to_string(line_) + ": " + why);
    }
    std::string standardName() const {
        return "standard " + std::to_string(current_->id) + " 「" + current_->title + "」";
    }
    [[noreturn]] void failMove(const std::string &notation, const std::string &why) const {
        fail(standardName() + " move " + std::to_string(current_->moves.size() + 1) + " " + notation + ": " + why);
    }

    void readLine(const std::string &line) {
        if (line.empty() || line[0] == '#')
            return;
        if (line.rfind(SENTE_MARK, 0) == 0 || line.rfind(GOTE_MARK, 0) == 0)
            return readMove(line);
        auto [keyword, rest] = firstWord(line);
        if (keyword == "category")
            return readCategory(rest);
        if (keyword == "standard")
            return readStandard(rest);
        if (keyword == "about") {
            if (!current_)
                fail("about before any standard");
            if (rest.empty())
                fail("empty about");
            current_->description += current_->description.empty() ? rest : "\n" + rest;
            return;
        }
        fail("unknown line: " + line.substr(0, 60));
    }

    // "category ID TITLE" or "category ID in PARENT TITLE".
    void readCategory(const std::string &rest) {
        finishStandard();
        auto [idText, after] = firstWord(rest);
        StandardCategory c;
        if (!parseId(idText, c.id))
            fail("bad category id " + idText);
        auto [word, title] = firstWord(after);
        if (word == "in") {
            auto [parentText, t] = firstWord(title);
            if (!parseId(parentText, c.parentId))
                fail("bad parent id " + parentText);
            const StandardCategory *parent = catalogue_.category(c.parentId);
            if (!parent)
                fail("category " + idText + " in an unknown category " + parentText);
            if (parent->parentId != 0)
                fail("category " + idText + " would be a third level: categories have two");
            title = t;
        } else {
            title = after;
        }
        if (title.empty())
            fail("category " + idText + " has no title");
        if (catalogue_.category(c.id))
            fail("category " + idText + " twice");
        c.title = title;
        catalogue_.categories.push_back(std::move(c));
    }

    // "standard ID in CATEGORY TITLE".
    void readStandard(const std::string &rest) {
        finishStandard();
        auto [idText, after] = firstWord(rest);
        Standard s;
        if (!parseId(idText, s.id))
            fail("bad standard id " + idText);
        auto [in, after2] = firstWord(after);
        auto [categoryText, title] = firstWord(after2);
        if (in != "in" || !parseId(categoryText, s.categoryId))
            fail("standard " + idText + " must say: standard ID in CATEGORY TITLE");
        const StandardCategory *c = catalogue_.category(s.categoryId);
        if (!c || c->parentId == 0)
            fail("standard " + idText + " must be filed in a sub-category, not " + categoryText);
        if (title.empty())
            fail("standard " + idText + " has no title");
        if (catalogue_.standard(s.id) || ids_.count(s.id))
            fail("standard " + idText + " twice");
        ids_.insert(s.id);
        s.title = title;
        s.startCsv = ShogiConst::DEFAULT_CSV;
        csv_ = s.startCsv;
        previousTo_ = 0;
        previous_.clear();
        pending_ = std::move(s);
        current_ = &pending_;
        open_ = true;
    }

    void readMove(const std::string &line) {
        if (!open_)
            fail("a move before any standard");
        // Records write "同　歩" with an ideographic space; books "同歩".
        std::string text = line;
        if (std::size_t at = text.find(std::string("同") + std::string(IDEOGRAPHIC_SPACE)); at != std::string::npos)
            text.erase(at + std::string("同").size(), IDEOGRAPHIC_SPACE.size());
        auto [notation, explanation] = firstWord(text);
        notation = normalised(notation);
        const bool senteWritten = notation.rfind(SENTE_MARK, 0) == 0;
        const int turn = current_->moves.size() % 2 == 0 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
        if (senteWritten != (turn == ShogiConst::TURN_CODE_SENTE))
            failMove(notation,
                     std::string("it is ") + (turn == ShogiConst::TURN_CODE_SENTE ? "sente" : "gote") + "'s move");
        if (explanation.empty())
            failMove(notation, "no explanation");
        int tx = 0, ty = 0;
        if (!parseDestination(notation, previousTo_, tx, ty))
            failMove(notation, "no destination square");
        const std::optional<Position> p = Position::parse(csv_);
        // Every move of the side to that square, and the notation books give each.
        std::vector<std::pair<std::string, std::string>> legal;
        auto consider = [&](const std::string &code) {
            if (checkMove(csv_, code, turn) == MoveRefusal::None)
                legal.emplace_back(code, ShogiUtil::getHandStr(csv_, code, turn, previous_));
        };
        const char to[] = {static_cast<char>('0' + tx), static_cast<char>('0' + ty), 0};
        for (int n = 1; n <= ShogiConst::KOMA_COUNT; ++n) {
            const Position::Piece &piece = p->piece(n);
            if (!piece.onBoard() || piece.turnCode() != turn)
                continue;
            const std::string from = {static_cast<char>('0' + piece.x), static_cast<char>('0' + piece.y)};
            consider(from + to + "0");
            consider(from + to + "1");
        }
        for (int kind = 1; kind <= 8; ++kind)
            if (p->handCount(turn, kind) > 0)
                consider(std::string("0") + static_cast<char>('0' + kind) + to + "0");
        std::sort(legal.begin(), legal.end());
        legal.erase(std::unique(legal.begin(), legal.end()), legal.end());
        std::string code;
        std::string others;
        for (const auto &[c, written] : legal) {
            if (written == notation)
                code = c;
            others += (others.empty() ? "" : ", ") + written;
        }
        if (code.empty())
            failMove(notation, legal.empty() ? "not a legal move here: nothing can go to that square"
                                             : "not a legal move as written; books write one of " + others);
        StandardMove m;
        m.code = code;
        m.notation = notation;
        m.explanation = explanation;
        csv_ = ShogiUtil::getCsv(csv_, code, turn);
        m.csv = csv_.substr(0, csv_.size() - (csv_.ends_with('_') ? 1 : 0));
        previousTo_ = tx * 10 + ty;
        previous_ = code;
        current_->moves.push_back(std::move(m));
    }

    void finishStandard() {
        if (!open_)
            return;
        if (pending_.description.empty())
            fail(standardName() + " has no about line");
        if (pending_.moves.empty())
            fail(standardName() + " has no moves");
        catalogue_.standards.push_back(std::move(pending_));
        pending_ = Standard();
        current_ = nullptr;
        open_ = false;
    }

    std::string_view text_;
    int line_ = 0;
    StandardCatalogue catalogue_;
    Standard pending_;
    Standard *current_ = nullptr;
    bool open_ = false;
    std::set<long long> ids_;
    std::string csv_;
    int previousTo_ = 0;
    std::string previous_; // the code of the move before, for 同
};

} // namespace

std::string Standard::answerCsv() const {
    std::string out;
    for (const StandardMove &m : moves)
        out += (out.empty() ? "" : "_") + m.code;
    return out;
}

const std::string &Standard::csvAt(std::size_t progress) const {
    if (progress == 0 || moves.empty())
        return startCsv;
    return moves[std::min(progress, moves.size()) - 1].csv;
}

const StandardCategory *StandardCatalogue::category(long long id) const {
    for (const StandardCategory &c : categories)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Standard *StandardCatalogue::standard(long long id) const {
    for (const Standard &s : standards)
        if (s.id == id)
            return &s;
    return nullptr;
}

std::vector<const StandardCategory *> StandardCatalogue::children(long long parentId) const {
    std::vector<const StandardCategory *> out;
    for (const StandardCategory &c : categories)
        if (c.parentId == parentId)
            out.push_back(&c);
    return out;
}

std::vector<const Standard *> StandardCatalogue::list(long long categoryId) const {
    std::vector<const Standard *> out;
    for (const Standard &s : standards)
        if (categoryId == 0 || s.categoryId == categoryId)
            out.push_back(&s);
    if (categoryId == 0)
        std::reverse(out.begin(), out.end());
    return out;
}

StandardCatalogue loadStandards(std::string_view text) {
    return Loader(text).run();
}

} // namespace zs
