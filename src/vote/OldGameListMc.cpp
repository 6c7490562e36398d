#include "OldGameListMc.h"
#include "VoteRoom.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"

Rows &OldGameListMc::cache() {
    return room->data->oldGameListData;
}

bool OldGameListMc::mustFetch(int slot) {
    return !cache().has(slot) || !cache().rows.value(slot).contains(QStringLiteral("mx"));
}

void OldGameListMc::fetch(int page) {
    room->messages.oldGameList(page);
}

int OldGameListMc::pagesOf(int slot) {
    return AnswerNumbers::bounded(cache().rows.value(slot), QStringLiteral("mx"), 0, AnswerNumbers::MOST_PAGES,
                                  AnswerNumbers::OutOfRange::Clamp)
        .value_or(0);
}
