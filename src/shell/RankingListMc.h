#pragma once
#include "core/Screen.h"

class RankingListMc : public Screen {
    Q_OBJECT
public:
    RankingListMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("ranking_list_mc")) {}
    // Draws page `pg` from the ranking caches once its answer has arrived.
    void tell(int pg) { Q_UNUSED(pg); }
};
