#pragma once
// The relative path of every server message, appended to ADDRESS. A message group adds
// its request and handler in its own file and takes its path from here.

struct ConnectPaths {
    // ---- account, user and ranking -----------------------------------------------------
    static constexpr const char *URL_GUEST_LOGIN = "logins/guestLogin";
    static constexpr const char *URL_AUTO_LOGIN = "logins/autoLogin"; // autoLogin and reAutoLogin
    static constexpr const char *URL_NEW_LOGIN = "logins/newLogin";
    static constexpr const char *URL_YES_LOGIN = "logins/yesLogin";
    static constexpr const char *URL_CHANGE_ACOUNT = "logins/changeAcount";
    static constexpr const char *URL_BLOCK_OPEN = "comments/blockOpen";
    static constexpr const char *URL_RANKING = "rankings/rankingList";

    // ---- vote games --------------------------------------------------------------------
    static constexpr const char *URL_GAME_LIST = "games/gameList";
    static constexpr const char *URL_UNDER_GAME_LIST = "games/underGameList";
    static constexpr const char *URL_OLD_GAME_LIST = "games/oldGameList";
    static constexpr const char *URL_GAME_DETAIL = "games/gameDetail";
    static constexpr const char *URL_PARTICIPANT = "games/participant";
    static constexpr const char *URL_VOTE = "games/vote";
    static constexpr const char *URL_KIFU = "games/kifu";
    static constexpr const char *URL_FINISH_GAME_DETAIL = "games/finishGameDetail";
    static constexpr const char *URL_GIVEUP = "games/giveup/";

    // ---- comments and plans ------------------------------------------------------------
    static constexpr const char *URL_COMMENT_LIST = "comments/commentList";
    static constexpr const char *URL_COMMENT_WRITE = "comments/commentWrite";
    static constexpr const char *URL_BLOCK = "comments/commentBlock";
    static constexpr const char *URL_GOOD = "comments/commentGood";
    static constexpr const char *URL_COMMENT_DELETE = "comments/commentDelete";
    static constexpr const char *URL_PLAN_DECIDE = "plans/planDecide/";
    static constexpr const char *URL_PLAN_COMMENT = "plans/planComment/";
    static constexpr const char *URL_PLAN_PLAY = "plans/planPlay/";

    // ---- standards ---------------------------------------------------------------------
    static constexpr const char *URL_STANDARD_CATEGORY = "standards/category";
    static constexpr const char *URL_STANDARD_LIST = "standards/standardList";
    static constexpr const char *URL_STANDARD_DETAIL = "standards/standardDetail";
    static constexpr const char *URL_STANDARD_CLEAR = "standards/standardClear";
    static constexpr const char *URL_STANDARD_DESCRIPTION = "standards/standardDescription";
    static constexpr const char *URL_STANDARD_COMMENT = "standards/comment";
    static constexpr const char *URL_STANDARD_COMMENT_LIST = "standards/commentList";
    static constexpr const char *URL_STANDARD_GOOD = "standards/good";
    static constexpr const char *URL_STANDARD_COMMENT_DELETE = "standards/del";
    static constexpr const char *URL_STANDARD_BLOCK = "standards/block";

    // ---- personal records --------------------------------------------------------------
    static constexpr const char *URL_KIFU_LIST = "kifus/kifuList";
    static constexpr const char *URL_ADD_KIFU = "kifus/addKifu";
    static constexpr const char *URL_SAVE_KIFU = "kifus/saveKifu";
    static constexpr const char *URL_SAVE_TITLE = "kifus/saveTitle";

    // Pages under ADDRESS opened in the system browser; not messages.
    static constexpr const char *URL_WEBS_INDEX = "webs/index";
    static constexpr const char *URL_WEBS_COIN_HISTORY = "webs/coinHistory/";
    static constexpr const char *URL_WEBS_OUTPUT_KIFU = "webs/outputKifu/";

    // How a message carries session_key.
    enum class SessionKey {
        Stored, // the stored key, read when the request is built
        Absent, // no field at all: new accounts and name/password logins
        Empty,  // present and empty: the guest login
    };
    static SessionKey sessionKeyRule(const char *path);
};

// Every message path, for the rules that apply to all of them.
inline constexpr const char *CONNECT_MESSAGE_PATHS[] = {
    ConnectPaths::URL_GUEST_LOGIN,
    ConnectPaths::URL_AUTO_LOGIN,
    ConnectPaths::URL_NEW_LOGIN,
    ConnectPaths::URL_YES_LOGIN,
    ConnectPaths::URL_CHANGE_ACOUNT,
    ConnectPaths::URL_BLOCK_OPEN,
    ConnectPaths::URL_RANKING,
    ConnectPaths::URL_GAME_LIST,
    ConnectPaths::URL_UNDER_GAME_LIST,
    ConnectPaths::URL_OLD_GAME_LIST,
    ConnectPaths::URL_GAME_DETAIL,
    ConnectPaths::URL_PARTICIPANT,
    ConnectPaths::URL_VOTE,
    ConnectPaths::URL_KIFU,
    ConnectPaths::URL_FINISH_GAME_DETAIL,
    ConnectPaths::URL_GIVEUP,
    ConnectPaths::URL_COMMENT_LIST,
    ConnectPaths::URL_COMMENT_WRITE,
    ConnectPaths::URL_BLOCK,
    ConnectPaths::URL_GOOD,
    ConnectPaths::URL_COMMENT_DELETE,
    ConnectPaths::URL_PLAN_DECIDE,
    ConnectPaths::URL_PLAN_COMMENT,
    ConnectPaths::URL_PLAN_PLAY,
    ConnectPaths::URL_STANDARD_CATEGORY,
    ConnectPaths::URL_STANDARD_LIST,
    ConnectPaths::URL_STANDARD_DETAIL,
    ConnectPaths::URL_STANDARD_CLEAR,
    ConnectPaths::URL_STANDARD_DESCRIPTION,
    ConnectPaths::URL_STANDARD_COMMENT,
    ConnectPaths::URL_STANDARD_COMMENT_LIST,
    ConnectPaths::URL_STANDARD_GOOD,
    ConnectPaths::URL_STANDARD_COMMENT_DELETE,
    ConnectPaths::URL_STANDARD_BLOCK,
    ConnectPaths::URL_KIFU_LIST,
    ConnectPaths::URL_ADD_KIFU,
    ConnectPaths::URL_SAVE_KIFU,
    ConnectPaths::URL_SAVE_TITLE,
};
