#pragma once
#include "core/ZavoniConst.h"

// One key of the user record (userData): the login-answer field that saveUserData copies into
// it, its value after formatUserData, and the user info panel's text fields that show it.
struct UserField {
    const char *key;
    const char *answer;   // nullptr: no answer fills it
    bool decoded;         // the answer's text is percent-decoded once more
    const char *reset;    // written at start and logout; nullptr: kept
    const char *panel[2]; // text fields of the user info panel; none when empty
};

// In the order saveUserData copies them. The session key is reset from the store, the class
// shows as the panel's badge and the block flag as its block-release control.
inline constexpr UserField USER_FIELDS[] = {
    {"name", proto::user::NAME, true, ZavoniConst::NO_NAME, {"nameTxt"}},
    {"userId", proto::user::USER_ID, false, nullptr, {}},
    {"sessionKey", proto::login::KEY, false, nullptr, {}},
    {"ratePoint", proto::user::RATE_POINT, false, "0", {"ratePointTxt"}},
    {"winCnt", proto::user::WIN_COUNT, false, "0", {"winCntTxt"}},
    {"loseCnt", proto::user::LOSE_COUNT, false, "0", {"loseCntTxt"}},
    {"mvpCnt", proto::user::MVP_COUNT, false, "0", {"mvpCntTxt"}},
    {"classNum", proto::user::CLASS, false, ZavoniConst::CLASS_ID_E, {}},
    {"all", proto::user::ALL_USERS, false, "0", {"allTxt1", "allTxt2"}},
    {"voteCnt", proto::user::VOTE_COUNT, false, "0", {"voteCntTxt"}},
    {"goodCnt", proto::user::GOOD_COUNT, false, "0", {"goodCntTxt"}},
    {"blockFlg", proto::login::BLOCKED, false, "0", {}},
    {"rateRank", proto::user::RATE_RANK, false, "0", {"rateRankTxt"}},
    {"winRank", proto::user::WIN_RANK, false, "0", {"winRankTxt"}},
    {"coin", proto::user::COIN, false, "0", {"coinTxt"}},
    {"planCount", proto::user::PLAN_COUNT, false, nullptr, {}},
    {"todayPlanCount", proto::user::TODAY_PLAN_COUNT, false, nullptr, {}},
    {"standardClearCount", proto::user::STANDARD_CLEAR_COUNT, false, "0", {"standardClearCountTxt"}},
    {"standardCount", proto::user::STANDARD_COUNT, false, "0", {"standardCountTxt"}},
    {"password", nullptr, false, "", {}},
};
