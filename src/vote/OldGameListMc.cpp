#include "OldGameListMc.h"
#include "VoteRoom.h"
#include "core/Application.h"
#include "core/ZavoniUtil.h"

Rows &OldGameListMc::cache() {
    return app->oldGameListData;
}

bool OldGameListMc::mustFetch(int slot) {
    return !cache().has(slot) || !cache().rows.value(slot).contains(QStringLiteral("mx"));
}

void OldGameListMc::fetch(int page) {
    room->messages.oldGameList(page);
}

int OldGameListMc::pagesOf(int slot) {
    return ZavoniUtil::toInt(cache().rows.value(slot).value(QStringLiteral("mx")));
}
