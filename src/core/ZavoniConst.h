#pragma once
#include "BuildSettings.h"
#include "position/ShogiConst.h"
#include "protocol/Protocol.h"

// The client's constants, grouped by prefix. Each subsystem keeps its group here so that
// every screen reads one holder; those the server writes too are the protocol's (proto::).

struct ZavoniConst : ShogiConst {
    // ---- flags and application -------------------------------------------------------
    static constexpr const char *FLG_ON = proto::FLAG_ON;
    static constexpr const char *FLG_OFF = proto::FLAG_OFF;
    static constexpr int GAME_ID = proto::GAME_ID;
    static constexpr const char *VERSION_SO = "3";
    static constexpr const char *GUEST_NAME = proto::user::GUEST_NAME;
    static constexpr const char *ADMIN_NAME = proto::user::ADMIN_NAME;
    static constexpr const char *NO_NAME = "-";
    static constexpr const char *CLOSE_LABEL = "✕　閉じる";

    // ---- local store -------------------------------------------------------------------
    static constexpr const char *SO_PREFIX = "vellworks_zavoni_";
    static constexpr int DEFAULT_SPLASH_SPEED = 700;

    // ---- classes -----------------------------------------------------------------------
    static constexpr const char *CLASS_ID_S = "1";
    static constexpr const char *CLASS_ID_E = "6";

    // ---- caches ------------------------------------------------------------------------
    static constexpr int CACHE_TIME = 10;
    static constexpr int CACHE_TIME_COMMENT = 1;

    // ---- paged lists -------------------------------------------------------------------
    static constexpr int PER_PAGE_GAMELIST = proto::gameList::PER_PAGE;
    static constexpr int PER_PAGE_COMMENTLIST = proto::commentList::PER_PAGE;
    static constexpr int PER_PAGE_RANKINGLIST = proto::ranking::PER_PAGE;
    static constexpr int PER_PAGE_STANDARDCOMMENT = proto::standard::PER_PAGE_COMMENT;
    static constexpr int PER_PAGE_STANDARD_CATEGORY_LIST = proto::standard::PER_PAGE_CATEGORY;
    static constexpr int PER_PAGE_STANDARD_LIST = proto::standard::PER_PAGE_LIST;
    static constexpr int PER_PAGE_USERKIFU = proto::kifu::PER_PAGE;

    // ---- coins and counts --------------------------------------------------------------
    static constexpr int COIN_ADD_PLAN = int(proto::plan::COIN_ADD);
    static constexpr int COIN_ADD_KIFU = int(proto::kifu::COIN_ADD);
    static constexpr int REVIEW_STANDARD_COUNT = 29;

    // ---- standards ---------------------------------------------------------------------
    // A standard's clear state, compared as a number.
    static constexpr int CLEAR_NORMAL = proto::clear::NORMAL;
    static constexpr int CLEAR_PERFECT = proto::clear::PERFECT;
    static constexpr int CLEAR_NONE = proto::clear::NONE;
    // What a standard list shows: the newest standards, or those of a sub-category.
    static constexpr int STANDARD_LIST_CODE_NEW = 1;
    static constexpr int STANDARD_LIST_CODE_CATEGORY = 2;
    // The automatic play's step delay in milliseconds and its bounds.
    static constexpr int SPLASH_SPEED_MIN = 200;
    static constexpr int SPLASH_SPEED_MAX = 2600;
    static constexpr int SPLASH_SPEED_STEP = 100;
    // Misses that end a challenge.
    static constexpr int GAMEOVER_MISSCOUNT = 3;

    // ---- comments ----------------------------------------------------------------------
    // The id a comment carries until the server has given it its own.
    static constexpr const char *TMP_COMMENT_ID = proto::commentList::TMP_COMMENT_ID_TEXT;
    // The modes of the write pop-up: a reply to a game's comment, a standard's comment, a plan's.
    static constexpr int COMMENT_CODE_GAME = 0;
    static constexpr int COMMENT_CODE_STANDARD = 1;
    static constexpr int COMMENT_CODE_PLAN = 2;
    // Longest comment, in UTF-16 code units; a text of one unit or none is no comment.
    static constexpr int COMMENT_MAX_LENGTH = 140;
    // The most moves a plan holds; the move that reaches it posts the plan.
    static constexpr int PLAN_MAX_PROGRESS = proto::plan::MOST_MOVES;

    // ---- vote games --------------------------------------------------------------------
    // The client tells only a running game apart from the others.
    static constexpr const char *GAME_STATUS_PROGRESS = "0";
    static constexpr const char *GAME_STATUS_SENTE = "1";
    static constexpr const char *GAME_STATUS_GOTE = "2";
    static constexpr const char *GAME_STATUS_STOP = "3";
    static constexpr const char *GAME_STATUS_TMP_STOP = "4";

    // ---- game lists --------------------------------------------------------------------
    static constexpr int WATCH_GAME_LIST_CODE_NORMAL = 1;
    static constexpr int WATCH_GAME_LIST_CODE_UNDER = 2;
    static constexpr int WATCH_GAME_LIST_CODE_OLD = 3;

    // Sides, turn codes, piece kinds, layouts and tap mapping: ShogiConst.

    // ---- effect notices ----------------------------------------------------------------
    static constexpr int EFFECT_NONE = 1;
    static constexpr int EFFECT_LOGIN = 2;
    static constexpr int EFFECT_LOGIN_BONUS = 3;
    static constexpr int EFFECT_TIMEOUT = 4;
    static constexpr int EFFECT_ERROR_SESSION = 5;
    static constexpr int EFFECT_ERROR_SERVER = 6;
    static constexpr int EFFECT_CHANGE_ACOUNT = 7;
    static constexpr int EFFECT_PARTICIPANT_1 = 8;
    static constexpr int EFFECT_PARTICIPANT_2 = 9;
    static constexpr int EFFECT_VOTE_MAIN = 10;
    static constexpr int EFFECT_CLASS_UP = 11;
    static constexpr int EFFECT_LOGIN_BONUS2 = 12;
    static constexpr int EFFECT_COMMENT_WRITE = 13;
    static constexpr int EFFECT_COMMENT_BLOCK = 14;
    static constexpr int EFFECT_COMMENT_DELETE = 15;
    static constexpr int EFFECT_SAVE = 16;
    static constexpr int EFFECT_ERROR_SAVE = 17;
    static constexpr int EFFECT_GIVEUP = 18;
    static constexpr int EFFECT_ALLGIVEUP = 19;
    // The server could not be reached at all (refused, no such host, no network).
    static constexpr int EFFECT_UNREACHABLE = 20;
    // A record's title was saved (its moves were not sent).
    static constexpr int EFFECT_SAVE_TITLE = 21;

    // ---- outside pages -----------------------------------------------------------------
    // Pages under ADDRESS (the server's base address), opened in the system browser.
    static constexpr const char *URL_WEB = proto::path::WEBS_INDEX;
    static constexpr const char *URL_COIN_HISTORY = proto::path::WEBS_COIN_HISTORY;
    // Pages elsewhere: built-in settings.
    static constexpr const char *URL_RATE = BuildSettings::RATE_URL;
    static constexpr const char *URL_GAME_FOR_COIN = BuildSettings::COIN_URL;
    static constexpr const char *URL_BBS = BuildSettings::BBS_URL;

    // ---- web strips (stage units) ------------------------------------------------------
    static constexpr int STAGE_WIDTH = 480;
    static constexpr int STAGE_HEIGHT = 820;
    static constexpr int INFO_TOP = 555;
    static constexpr int INFO_HEIGHT = 133;
    static constexpr int AD_TOP = 720;
    static constexpr int AD_HEIGHT = 100;

    // A clip moved here is off the stage and cannot be touched.
    static constexpr double OFF_STAGE_X = -10000;
};

// The game states as the client compares them, written as the server writes the numbers.
static_assert(proto::digitsValue(ZavoniConst::GAME_STATUS_PROGRESS) == proto::gameStatus::PROGRESS);
static_assert(proto::digitsValue(ZavoniConst::GAME_STATUS_SENTE) == proto::gameStatus::SENTE);
static_assert(proto::digitsValue(ZavoniConst::GAME_STATUS_GOTE) == proto::gameStatus::GOTE);
static_assert(proto::digitsValue(ZavoniConst::GAME_STATUS_STOP) == proto::gameStatus::STOP);
static_assert(proto::digitsValue(ZavoniConst::GAME_STATUS_TMP_STOP) == proto::gameStatus::TMP_STOP);
