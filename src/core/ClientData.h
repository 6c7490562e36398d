#pragma once
#include "Record.h"

#include <QList>

// The positions of one personal record as record entry builds them: entry k - 1 holds move k
// and the position after it; the position before move 1 is always the initial one.
struct KifuPositions {
    struct Entry {
        QString handCode;
        QString csv;
    };
    QList<Entry> entries;
    QString answerCsv;
    int maxProgress = 0;
    // The move shown when the user last left the record for a neighbour; -1 before that.
    int progress = -1;
    // Moves were entered here that no successful save has carried yet, and the move list
    // that the latest save request carried.
    bool edited = false;
    QString sentAnswerCsv;
};

// A standard as the detail and description answers carry it: the standard's own fields, and
// the entries 0 … maxProgress, entry k holding the position after k moves and move k.
struct StandardEntries {
    Record fields;
    QList<Record> list;
};

// The user record, the caches that several rooms read, and those of the rooms that keep no data
// of their own yet; the application object holds one of each. The vote room's caches live in
// its own data (VoteData), the rankings in the shell's (ShellData).
struct ClientData {
    Record userData;

    Details gameDetailData;
    RowsById commentListData;
    Details planPlay;
    Rows planPlayRegist;
    RowsById standardCategory;
    RowsById standardList;
    QHash<int, StandardEntries> standardDetail;
    QHash<int, StandardEntries> standardDescription;
    RowsById standardComment;
    Rows userKifu;
    QHash<int, KifuPositions> userKifuDetail;

    int cacheTime = 0;
    bool writeFlg = false;

    // Empties the shared caches that expire; the others are kept across expiry.
    void clearExpiringCaches() {
        gameDetailData.clear();
        commentListData.clear();
        standardCategory.clear();
        standardList.clear();
        standardDetail.clear();
        standardDescription.clear();
        standardComment.clear();
    }
};
