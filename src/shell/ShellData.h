#pragma once
#include "core/Record.h"

#include <QObject>

// What the shell knows on its own: the two rankings, each under the system's own name. The
// shell's messages decode an answer once into these values and signal; the shell's screens
// read them and draw when they show that page. The user record stays in the shared data, since
// every room reads it.
class ShellData : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Rows rateRankingListData;
    Rows winRankingListData;

    // Empties what expires with the shared caches.
    void clearExpiring() {
        rateRankingListData.clear();
        winRankingListData.clear();
    }

signals:
    // A page of a ranking is stored.
    void rankingStored(int page);
    // The user record was refreshed by a relogin.
    void userReloaded();
    // The server released the user's blocks.
    void blocksReleased();
};
