#pragma once
#include "Record.h"

// The user record and every client cache; the application object holds one of each.
struct ClientData {
    Record userData;

    Rows gameListData;
    Rows underGameListData;
    Rows oldGameListData;
    Details gameDetailData;
    Details finishGameDetailData;
    Details kifuData;
    RowsById kifuPlayData;
    RowsById commentListData;
    Details planPlay;
    Rows planPlayRegist;
    Rows rateRankingListData;
    Rows winRankingListData;
    RowsById standardCategory;
    RowsById standardList;
    Details standardDetail;
    RowsById standardDescription;
    RowsById standardComment;
    Rows userKifu;
    Details userKifuDetail;

    int cacheTime = 0;
    bool writeFlg = false;

    // Empties the caches that expire; the others are kept across expiry.
    void clearExpiringCaches() {
        gameListData.clear();
        underGameListData.clear();
        oldGameListData.clear();
        gameDetailData.clear();
        finishGameDetailData.clear();
        commentListData.clear();
        rateRankingListData.clear();
        winRankingListData.clear();
        standardCategory.clear();
        standardList.clear();
        standardDetail.clear();
        standardDescription.clear();
        standardComment.clear();
    }
};
