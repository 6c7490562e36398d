#include "GameListMc.h"
#include "VoteRoom.h"
#include "core/Application.h"
#include "core/ZavoniUtil.h"

Rows &GameListMc::cache() {
    return app->gameListData;
}

bool GameListMc::mustFetch(int slot) {
    return !cache().has(slot) || !cache().info.contains(QStringLiteral("mx"));
}

void GameListMc::fetch(int page) {
    room->messages.gameList(page);
}

int GameListMc::pagesOf(int) {
    return ZavoniUtil::toInt(cache().info.value(QStringLiteral("mx")));
}
