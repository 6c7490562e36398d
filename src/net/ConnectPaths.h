#pragma once
#include "protocol/Protocol.h"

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
    X(URL_GUEST_LOGIN, proto::path::GUEST_LOGIN, Empty)                                                                \
    X(URL_AUTO_LOGIN, proto::path::AUTO_LOGIN, Stored) /* autoLogin and reAutoLogin */                                 \
    X(URL_NEW_LOGIN, proto::path::NEW_LOGIN, Absent)                                                                   \
    X(URL_YES_LOGIN, proto::path::YES_LOGIN, Absent)                                                                   \
    X(URL_CHANGE_ACOUNT, proto::path::CHANGE_ACOUNT, Stored)                                                           \
    X(URL_BLOCK_OPEN, proto::path::BLOCK_OPEN, Stored)                                                                 \
    X(URL_LOGOUT, proto::path::LOGOUT, Stored)                                                                         \
    X(URL_RANKING, proto::path::RANKING, Stored)                                                                       \
    /* ---- vote games (vote) ---- */                                                                                  \
    X(URL_GAME_LIST, proto::path::GAME_LIST, Stored)                                                                   \
    X(URL_UNDER_GAME_LIST, proto::path::UNDER_GAME_LIST, Stored)                                                       \
    X(URL_OLD_GAME_LIST, proto::path::OLD_GAME_LIST, Stored)                                                           \
    X(URL_GAME_DETAIL, proto::path::GAME_DETAIL, Stored)                                                               \
    X(URL_PARTICIPANT, proto::path::PARTICIPANT, Stored)                                                               \
    X(URL_VOTE, proto::path::VOTE, Stored)                                                                             \
    X(URL_COMMENT_KIFU, proto::path::GAME_KIFU, Stored)                                                                \
    X(URL_FINISH_GAME_DETAIL, proto::path::FINISH_GAME_DETAIL, Stored)                                                 \
    X(URL_GIVEUP, proto::path::GIVEUP, Stored)                                                                         \
    /* ---- comments and plans (comment) ---- */                                                                       \
    X(URL_COMMENT_LIST, proto::path::COMMENT_LIST, Stored)                                                             \
    X(URL_COMMENT_WRITE, proto::path::COMMENT_WRITE, Stored)                                                           \
    X(URL_COMMENT_BLOCK, proto::path::COMMENT_BLOCK, Stored)                                                           \
    X(URL_COMMENT_GOOD, proto::path::COMMENT_GOOD, Stored)                                                             \
    X(URL_COMMENT_DELETE, proto::path::COMMENT_DELETE, Stored)                                                         \
    X(URL_PLAN_DECIDE, proto::path::PLAN_DECIDE, Stored)                                                               \
    X(URL_PLAN_COMMENT, proto::path::PLAN_COMMENT, Stored)                                                             \
    X(URL_PLAN_PLAY, proto::path::PLAN_PLAY, Stored)                                                                   \
    /* ---- standards (standard) ---- */                                                                               \
    X(URL_STANDARD_CATEGORY, proto::path::STANDARD_CATEGORY, Stored)                                                   \
    X(URL_STANDARD_LIST, proto::path::STANDARD_LIST, Stored)                                                           \
    X(URL_STANDARD_DETAIL, proto::path::STANDARD_DETAIL, Stored)                                                       \
    X(URL_STANDARD_CLEAR, proto::path::STANDARD_CLEAR, Stored)                                                         \
    X(URL_STANDARD_DESCRIPTION, proto::path::STANDARD_DESCRIPTION, Stored)                                             \
    X(URL_STANDARD_COMMENT, proto::path::STANDARD_COMMENT, Stored)                                                     \
    X(URL_STANDARD_COMMENT_LIST, proto::path::STANDARD_COMMENT_LIST, Stored)                                           \
    X(URL_STANDARD_COMMENT_GOOD, proto::path::STANDARD_COMMENT_GOOD, Stored)                                           \
    X(URL_STANDARD_COMMENT_DEL, proto::path::STANDARD_COMMENT_DEL, Stored)                                             \
    X(URL_STANDARD_BLOCK, proto::path::STANDARD_BLOCK, Stored)                                                         \
    /* ---- personal records (kifu) ---- */                                                                            \
    X(URL_KIFU_LIST, proto::path::KIFU_LIST, Stored)                                                                   \
    X(URL_ADD_KIFU, proto::path::ADD_KIFU, Stored)                                                                     \
    X(URL_SAVE_KIFU, proto::path::SAVE_KIFU, Stored)                                                                   \
    X(URL_SAVE_KIFU_TITLE, proto::path::SAVE_KIFU_TITLE, Stored)

struct ConnectPaths {
    using SessionKey = ConnectPath::SessionKey;
#define ZAVONI_CONNECT_PATH(name, path, rule) static constexpr ConnectPath name{path, SessionKey::rule};
    ZAVONI_CONNECT_MESSAGES(ZAVONI_CONNECT_PATH)
#undef ZAVONI_CONNECT_PATH

    // Pages under ADDRESS opened in the system browser; not messages.
    static constexpr const char *URL_WEBS_INDEX = proto::path::WEBS_INDEX;
    static constexpr const char *URL_WEBS_COIN_HISTORY = proto::path::WEBS_COIN_HISTORY;
    static constexpr const char *URL_KIFU_OUTPUT = proto::path::WEBS_KIFU_OUTPUT;
};

// Every message path, for the rules that apply to all of them.
inline constexpr ConnectPath CONNECT_MESSAGE_PATHS[] = {
#define ZAVONI_CONNECT_ROW(name, path, rule) ConnectPaths::name,
    ZAVONI_CONNECT_MESSAGES(ZAVONI_CONNECT_ROW)
#undef ZAVONI_CONNECT_ROW
};
