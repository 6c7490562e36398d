// The pages under the server address that the client opens in the system browser or
// shows in its web strips: plain, readable HTML in Japanese.
#include "Messages.h"
#include "Services.h"
#include "Users.h"

#ifdef ZAVONI_HAS_POSITION
#include "KifuFiles.h"
#include "Kifus.h"
#include "position/Position.h"
#include "position/ShogiUtil.h"
#endif

#include <algorithm>
#include <charconv>
#include <ctime>

namespace zs {
namespace {

const char *const STYLE = R"css(
body{font-family:"Noto Sans CJK JP","Hiragino Sans",sans-serif;margin:0 auto;max-width:40em;padding:0.8em;
color:#2b2620;background:#f7f1e3;line-height:1.6}
h1{font-size:1.3em;border-bottom:2px solid #b48a4a;padding-bottom:0.2em}
h2{font-size:1.1em;margin-top:1.4em}
table{border-collapse:collapse;width:100%}
th,td{border-bottom:1px solid #d9c8a5;padding:0.25em 0.4em;text-align:left}
td.n{text-align:right}
a{color:#7a4a12}
.note{color:#6b6257;font-size:0.9em}
table.ban{width:auto;border:2px solid #5a3c1a;background:#e8c37a;margin:0.5em 0}
table.ban td{width:1.9em;height:1.9em;border:1px solid #5a3c1a;text-align:center;padding:0;font-size:1.1em}
.gote{display:inline-block;transform:rotate(180deg)}
.nari{color:#b00}
ol.moves{columns:2}
)css";

// The pages of the client's web strips: a strip is 480 units wide and 100 to 133 high, and it
// is no place for a scroll bar. Sizes are in px so that what fits can be counted.
const char *const STRIP_STYLE = R"css(
html,body{margin:0;overflow:hidden}
body{font-family:"Noto Sans CJK JP","Hiragino Sans",sans-serif;padding:8px 12px;font-size:14px;line-height:20px;
color:#2b2620;background:#f7f1e3}
p{margin:0 0 4px}
)css";

std::string stripLayout(const std::string &title, const std::string &body) {
    return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           htmlEscape(title) + "</title><style>" + STRIP_STYLE + "</style></head><body>\n" + body +
           "\n</body></html>\n";
}

std::string layout(const std::string &title, const std::string &body) {
    return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           htmlEscape(title) + "</title><style>" + STYLE + "</style></head><body>\n" + body + "\n</body></html>\n";
}

Page notFound(const std::string &what) {
    return {404, layout("見つかりません", "<h1>見つかりません</h1><p>" + htmlEscape(what) +
                                              "</p>"
                                              "<p><a href=\"/webs/index\">Zavoniのトップへ</a></p>")};
}

std::string dateText(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds + 9 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%02d/%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min);
    return buf;
}

std::string rankingTable(const RankingPage &rankings, const char *pointLabel) {
    std::string out = "<table><tr><th>順位</th><th>名前</th><th>" + std::string(pointLabel) + "</th></tr>";
    for (const RankingRow &row : rankings.rows)
        out += "<tr><td class=\"n\">" + std::to_string(row.rank) + "</td><td>" + htmlEscape(row.name) +
               "</td><td class=\"n\">" + std::to_string(row.points) + "</td></tr>";
    return out + "</table>";
}

Page index(PageCall &call) {
    RankingCache &rankings = call.services().rankings;
    std::string body = "<h1>Zavoni</h1>"
                       "<p>みんなで一手ずつ投票して指す「投票将棋」、定跡の学習と挑戦、自分の棋譜の記録ができる"
                       "将棋コミュニティです。</p>"
                       "<h2>遊び方</h2><ul>"
                       "<li>対局に先手か後手で参加し、自分の側の手番になったら次の一手に投票します。</li>"
                       "<li>いちばん多く票を集めた手が指されます。コメントや作戦で、ほかの参加者と相談しましょう。</li>"
                       "<li>毎日のログインでコインがもらえます。コインは棋譜の追加や作戦の投稿に使えます。</li>"
                       "<li>盤は行き所のない場所へ打つ手だけを止めます。二歩、打ち歩詰め、王手の放置は止まらないので、"
                       "投票の前によく確かめてください。</li>"
                       "</ul>";
    body += "<h2>レート ランキング</h2>" + rankingTable(rankings.page(call.db(), RANK_CODE_RATE, 1, 0), "レート");
    body += "<h2>勝利数 ランキング</h2>" + rankingTable(rankings.page(call.db(), RANK_CODE_WIN, 1, 0), "勝利数");
    body += "<p class=\"note\">" + htmlEscape(rankingDate(call.now())) + "　参加者 " +
            std::to_string(rankings.ranks(call.db(), 0).count) + " 人</p>";
    body += "<p><a href=\"/pages/bbs\">掲示板</a>　<a "
            "href=\"/pages/games/introductions/gameForCoin\">コインについて</a></p>";
    return {200, layout("Zavoni", body)};
}

Page coinHistory(PageCall &call) {
    long long id = 0;
    const std::string &rest = call.rest();
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || id <= 0)
        return notFound("ユーザーが指定されていません。");
    Db &db = call.db();
    auto user = loadUser(db, id);
    if (!user)
        return notFound("このユーザーは見つかりません。");
    // The address carries nothing but the account number, so the page names no one: the
    // history is not tied to a name that the rankings show to everybody.
    std::string body = "<h1>コインの履歴</h1><p>ユーザーID " + std::to_string(user->id) + " の所持コイン: <b>" +
                       std::to_string(user->coin) + "</b> 枚</p>";
    Stmt &s = db.prepare("SELECT at, delta, balance, reason FROM coin_history WHERE user_id = ? "
                         "ORDER BY id DESC LIMIT 100")
                  .bind(1, id);
    std::string rows;
    while (s.step()) {
        long long delta = s.integer(1);
        rows += "<tr><td>" + dateText(s.integer(0)) + "</td><td>" + htmlEscape(s.text(3)) + "</td><td class=\"n\">" +
                (delta > 0 ? "+" : "") + std::to_string(delta) + "</td><td class=\"n\">" +
                std::to_string(s.integer(2)) + "</td></tr>";
    }
    s.reset();
    if (rows.empty())
        body += "<p>まだ履歴はありません。</p>";
    else
        body += "<table><tr><th>日時</th><th>内容</th><th>増減</th><th>残高</th></tr>" + rows + "</table>";
    body += "<p class=\"note\">新しい順に最大100件を表示しています。</p>";
    return {200, layout("コインの履歴", body)};
}

// Splits a move list ("77760_33340_"); the trailing "_" gives no move.
std::vector<std::string> moveCodes(const std::string &list) {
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

bool isMoveCode(const std::string &code) {
    if (code.size() != 5)
        return false;
    for (char c : code)
        if (c < '0' || c > '9')
            return false;
    return true;
}

#ifdef ZAVONI_HAS_POSITION
const char *pieceName(int kind, bool promoted, bool gote) {
    static const char *const plain[] = {"", "歩", "香", "桂", "銀", "金", "飛", "角", "玉"};
    static const char *const nari[] = {"", "と", "杏", "圭", "全", "金", "龍", "馬", "玉"};
    if (kind == 8)
        return gote ? "王" : "玉";
    if (kind < 1 || kind > 8)
        return "";
    return promoted ? nari[kind] : plain[kind];
}

const char *const kKanjiRank[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char *const kWideFile[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

std::string boardHtml(const std::string &csv) {
    auto komas = ShogiUtil::split(csv);
    std::string cells[10][10];
    int hand[2][9] = {};
    for (int i = 0; i < 40 && i < static_cast<int>(komas.size()); ++i) {
        const std::string &k = komas[static_cast<std::size_t>(i)];
        if (k.size() != 4)
            continue;
        int kind = ShogiUtil::getKomaKindFromKomaNumber(i + 1);
        bool gote = k[2] != '0';
        int x = k[0] - '0', y = k[1] - '0';
        if (x == 0) {
            hand[gote ? 1 : 0][kind] += 1;
        } else if (x >= 1 && x <= 9 && y >= 1 && y <= 9) {
            bool promoted = k[3] == '2';
            std::string name = pieceName(kind, promoted, gote);
            std::string cls = std::string(gote ? "gote" : "") + (promoted ? " nari" : "");
            cells[x][y] = cls.empty() ? name : "<span class=\"" + cls + "\">" + name + "</span>";
        }
    }
    // Listed as a written record lists them, rook first, counts in kanji: 飛　角　歩二.
    auto handText = [&](int side) {
        static const int order[] = {6, 7, 5, 4, 3, 2, 1};
        std::string out;
        for (int kind : order) {
            const int count = hand[side][kind];
            if (count == 0)
                continue;
            if (!out.empty())
                out += "　";
            out += pieceName(kind, false, false);
            if (count > 1)
                out += std::string(count >= 10 ? "十" : "") + kKanjiRank[count % 10];
        }
        return out.empty() ? std::string("なし") : out;
    };
    std::string out = "<p>△後手の持駒: " + handText(1) + "</p><table class=\"ban\"><tr>";
    for (int x = 9; x >= 1; --x)
        out += std::string("<th>") + kWideFile[x] + "</th>";
    out += "<th></th></tr>";
    for (int y = 1; y <= 9; ++y) {
        out += "<tr>";
        for (int x = 9; x >= 1; --x)
            out += "<td>" + cells[x][y] + "</td>";
        out += std::string("<th>") + kKanjiRank[y] + "</th></tr>";
    }
    return out + "</table><p>▲先手の持駒: " + handText(0) + "</p>";
}
#endif

Page outputKifu(PageCall &call) {
    auto codes = moveCodes(call.rest());
    std::string body = "<h1>棋譜</h1>";
    if (codes.empty()) {
        body += "<p>まだ指し手がありません。</p>";
    }
    for (const std::string &code : codes)
        if (!isMoveCode(code))
            return {400, layout("棋譜", body + "<p>指し手の形式が正しくありません。</p>")};
#ifdef ZAVONI_HAS_POSITION
    // "99999" (no move) ends the list; the moves before it are replayed by the rules that a
    // saved record passes, so the page shows exactly what a save would keep.
    codes.erase(std::find(codes.begin(), codes.end(), ShogiConst::XYXYN_FINISH), codes.end());
    std::string list, played, previous;
    const KifuReplay replay =
        replayKifu(codes, [&](std::size_t ply, const std::string &before, const std::string &code) {
            const int turn = ply % 2 == 1 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
            list += "<li>" + htmlEscape(ShogiUtil::getHandStr(before, code, turn, previous)) + "</li>";
            played += code + "_";
            previous = code;
        });
    const std::size_t shown = replay.played;
    if (replay.tooLong)
        body += "<p>" + std::to_string(MAX_KIFU_MOVES) + "手までを表示しています。</p>";
    else if (!replay.complete())
        body += "<p>" + std::to_string(shown + 1) + "手目 (" + htmlEscape(codes[shown]) +
                ") はこの局面では指せないため、ここまでを表示しています。</p>";
    if (!list.empty())
        body += "<h2>指し手 (" + std::to_string(shown) + "手)</h2><ol class=\"moves\">" + list + "</ol>";
    body += "<h2>" + std::string(shown == 0 ? "初期局面" : "最終局面") + "</h2>" + boardHtml(replay.csv);
    body += kifuFileLinks("/webs/kifuFile/", "/" + played);
#else
    std::string list;
    for (const std::string &code : codes)
        list += "<li>" + htmlEscape(code) + "</li>";
    if (!list.empty())
        body += "<h2>指し手 (" + std::to_string(codes.size()) + "手)</h2><ol class=\"moves\">" + list + "</ol>";
#endif
    return {200, layout("棋譜", body)};
}

// An address as the page shows it: the HTTP layer decodes any "%XX", so a path may hold bytes
// that are no UTF-8; each such byte shows as U+FFFD and the page stays well-formed.
std::string pathText(std::string_view path) {
    std::string out;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t len = 1;
        for (std::size_t n = 1; n <= 4 && i + n <= path.size(); ++n)
            if (isValidUtf8(path.substr(i, n))) {
                len = n;
                break;
            }
        if (isValidUtf8(path.substr(i, len)))
            out += path.substr(i, len);
        else
            out += "\xEF\xBF\xBD";
        i += len;
    }
    return out;
}

Page staticPage(const std::string &title, const std::string &body) {
    return {200, layout(title, body)};
}

} // namespace

void addPages(PageRoutes &pages) {
    pages.add(proto::path::WEBS_INDEX, index);
    pages.add(proto::path::WEBS_COIN_HISTORY, coinHistory);
    pages.add(proto::path::WEBS_KIFU_OUTPUT, outputKifu);

    pages.add("pages/games/introductions/info/3", [](PageCall &) {
        return Page{
            200,
            stripLayout("お知らせ",
                        "<p><b>お知らせ</b>　毎日のログインでコインがもらえます。7日続けてログインすると50枚です。</p>"
                        "<p>新しい対局がはじまりました。先手か後手に参加して、次の一手に投票しましょう。</p>")};
    });
    pages.add("pages/zavoni/advertises/display_zavoni", [](PageCall &) {
        return Page{200, stripLayout("広告", "<p style=\"text-align:center;margin:0\"><b>Zavoni</b>　"
                                             "定跡に挑戦して、全部のクリアをめざしましょう。</p>")};
    });
    pages.add("pages/zavoni/scenes/rate", [](PageCall &) {
        return staticPage("アプリの評価", "<h1>アプリの評価</h1><p>Zavoniで遊んでいただき、ありがとうございます。"
                                          "よろしければ、ストアで評価をお願いします。</p>");
    });
    pages.add("pages/games/introductions/gameForCoin", [](PageCall &) {
        return staticPage("コインについて",
                          "<h1>コインについて</h1><p>コインは、11局目からの棋譜の追加 (1局につき10枚) "
                          "や、無料の回数を超えた作戦の投稿 (1回につき10枚) に使えます。</p>"
                          "<h2>コインのもらい方</h2><ul><li>毎日のログインボーナス: 10枚 (7日連続で50枚)</li>"
                          "<li>アプリの「コインを増やす」から、案内に沿って</li></ul>"
                          "<p class=\"note\">コインの増減は、アプリのヘルプの「コインの履歴」で確かめられます。</p>");
    });
    pages.add("pages/review", [](PageCall &) {
        return staticPage("レビュー", "<h1>レビューのお願い</h1><p>ご感想をストアのレビューでお聞かせください。"
                                      "今後の改善に役立てます。</p>");
    });
    pages.add("pages/bbs", [](PageCall &) {
        return staticPage("掲示板",
                          "<h1>掲示板</h1><p>対局の感想や定跡の質問など、参加者どうしで自由に話せる場所です。"
                          "</p><p class=\"note\">ローカルで動かしているサーバーには書き込み機能はありません。</p>");
    });
    pages.add("pages/introduction", [](PageCall &) {
        return staticPage("Zavoniの紹介", "<h1>Zavoni</h1><p>みんなで一手ずつ投票して指す将棋アプリです。"
                                          "<a href=\"/webs/index\">くわしくはこちら</a></p>");
    });
    pages.add("pages/games/", [](PageCall &call) {
        std::string files;
#ifdef ZAVONI_HAS_POSITION
        // The record of a game that began at the initial position, as files for other programs.
        const std::string &rest = call.rest();
        if (!rest.empty() && rest.size() < 19 &&
            std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            Stmt &g = call.db().prepare("SELECT first_csv FROM games WHERE id = ?").bind(1, std::stoll(rest));
            if (g.step() && Position::parse(g.text(0)) == Position::parse(ShogiConst::DEFAULT_CSV))
                files = kifuFileLinks("/webs/gameKifuFile/" + rest + "/", "");
            g.reset();
        }
#endif
        return staticPage("投票対局", "<h1>投票対局 " + htmlEscape(pathText(call.rest())) +
                                          "</h1><p>この対局は、アプリから見ることも参加することもできます。</p>" +
                                          files);
    });
}

} // namespace zs
