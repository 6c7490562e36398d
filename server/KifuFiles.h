#pragma once
// Records as files that shogi programs open: KIF (UTF-8 and Shift_JIS), KI2, CSA, USI and
// SFEN, downloaded from the output page of a personal record and the page of a vote game.
#include "HttpServer.h"

#include <string>
#include <string_view>
#include <vector>

namespace zs {

class Storage;
struct Services;

struct KifuFile {
    std::string body;
    std::string contentType;
    std::string fileName;
};

// The formats by the name their address carries: "kifu", "kif", "ki2", "csa", "usi", "sfen".
const std::vector<std::string> &kifuFileFormats();
// The file of the moves (codes from the initial position, sente first) in that format; false
// for a format of no such name.
bool makeKifuFile(std::string_view format, const std::vector<std::string> &moves, const std::string &baseName,
                  KifuFile &out);
// UTF-8 to Shift_JIS (the Windows code page): a character it lacks becomes "?".
std::string toShiftJis(std::string_view utf8);

// A list of download links, one a format: `prefix` + format name + `suffix`.
std::string kifuFileLinks(const std::string &prefix, const std::string &suffix);

// GET /webs/kifuFile/<format>/<move list>, /webs/gameKifuFile/<game id>/<format>,
// /webs/planKifuFile/<plan id>/<format> (the game's moves up to the plan's position, then the
// plan) and /webs/standardKifuFile/<standard id>/<format>.
void addKifuFiles(GetRoutes &http, Storage &storage, Services &services);

} // namespace zs
