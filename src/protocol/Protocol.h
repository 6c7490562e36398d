#pragma once
// The community protocol as both ends speak it: the path of every message, the names of the
// form fields a request carries, the names of the fields an answer carries, and the codes
// written in them. The client's messages and the reference server take every name from here,
// so that a field renamed at one end is renamed at the other. Header only and the standard
// library only; the wire forms of a side and a piece stay in position/Types.h.
//
// An answer's rows carry their number on the page after the name: "tt3" is the title of the
// third game of a list page (`field + n`).

namespace proto {

// The game this client speaks for; every request carries it as `game_id`.
inline constexpr int GAME_ID = 3;

// Values of the answer field `error`. The client reacts to the first two; the others tell a
// developer what went wrong and make the client's handler ignore the answer.
enum ErrorCode : int {
    ERROR_SESSION = 1,  // unknown or expired session key
    ERROR_SERVER = 2,   // the server failed
    ERROR_BAD_FORM = 3, // malformed body, missing or invalid field, wrong game_id
    ERROR_UNKNOWN = 4,  // no such message
    ERROR_REFUSED = 5,  // the action is not allowed now
};

// The value of a text of decimal digits, for the checks below that a code's two forms agree.
constexpr long long digitsValue(const char *text) {
    long long v = 0;
    for (; *text; ++text)
        v = v * 10 + (*text - '0');
    return v;
}

// A flag field: "1" on, "0" off.
inline constexpr char FLAG_ON[] = "1";
inline constexpr char FLAG_OFF[] = "0";

// ---- paths --------------------------------------------------------------------------------
// Relative to the server's base address. A path ending in "/" is written so on the wire.
namespace path {
// account, user and ranking
inline constexpr char GUEST_LOGIN[] = "logins/guestLogin";
inline constexpr char AUTO_LOGIN[] = "logins/autoLogin";
inline constexpr char NEW_LOGIN[] = "logins/newLogin";
inline constexpr char YES_LOGIN[] = "logins/yesLogin";
inline constexpr char CHANGE_ACOUNT[] = "logins/changeAcount";
inline constexpr char BLOCK_OPEN[] = "comments/blockOpen";
inline constexpr char LOGOUT[] = "logins/logout";
inline constexpr char RANKING[] = "rankings/rankingList";
// vote games
inline constexpr char GAME_LIST[] = "games/gameList";
inline constexpr char UNDER_GAME_LIST[] = "games/underGameList";
inline constexpr char OLD_GAME_LIST[] = "games/oldGameList";
inline constexpr char GAME_DETAIL[] = "games/gameDetail";
inline constexpr char PARTICIPANT[] = "games/participant";
inline constexpr char VOTE[] = "games/vote";
inline constexpr char GAME_KIFU[] = "games/kifu";
inline constexpr char FINISH_GAME_DETAIL[] = "games/finishGameDetail";
inline constexpr char GIVEUP[] = "games/giveup/";
// comments and plans
inline constexpr char COMMENT_LIST[] = "comments/commentList";
inline constexpr char COMMENT_WRITE[] = "comments/commentWrite";
inline constexpr char COMMENT_BLOCK[] = "comments/commentBlock";
inline constexpr char COMMENT_GOOD[] = "comments/commentGood";
inline constexpr char COMMENT_DELETE[] = "comments/commentDelete";
inline constexpr char PLAN_DECIDE[] = "plans/planDecide/";
inline constexpr char PLAN_COMMENT[] = "plans/planComment/";
inline constexpr char PLAN_PLAY[] = "plans/planPlay/";
// standards
inline constexpr char STANDARD_CATEGORY[] = "standards/category";
inline constexpr char STANDARD_LIST[] = "standards/standardList";
inline constexpr char STANDARD_DETAIL[] = "standards/standardDetail";
inline constexpr char STANDARD_CLEAR[] = "standards/standardClear";
inline constexpr char STANDARD_DESCRIPTION[] = "standards/standardDescription";
inline constexpr char STANDARD_COMMENT[] = "standards/comment";
inline constexpr char STANDARD_COMMENT_LIST[] = "standards/commentList";
inline constexpr char STANDARD_COMMENT_GOOD[] = "standards/good";
inline constexpr char STANDARD_COMMENT_DEL[] = "standards/del";
inline constexpr char STANDARD_BLOCK[] = "standards/block";
// personal records
inline constexpr char KIFU_LIST[] = "kifus/kifuList";
inline constexpr char ADD_KIFU[] = "kifus/addKifu";
inline constexpr char SAVE_KIFU[] = "kifus/saveKifu";
inline constexpr char SAVE_KIFU_TITLE[] = "kifus/saveTitle";
// Pages opened in the system browser (not messages): an index, a user's coins ("…/" + id),
// a record as a file ("…/" + id).
inline constexpr char WEBS_INDEX[] = "webs/index";
inline constexpr char WEBS_COIN_HISTORY[] = "webs/coinHistory/";
inline constexpr char WEBS_KIFU_OUTPUT[] = "webs/outputKifu/";
} // namespace path

// ---- request fields -----------------------------------------------------------------------
namespace form {
inline constexpr char SESSION_KEY[] = "session_key";
inline constexpr char GAME_ID[] = "game_id";
inline constexpr char PAGE[] = "page";
inline constexpr char NAME[] = "name";
inline constexpr char PASSWORD[] = "password";
inline constexpr char RANK_CODE[] = "rank_code";
inline constexpr char GAME_TYPE_ID[] = "game_type_id";
inline constexpr char TURN_CODE[] = "turn_code";
inline constexpr char XYXYN[] = "xyxyn";
inline constexpr char COMMENT[] = "comment";
inline constexpr char COMMENT_ID[] = "comment_id";
inline constexpr char FIRST_CSV[] = "first_csv";
inline constexpr char PLAN_TURN_CODE[] = "plan_turn_code";
inline constexpr char ANSWER_CSV[] = "answer_csv";
inline constexpr char PLAN_ID[] = "plan_id";
inline constexpr char STANDARD_CATEGORY_TYPE_ID[] = "standard_category_type_id";
inline constexpr char STANDARD_TYPE_ID[] = "standard_type_id";
inline constexpr char STANDARD_COMMENT_ID[] = "standard_comment_id";
inline constexpr char MISS_COUNT[] = "miss_count";
inline constexpr char PROGRESS[] = "progress";
inline constexpr char USER_KIFU_ID[] = "user_kifu_id";
inline constexpr char TITLE[] = "title";
// The test server's clock: seconds to move it on (a test message, never sent by the client).
inline constexpr char ADVANCE[] = "advance";
} // namespace form

// ---- answer fields ------------------------------------------------------------------------
// Grouped by the messages that write them; a name means one thing within its group.

// Any answer.
namespace answer {
inline constexpr char ERROR[] = "error"; // an ErrorCode
inline constexpr char MESSAGE[] = "msg"; // the reason of an error, for a developer
inline constexpr char MARQUEE[] = "mq";  // a notice that scrolls across the top
inline constexpr char NOW[] = "now";     // the test server's clock after a move of it
} // namespace answer

// The login messages and the user record they carry (guestLogin, autoLogin, newLogin,
// yesLogin, changeAcount, blockOpen; the user fields also come with the game lists).
namespace login {
inline constexpr char LOGIN_CODE[] = "lc"; // one of the codes below
inline constexpr char LOGIN_CODE_LOGIN[] = "1";
inline constexpr char LOGIN_CODE_NEW[] = "2";
inline constexpr char LOGIN_CODE_MISS[] = "3";
inline constexpr char KEY[] = "key";              // the session key
inline constexpr char BONUS[] = "lb";             // a login bonus was granted (flag)
inline constexpr char BONUS_SECOND[] = "lbs";     // it was the streak's second kind (flag)
inline constexpr char NAME_TAKEN[] = "sn";        // changeAcount: the name is taken (flag)
inline constexpr char RESULT[] = "result";        // blockOpen: done (flag)
inline constexpr char BLOCKED[] = "bl";           // the user has blocked comments (flag)
inline constexpr char BLOCK_RELEASABLE[] = "blr"; // the blocks may be opened now (flag)
} // namespace login

namespace user {
// A guest's name is this followed by the user's id; no account may take a name that holds it,
// nor the administrator's, and the client tells a guest by it.
inline constexpr char GUEST_NAME[] = "ゲスト";
inline constexpr char ADMIN_NAME[] = "管理人";
inline constexpr char NAME[] = "name"; // text
inline constexpr char USER_ID[] = "userId";
inline constexpr char RATE_POINT[] = "rp";
inline constexpr char WIN_COUNT[] = "wcnt";
inline constexpr char LOSE_COUNT[] = "lcnt";
inline constexpr char MVP_COUNT[] = "mvpcnt";
inline constexpr char CLASS[] = "cls";
inline constexpr char ALL_USERS[] = "all";
inline constexpr char VOTE_COUNT[] = "vcnt";
inline constexpr char GOOD_COUNT[] = "gcnt";
inline constexpr char RATE_RANK[] = "rrank";
inline constexpr char WIN_RANK[] = "wrank";
inline constexpr char COIN[] = "coin";
inline constexpr char PLAN_COUNT[] = "planCount";
inline constexpr char TODAY_PLAN_COUNT[] = "todayPlanCount";
inline constexpr char TODAY_PLAN_FLAG[] = "todayPlanFlg";
inline constexpr char STANDARD_CLEAR_COUNT[] = "standardClearCount";
inline constexpr char STANDARD_COUNT[] = "standardCount";
} // namespace user

// rankingList
namespace ranking {
inline constexpr int CODE_RATE = 1;
inline constexpr int CODE_WIN = 2;
inline constexpr int PER_PAGE = 10;
inline constexpr char PAGE[] = "pg";
inline constexpr char PAGES[] = "mx";
inline constexpr char RANK_CODE[] = "rc";
inline constexpr char MY_PAGE[] = "mp"; // the page that holds the user
inline constexpr char DATE[] = "date";
// rows
inline constexpr char RANK[] = "rk";
inline constexpr char NAME[] = "nm"; // text
inline constexpr char POINTS[] = "pt";
inline constexpr char MINE[] = "mf"; // flag
} // namespace ranking

// The game's state, written as a number.
namespace gameStatus {
inline constexpr int PROGRESS = 0; // running
inline constexpr int SENTE = 1;    // sente won
inline constexpr int GOTE = 2;     // gote won
inline constexpr int STOP = 3;     // stopped without a result
inline constexpr int TMP_STOP = 4; // stopped for a while
} // namespace gameStatus

// gameList, underGameList, oldGameList: a page of games, and (not the finished list) the
// user fields BONUS, BONUS_SECOND, BLOCK_RELEASABLE and user::RATE_POINT.
namespace gameList {
inline constexpr int PER_PAGE = 8;
inline constexpr char PAGE[] = "pg";
inline constexpr char PAGES[] = "mx";
// rows
inline constexpr char ID[] = "id";
inline constexpr char TITLE[] = "tt"; // decoded once only
inline constexpr char PROGRESS[] = "pr";
inline constexpr char USER_COUNT[] = "uc";
inline constexpr char CLASS_NUM[] = "cl";
inline constexpr char STATUS[] = "st";           // a gameStatus
inline constexpr char VOTE_FLAG[] = "vf";        // the user's side is to move (flag)
inline constexpr char READY_VOTE_FLAG[] = "rvf"; // … and the user has voted (flag)
inline constexpr char PARTICIPANT_FLAG[] = "pf"; // the user has joined (flag)
inline constexpr char VOTABLE[] = "vta";         // own list: to move and not voted (flag)
inline constexpr char GIVEUP[] = "giveup";       // current list: the user voted to give up
inline constexpr char BEGINNER[] = "beg";
inline constexpr char SENTE_MARK[] = "sen";
inline constexpr char YAMI[] = "yam";
} // namespace gameList

// gameDetail, participant and vote
namespace gameDetail {
inline constexpr char ID[] = "id";
inline constexpr char TITLE[] = "tt";        // text
inline constexpr char DISPLAY_TEXT[] = "dt"; // text
inline constexpr char COMMENT_COUNT[] = "cc";
inline constexpr char VOTE_COUNT[] = "vc";
inline constexpr char CSV[] = "csv";
inline constexpr char FIRST_CSV[] = "fcsv";
inline constexpr char KIFU_CSV[] = "kcsv";
inline constexpr char REMAIND_TIME[] = "rt"; // minutes
inline constexpr char USER_HAND[] = "uh";    // text: the user's vote as books write it
inline constexpr char TURN_CODE[] = "tc";
inline constexpr char USER_TURN_CODE[] = "ut"; // 0 when not joined
inline constexpr char HAND_CODE[] = "hc";
inline constexpr char FINISH_FLAG[] = "ff";
inline constexpr char STATUS[] = "st";
inline constexpr char PROGRESS[] = "pr";
inline constexpr char BEGINNER[] = "beg";
inline constexpr char SENTE_MARK[] = "sen";
inline constexpr char YAMI[] = "yam";
inline constexpr char CANDIDATE[] = "cd"; // text, "cd1" to "cd4": the most-voted moves
inline constexpr int CANDIDATES = 4;
inline constexpr char VOTE_TEXT[] = "vt";         // text: participant and vote
inline constexpr char ALL_GIVEUP[] = "allGiveup"; // vote: the side gave up instead
} // namespace gameDetail

// finishGameDetail
namespace finishGame {
inline constexpr char GAME_ID[] = "gid";
inline constexpr char RESULT_CODE[] = "rc";
inline constexpr char VOTE_COUNT[] = "vc";
inline constexpr char TELL_COUNT[] = "tc";
inline constexpr char GET_RATE[] = "gr";
inline constexpr char COMMENT[] = "cm";
inline constexpr char MVP[] = "mvp";
inline constexpr char FIRST[] = "fst";
inline constexpr char BEGINNER[] = "beg";
inline constexpr char SENTE_MARK[] = "sen";
inline constexpr char YAMI[] = "yam";
} // namespace finishGame

// games/kifu: a game's record
namespace gameKifu {
inline constexpr char GAME_ID[] = "gid";
inline constexpr char CSV[] = "csv";
inline constexpr char ACTION_CSV[] = "acsv";
} // namespace gameKifu

// commentList, commentWrite, commentBlock and planComment: a page of a game's comments
namespace commentList {
inline constexpr int PER_PAGE = 9;
// The id a comment carries until the server has given it its own, as a number and as written.
inline constexpr long long TMP_COMMENT_ID = 9999999999LL;
inline constexpr char TMP_COMMENT_ID_TEXT[] = "9999999999";
inline constexpr char GAME_ID[] = "gid";
inline constexpr char PAGE[] = "pg";
inline constexpr char PAGES[] = "mx";
// rows
inline constexpr char ID[] = "id";
inline constexpr char DISPLAY_ID[] = "did";
inline constexpr char COMMENT[] = "cm"; // text
inline constexpr char GOOD_COUNT[] = "gc";
inline constexpr char DATE[] = "dt"; // text, but as received in commentList
inline constexpr char CSV[] = "csv";
inline constexpr char STATUS_TEXT[] = "st"; // text
inline constexpr char MINE[] = "mf";        // flag
inline constexpr char GOOD[] = "gf";        // flag
inline constexpr char DELETED[] = "df";     // flag
inline constexpr char TURN_CODE[] = "tc";
inline constexpr char HAND_CODE[] = "handCode";
inline constexpr char PROGRESS[] = "progress"; // commentWrite and planComment
inline constexpr char PLAN_ID[] = "planId";
static_assert(digitsValue(TMP_COMMENT_ID_TEXT) == TMP_COMMENT_ID);
} // namespace commentList

// planDecide, planComment, planPlay
namespace plan {
inline constexpr int MOST_MOVES = 15;     // the most moves a plan holds
inline constexpr long long COIN_ADD = 10; // the coins a plan past the free ones costs
inline constexpr char TEXT[] = "str";     // text: planDecide's moves as books write them
inline constexpr char ANSWER_CSV[] = "answerCsv";
inline constexpr char COIN[] = "coin"; // planComment: the user's coins after it
inline constexpr char PLAN_ID[] = "planId";
inline constexpr char MAX_PROGRESS[] = "maxProgress"; // the number of positions
// positions, "csv1" … and "handCode1" …
inline constexpr char CSV[] = "csv";
inline constexpr char HAND_CODE[] = "handCode";
} // namespace plan

// A standard's clear state.
namespace clear {
inline constexpr int NORMAL = 1;
inline constexpr int PERFECT = 2;
inline constexpr int NONE = 9;
} // namespace clear

// category, standardList, standardDetail, standardDescription, comment, commentList, good,
// del, block (standards/*)
namespace standard {
inline constexpr int PER_PAGE_CATEGORY = 9;
inline constexpr int PER_PAGE_LIST = 9;
inline constexpr int PER_PAGE_COMMENT = 10;
inline constexpr char ID[] = "id";
inline constexpr char CATEGORY_ID[] = "standardCategoryTypeId";
inline constexpr char PAGE[] = "page";
inline constexpr char PAGES[] = "mx";
inline constexpr char PARENT_TITLE[] = "parentTitle"; // text
inline constexpr char TITLE[] = "title";              // text; also of rows
inline constexpr char CLEAR_CODE[] = "clearCode";     // a clear code; text in list rows
inline constexpr char ANSWER_CSV[] = "answerCsv";
inline constexpr char DESCRIPTION[] = "description"; // text; also of rows
inline constexpr char CSV[] = "csv";                 // also of rows
inline constexpr char COMMENT_COUNT[] = "commentCount";
inline constexpr char MAX_PROGRESS[] = "maxProgress";
// rows of positions and comments
inline constexpr char PROGRESS[] = "progress";
inline constexpr char HAND_CODE[] = "handCode";
inline constexpr char HAND_STR[] = "handStr"; // text
inline constexpr char COMMENT_ID[] = "standardCommentId";
inline constexpr char GOOD_COUNT[] = "goodCount";
inline constexpr char COMMENT[] = "comment"; // text
inline constexpr char MINE[] = "mineFlg";
inline constexpr char GOOD[] = "goodFlg";
inline constexpr char USER_ID[] = "userId";
inline constexpr char DATE[] = "date"; // text
} // namespace standard

// kifuList, addKifu, saveKifu, saveTitle
namespace kifu {
inline constexpr int PER_PAGE = 8;
inline constexpr long long COIN_ADD = 10; // the coins a record past the free ones costs
inline constexpr char PAGE[] = "page";
inline constexpr char PAGES[] = "mx";
inline constexpr char COUNT[] = "count";
inline constexpr char ALL_COUNT[] = "allCount";
inline constexpr char COIN[] = "coin";
// also of rows
inline constexpr char ID[] = "id";
inline constexpr char USER_KIFU_ID[] = "userKifuId";
inline constexpr char USER_ID[] = "userId";
inline constexpr char TITLE[] = "title"; // text
inline constexpr char ANSWER_CSV[] = "answerCsv";
inline constexpr char PROGRESS_COUNT[] = "progressCount";
} // namespace kifu

} // namespace proto
