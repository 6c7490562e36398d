#include "GameListMc.h"
#include "VoteRoom.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"

Rows &GameListMc::cache() {
    return room->data->gameListData;
}

bool GameListMc::mustFetch(int slot) {
    return !cache().has(slot) || !cache().info.contains(QStringLiteral("mx"));
}

void GameListMc::fetch(int page) {
    room->messages.gameList(page);
}

int GameListMc::pagesOf(int) {
    return AnswerNumbers::bounded(cache().info, QStringLiteral("mx"), 0, AnswerNumbers::MOST_PAGES,
                                  AnswerNumbers::OutOfRange::Clamp)
        .value_or(0);
}
