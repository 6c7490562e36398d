#include "UnderGameListMc.h"
#include "VoteRoom.h"
#include "core/Application.h"
#include "core/ZavoniUtil.h"

Rows &UnderGameListMc::cache() {
    return app->underGameListData;
}

bool UnderGameListMc::mustFetch(int slot) {
    return !cache().has(slot);
}

void UnderGameListMc::fetch(int page) {
    room->messages.underGameList(page);
}

int UnderGameListMc::pagesOf(int) {
    return ZavoniUtil::toInt(cache().info.value(QStringLiteral("mx")));
}
