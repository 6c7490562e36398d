#include "KifuFiles.h"
#include "Games.h"
#include "Kifus.h"
#include "Services.h"
#include "Standards.h"
#include "Storage.h"

#include "position/KifuFormats.h"

#include <charconv>
#include <iconv.h>

namespace zs {
namespace {

struct FormatInfo {
    const char *name, *label, *extension, *contentType;
    bool shiftJis;
};

constexpr FormatInfo FORMATS[] = {
    {"kif", "KIF (Shift_JIS)", ".kif", "text/plain; charset=Shift_JIS", true},
    {"kifu", "KIF (UTF-8)", ".kifu", "text/plain; charset=utf-8", false},
    {"ki2", "KI2 (Shift_JIS)", ".ki2", "text/plain; charset=Shift_JIS", true},
    {"csa", "CSA", ".csa", "text/plain; charset=Shift_JIS", true},
    {"usi", "USI", ".usi", "text/plain; charset=utf-8", false},
    {"sfen", "SFEN (最終局面)", ".sfen", "text/plain; charset=utf-8", false},
};

const FormatInfo *findFormat(std::string_view name) {
    for (const FormatInfo &f : FORMATS)
        if (name == f.name)
            return &f;
    return nullptr;
}

// KIF, KI2 and CSA texts end their lines as the Windows programs that read them expect.
std::string crlf(const std::string &text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

void send(HttpResponse &res, int status, const KifuFile &f) {
    res.status = status;
    res.set_header("Content-Disposition", "attachment; filename=\"" + f.fileName + "\"");
    res.set_content(f.body, f.contentType);
}

void notFound(HttpResponse &res, const char *why) {
    res.status = 404;
    res.set_content(std::string("<!DOCTYPE html><html lang=\"ja\"><meta charset=\"utf-8\"><title>見つかりません</title>"
                                "<p>") +
                        why + "</p></html>",
                    "text/html; charset=utf-8");
}

std::vector<std::string> splitMoves(const std::string &list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('_', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

const std::vector<std::string> &kifuFileFormats() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const FormatInfo &f : FORMATS)
            n.push_back(f.name);
        return n;
    }();
    return names;
}

std::string toShiftJis(std::string_view utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(utf8);
    std::string out;
    char buf[4096];
    char *in = const_cast<char *>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char *o = buf;
        std::size_t oLeft = sizeof buf;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, o);
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character with no Shift_JIS form (or a broken byte): one "?" for the whole character.
            out += '?';
            std::size_t skip = 1;
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
                ++skip;
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

bool makeKifuFile(std::string_view format, const std::vector<std::string> &moves, const std::string &baseName,
                  KifuFile &out) {
    const FormatInfo *f = findFormat(format);
    if (!f)
        return false;
    KifuRecord record;
    record.moves = moves;
    std::string text;
    if (format == "kif" || format == "kifu")
        text = crlf(KifuFormats::writeKif(record));
    else if (format == "ki2")
        text = crlf(KifuFormats::writeKi2(record));
    else if (format == "csa")
        text = crlf(KifuFormats::writeCsa(record));
    else if (format == "usi")
        text = KifuFormats::writeUsi(record);
    else
        text = KifuFormats::writeSfen(record) + "\n";
    out.body = f->shiftJis ? toShiftJis(text) : text;
    out.contentType = f->contentType;
    out.fileName = baseName + f->extension;
    return true;
}

std::string kifuFileLinks(const std::string &prefix, const std::string &suffix) {
    std::string out = "<h2>棋譜ファイル</h2><ul class=\"files\">";
    for (const FormatInfo &f : FORMATS)
        out += std::string("<li><a href=\"") + prefix + f.name + suffix + "\" download>" + f.label + "</a></li>";
    return out + "</ul><p class=\"note\">ほかの将棋ソフトで開ける形式です。</p>";
}

// The moves of a vote game, when it began at the initial position with sente to move (the only
// start a record file here can name); none when there is no such game or it began elsewhere.
enum class GameMoves { Found, NoGame, NotInitial };
GameMoves gameMoves(Db &db, long long id, std::vector<std::string> &moves) {
    Stmt &g = db.prepare("SELECT first_csv, turn, progress, status FROM games WHERE id = ?").bind(1, id);
    bool found = false, initial = false;
    if (g.step()) {
        found = true;
        const int first = g.integer(2) % 2 == 0 ? int(g.integer(1)) : 3 - int(g.integer(1));
        initial = Position::parse(g.text(0)) == Position::parse(ShogiConst::DEFAULT_CSV) &&
                  first == ShogiConst::TURN_CODE_SENTE;
    }
    g.reset();
    if (!found)
        return GameMoves::NoGame;
    if (!initial)
        return GameMoves::NotInitial;
    Stmt &m = db.prepare("SELECT xyxyn FROM game_moves WHERE game_id = ? ORDER BY ply").bind(1, id);
    while (m.step())
        moves.push_back(m.text(0));
    m.reset();
    return GameMoves::Found;
}

long long idOf(const std::string &text) {
    long long id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

void addKifuFiles(GetRoutes &http, Storage &storage, Services &services) {
    // A personal record: the moves travel in the address, as on its output page.
    http.Get(R"(/webs/kifuFile/([a-z0-9]+)/([0-9_]*))", [](const RouteRequest &req, HttpResponse &res) {
        std::vector<std::string> codes = splitMoves(req.matches[2]);
        for (const std::string &c : codes)
            if (c.size() != 5)
                return notFound(res, "指し手の形式が正しくありません。");
        codes.erase(std::find(codes.begin(), codes.end(), ShogiConst::XYXYN_FINISH), codes.end());
        std::vector<std::string> played;
        replayKifu(codes, [&](std::size_t, const std::string &, const std::string &code) { played.push_back(code); });
        KifuFile file;
        if (!makeKifuFile(std::string(req.matches[1]), played, "kifu", file))
            return notFound(res, "その形式の棋譜ファイルはありません。");
        send(res, 200, file);
    });
    // A vote game's record, when it began at the initial position with sente to move.
    http.Get(R"(/webs/gameKifuFile/([0-9]{1,18})/([a-z0-9]+))", [&storage](const RouteRequest &req, HttpResponse &res) {
        const std::string idText = req.matches[1];
        std::vector<std::string> moves;
        GameMoves found;
        {
            auto db = storage.acquire();
            found = gameMoves(*db, idOf(idText), moves);
        }
        if (found == GameMoves::NoGame)
            return notFound(res, "この対局は見つかりません。");
        if (found == GameMoves::NotInitial)
            return notFound(res, "初期局面から始まらない対局は棋譜ファイルにできません。");
        KifuFile file;
        if (!makeKifuFile(std::string(req.matches[2]), moves, "game" + idText, file))
            return notFound(res, "その形式の棋譜ファイルはありません。");
        send(res, 200, file);
    });
    // A plan continues its game from the position it was composed on: the game's moves up to
    // the last time the game stood there, then the plan's moves.
    http.Get(R"(/webs/planKifuFile/([0-9]{1,18})/([a-z0-9]+))", [&storage](const RouteRequest &req, HttpResponse &res) {
        const std::string idText = req.matches[1];
        std::vector<std::string> moves;
        std::string firstCsv, planMoves;
        GameMoves found = GameMoves::NoGame;
        {
            auto db = storage.acquire();
            Stmt &p =
                db->prepare("SELECT game_id, first_csv, answer_csv FROM plans WHERE id = ?").bind(1, idOf(idText));
            long long gameId = 0;
            const bool plan = p.step();
            if (plan) {
                gameId = p.integer(0);
                firstCsv = p.text(1);
                planMoves = p.text(2);
            }
            p.reset();
            if (!plan)
                return notFound(res, "この作戦は見つかりません。");
            found = gameMoves(*db, gameId, moves);
        }
        if (found != GameMoves::Found)
            return notFound(res, "初期局面から始まらない対局の作戦は棋譜ファイルにできません。");
        const std::optional<Position> start = Position::parse(firstCsv);
        if (!start)
            return notFound(res, "作戦の局面が読めません。");
        std::size_t at = moves.size() + 1; // the number of game moves before the plan
        std::vector<std::string> line;
        KifuReplay replay = replayKifu(moves, [&](std::size_t ply, const std::string &before, const std::string &) {
            if (Position::parse(before) == *start)
                at = ply - 1;
        });
        if (Position::parse(replay.csv) == *start)
            at = moves.size();
        if (at > moves.size())
            return notFound(res, "作戦の局面が対局の中に見つかりません。");
        line.assign(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(at));
        for (const std::string &code : splitMoves(planMoves))
            line.push_back(code);
        KifuFile file;
        if (!makeKifuFile(std::string(req.matches[2]), line, "plan" + idText, file))
            return notFound(res, "その形式の棋譜ファイルはありません。");
        send(res, 200, file);
    });
    // A standard opening's line, from the catalogue built into the server.
    http.Get(R"(/webs/standardKifuFile/([0-9]{1,18})/([a-z0-9]+))",
             [&services](const RouteRequest &req, HttpResponse &res) {
                 const std::string idText = req.matches[1];
                 const long long id = idOf(idText);
                 const Standard *standard = nullptr;
                 if (services.standards)
                     for (const Standard &s : services.standards->standards)
                         if (s.id == id)
                             standard = &s;
                 if (!standard)
                     return notFound(res, "この定跡は見つかりません。");
                 std::vector<std::string> line;
                 for (const StandardMove &m : standard->moves)
                     line.push_back(m.code);
                 KifuFile file;
                 if (!makeKifuFile(std::string(req.matches[2]), line, "standard" + idText, file))
                     return notFound(res, "その形式の棋譜ファイルはありません。");
                 send(res, 200, file);
             });
}

} // namespace zs
