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
    {"name", "name", true, ZavoniConst::NO_NAME, {"nameTxt"}},
    {"userId", "userId", false, nullptr, {}},
    // The games that wait for the user's vote: before the key, whose copy logs the user in and
    // so redraws the top page's mark.
    {"turnCount", "yt", false, "0", {}},
    {"sessionKey", "key", false, nullptr, {}},
    {"ratePoint", "rp", false, "0", {"ratePointTxt"}},
    {"winCnt", "wcnt", false, "0", {"winCntTxt"}},
    {"loseCnt", "lcnt", false, "0", {"loseCntTxt"}},
    {"mvpCnt", "mvpcnt", false, "0", {"mvpCntTxt"}},
    {"classNum", "cls", false, ZavoniConst::CLASS_ID_E, {}},
    {"all", "all", false, "0", {"allTxt1", "allTxt2"}},
    {"voteCnt", "vcnt", false, "0", {"voteCntTxt"}},
    {"goodCnt", "gcnt", false, "0", {"goodCntTxt"}},
    {"blockFlg", "bl", false, "0", {}},
    {"rateRank", "rrank", false, "0", {"rateRankTxt"}},
    {"winRank", "wrank", false, "0", {"winRankTxt"}},
    {"coin", "coin", false, "0", {"coinTxt"}},
    {"planCount", "planCount", false, nullptr, {}},
    {"todayPlanCount", "todayPlanCount", false, nullptr, {}},
    {"standardClearCount", "standardClearCount", false, "0", {"standardClearCountTxt"}},
    {"standardCount", "standardCount", false, "0", {"standardCountTxt"}},
    {"password", nullptr, false, "", {}},
};
