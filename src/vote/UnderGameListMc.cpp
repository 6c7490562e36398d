#include "UnderGameListMc.h"
#include "VoteRoom.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"

Rows &UnderGameListMc::cache() {
    return room->data->underGameListData;
}

bool UnderGameListMc::mustFetch(int slot) {
    return !cache().has(slot);
}

void UnderGameListMc::fetch(int page) {
    room->messages.underGameList(page);
}

int UnderGameListMc::pagesOf(int) {
    return AnswerNumbers::bounded(cache().info, QStringLiteral("mx"), 0, AnswerNumbers::MOST_PAGES,
                                  AnswerNumbers::OutOfRange::Clamp)
        .value_or(0);
}
