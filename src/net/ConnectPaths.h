#pragma once
// The relative path of every server message, appended to ADDRESS, and how each carries
// session_key. A room takes its paths from here and sends them with ConnectCommon::send.

// One message path and how it carries session_key.
struct ConnectPath {
    enum class SessionKey {
        Stored, // the stored key, read when the request is built
        Absent, // no field at all: new accounts and name/password logins
        Empty,  // present and empty: the guest login
    };
    const char *path;
    SessionKey sessionKey;
};

// Every message, once, grouped by the room that sends it: its constant, its path and its
// session-key rule. The constants of ConnectPaths and the list of all messages are made from it.
// Creating or logging into a named account must not send the key of another one; the guest
// login asks for a new key with an empty one.
#define ZAVONI_CONNECT_MESSAGES(X)                                                                                     \
    /* ---- account, user and ranking (shell) ---- */                                                                  \
    X(URL_GUEST_LOGIN, "logins/guestLogin", Empty)                                                                     \
    X(URL_AUTO_LOGIN, "logins/autoLogin", Stored) /* autoLogin and reAutoLogin */                                      \
    X(URL_NEW_LOGIN, "logins/newLogin", Absent)                                                                        \
    X(URL_YES_LOGIN, "logins/yesLogin", Absent)                                                                        \
    X(URL_CHANGE_ACOUNT, "logins/changeAcount", Stored)                                                                \
    X(URL_BLOCK_OPEN, "comments/blockOpen", Stored)                                                                    \
    X(URL_LOGOUT, "logins/logout", Stored)                                                                             \
    X(URL_RANKING, "rankings/rankingList", Stored)                                                                     \
    /* ---- vote games (vote) ---- */                                                                                  \
    X(URL_GAME_LIST, "games/gameList", Stored)                                                                         \
    X(URL_UNDER_GAME_LIST, "games/underGameList", Stored)                                                              \
    X(URL_OLD_GAME_LIST, "games/oldGameList", Stored)                                                                  \
    X(URL_GAME_DETAIL, "games/gameDetail", Stored)                                                                     \
    X(URL_PARTICIPANT, "games/participant", Stored)                                                                    \
    X(URL_VOTE, "games/vote", Stored)                                                                                  \
    X(URL_COMMENT_KIFU, "games/kifu", Stored)                                                                          \
    X(URL_FINISH_GAME_DETAIL, "games/finishGameDetail", Stored)                                                        \
    X(URL_GIVEUP, "games/giveup/", Stored)                                                                             \
    X(URL_GAME_COUNTS, "games/gameCounts", Stored) /* the open detail's light poll */                                  \
    X(URL_TURN_COUNT, "games/turnCount", Stored)   /* the top page's your-turn mark */                                 \
    /* ---- comments and plans (comment) ---- */                                                                       \
    X(URL_COMMENT_LIST, "comments/commentList", Stored)                                                                \
    X(URL_COMMENT_WRITE, "comments/commentWrite", Stored)                                                              \
    X(URL_COMMENT_BLOCK, "comments/commentBlock", Stored)                                                              \
    X(URL_COMMENT_GOOD, "comments/commentGood", Stored)                                                                \
    X(URL_COMMENT_DELETE, "comments/commentDelete", Stored)                                                            \
    X(URL_PLAN_DECIDE, "plans/planDecide/", Stored)                                                                    \
    X(URL_PLAN_COMMENT, "plans/planComment/", Stored)                                                                  \
    X(URL_PLAN_PLAY, "plans/planPlay/", Stored)                                                                        \
    /* ---- standards (standard) ---- */                                                                               \
    X(URL_STANDARD_CATEGORY, "standards/category", Stored)                                                             \
    X(URL_STANDARD_LIST, "standards/standardList", Stored)                                                             \
    X(URL_STANDARD_DETAIL, "standards/standardDetail", Stored)                                                         \
    X(URL_STANDARD_CLEAR, "standards/standardClear", Stored)                                                           \
    X(URL_STANDARD_DESCRIPTION, "standards/standardDescription", Stored)                                               \
    X(URL_STANDARD_COMMENT, "standards/comment", Stored)                                                               \
    X(URL_STANDARD_COMMENT_LIST, "standards/commentList", Stored)                                                      \
    X(URL_STANDARD_COMMENT_GOOD, "standards/good", Stored)                                                             \
    X(URL_STANDARD_COMMENT_DEL, "standards/del", Stored)                                                               \
    X(URL_STANDARD_BLOCK, "standards/block", Stored)                                                                   \
    X(URL_STANDARD_COMMENT_COUNT, "standards/commentCount", Stored) /* the open detail's light poll */                 \
    /* ---- personal records (kifu) ---- */                                                                            \
    X(URL_KIFU_LIST, "kifus/kifuList", Stored)                                                                         \
    X(URL_ADD_KIFU, "kifus/addKifu", Stored)                                                                           \
    X(URL_SAVE_KIFU, "kifus/saveKifu", Stored)                                                                         \
    X(URL_SAVE_KIFU_TITLE, "kifus/saveTitle", Stored)

struct ConnectPaths {
    using SessionKey = ConnectPath::SessionKey;
#define ZAVONI_CONNECT_PATH(name, path, rule) static constexpr ConnectPath name{path, SessionKey::rule};
    ZAVONI_CONNECT_MESSAGES(ZAVONI_CONNECT_PATH)
#undef ZAVONI_CONNECT_PATH

    // Pages under ADDRESS opened in the system browser; not messages.
    static constexpr const char *URL_WEBS_INDEX = "webs/index";
    static constexpr const char *URL_WEBS_COIN_HISTORY = "webs/coinHistory/";
    static constexpr const char *URL_KIFU_OUTPUT = "webs/outputKifu/";
};

// Every message path, for the rules that apply to all of them.
inline constexpr ConnectPath CONNECT_MESSAGE_PATHS[] = {
#define ZAVONI_CONNECT_ROW(name, path, rule) ConnectPaths::name,
    ZAVONI_CONNECT_MESSAGES(ZAVONI_CONNECT_ROW)
#undef ZAVONI_CONNECT_ROW
};
