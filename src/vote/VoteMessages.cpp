#include "VoteMessages.h"
#include "VoteData.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectCommon.h"
#include "net/VellConnector.h"

namespace {
const QString ERROR = QLatin1String(proto::answer::ERROR);
const QString GAME_TYPE_ID = QLatin1String(proto::form::GAME_TYPE_ID);
const QString PAGE = QLatin1String(proto::form::PAGE);
const QString MX = QLatin1String(proto::gameList::PAGES);

// The answer's fields of the four most-voted moves, "cd1" to "cd4".
const std::string CANDIDATE[proto::gameDetail::CANDIDATES] = {
    proto::gameDetail::CANDIDATE + std::string("1"), proto::gameDetail::CANDIDATE + std::string("2"),
    proto::gameDetail::CANDIDATE + std::string("3"), proto::gameDetail::CANDIDATE + std::string("4")};

QString decoded(const Record &a, const QString &key) {
    return FormCodec::decodeText(a.value(key));
}

// How a list answer's columns fill a game row (i is the game's number on the page).
enum class List { Current, Own, Finished };

Record gameRow(const Record &a, int i, List list) {
    const QString n = QString::number(i);
    Record row;
    const auto copy = [&](const char *field, const char *key) {
        const auto it = a.constFind(QLatin1String(key) + n);
        if (it != a.constEnd())
            row.insert(QLatin1String(field), *it);
    };
    copy("id", proto::gameList::ID);
    copy("title", proto::gameList::TITLE);
    copy("progress", proto::gameList::PROGRESS);
    copy("userCount", proto::gameList::USER_COUNT);
    copy("classNum", proto::gameList::CLASS_NUM);
    copy("status", proto::gameList::STATUS);
    copy("beginner", proto::gameList::BEGINNER);
    copy("yami", proto::gameList::YAMI);
    copy("sente", proto::gameList::SENTE_MARK);
    switch (list) {
    case List::Current:
        copy("voteFlg", proto::gameList::VOTE_FLAG);
        copy("participantFlg", proto::gameList::PARTICIPANT_FLAG);
        copy("readyVoteFlg", proto::gameList::READY_VOTE_FLAG);
        // "0" counts: any text but the empty one marks the user's give-up vote.
        if (const auto g = a.constFind(QLatin1String(proto::gameList::GIVEUP) + n); g != a.constEnd() && !g->isEmpty())
            row.insert(QStringLiteral("giveup"), *g);
        break;
    case List::Own:
        copy("voteFlg", proto::gameList::VOTE_FLAG);
        row.insert(QStringLiteral("participantFlg"), QString::fromLatin1(ZavoniConst::FLG_ON));
        copy("readyVoteFlg", proto::gameList::READY_VOTE_FLAG);
        copy("votable", proto::gameList::VOTABLE);
        break;
    case List::Finished:
        copy("participantFlg", proto::gameList::PARTICIPANT_FLAG);
        row.insert(QStringLiteral("voteFlg"), QString::fromLatin1(ZavoniConst::FLG_OFF));
        row.insert(QStringLiteral("votable"), QString::fromLatin1(ZavoniConst::FLG_OFF));
        if (const auto mx = a.constFind(MX); mx != a.constEnd())
            row.insert(MX, *mx);
        break;
    }
    return row;
}

// Writes all eight slots of page `page`; a game the answer leaves out becomes a row without
// `status`, an empty place of the list.
void storePage(Rows &cache, const Record &a, int page, List list) {
    const int first = (page - 1) * ZavoniConst::PER_PAGE_GAMELIST;
    for (int i = 1; i <= ZavoniConst::PER_PAGE_GAMELIST; ++i)
        cache.rows.insert(first + i, gameRow(a, i, list));
}

// The page a list answer is for; 0 when it carries an error or no usable page, so that a
// broken answer cannot write slots below the first page or past the largest int.
int listPage(const Record &a) {
    if (a.contains(ERROR))
        return 0;
    return AnswerNumbers::bounded(a, QLatin1String(proto::gameList::PAGE), 1, AnswerNumbers::MOST_PAGES).value_or(0);
}

// The number of pages of a list answer; 0 when it has none.
int pagesOf(const Record &a) {
    return AnswerNumbers::bounded(a, MX, 0, AnswerNumbers::MOST_PAGES, AnswerNumbers::OutOfRange::Clamp).value_or(0);
}

// A list answer without `mx` leaves the list without its number of pages, so that the
// next opening asks again instead of showing zero pages.
void keepPages(Rows &cache, const Record &a) {
    if (const auto mx = a.constFind(MX); mx != a.constEnd())
        cache.info.insert(MX, *mx);
    else
        cache.info.remove(MX);
}

void copyPlanCounts(Application &app, const Record &a) {
    for (const char *key : {proto::user::PLAN_COUNT, proto::user::TODAY_PLAN_COUNT, proto::user::TODAY_PLAN_FLAG})
        if (const auto it = a.constFind(QLatin1String(key)); it != a.constEnd())
            app.userData.insert(QLatin1String(key), *it);
}
} // namespace

// ---- requests -------------------------------------------------------------------------

void VoteMessages::gameList(int page) {
    net.send(ConnectPaths::URL_GAME_LIST, Form().add(PAGE, page), this, &VoteMessages::tellGameList);
}
void VoteMessages::underGameList(int page) {
    net.send(ConnectPaths::URL_UNDER_GAME_LIST, Form().add(PAGE, page), this, &VoteMessages::tellUnderGameList);
}
void VoteMessages::oldGameList(int page) {
    net.send(ConnectPaths::URL_OLD_GAME_LIST, Form().add(PAGE, page), this, &VoteMessages::tellOldGameList);
}
void VoteMessages::gameDetail(const QString &gameTypeId) {
    net.send(ConnectPaths::URL_GAME_DETAIL, Form().add(GAME_TYPE_ID, gameTypeId), this, &VoteMessages::tellGameDetail);
}
void VoteMessages::participant(int turnCode, const QString &gameTypeId) {
    net.send(ConnectPaths::URL_PARTICIPANT,
             Form().add(QLatin1String(proto::form::TURN_CODE), turnCode).add(GAME_TYPE_ID, gameTypeId), this,
             &VoteMessages::tellParticipant);
}
void VoteMessages::vote(const QString &gameTypeId, const QString &xyxyn) {
    net.send(ConnectPaths::URL_VOTE, Form().add(GAME_TYPE_ID, gameTypeId).add(QLatin1String(proto::form::XYXYN), xyxyn),
             this, &VoteMessages::tellVote);
}
void VoteMessages::finishGameDetail(const QString &gameTypeId) {
    net.send(ConnectPaths::URL_FINISH_GAME_DETAIL, Form().add(GAME_TYPE_ID, gameTypeId), this,
             &VoteMessages::tellFinishGameDetail);
}
void VoteMessages::giveup(const QString &gameTypeId) {
    net.send(ConnectPaths::URL_GIVEUP, Form().add(GAME_TYPE_ID, gameTypeId), this, &VoteMessages::tellGiveup);
}
void VoteMessages::kifu(const QString &gameTypeId) {
    net.send(ConnectPaths::URL_COMMENT_KIFU, Form().add(GAME_TYPE_ID, gameTypeId), this, &VoteMessages::tellKifu);
}

// ---- handlers -------------------------------------------------------------------------

void VoteMessages::listBonus(const Record &a) {
    if (a.value(QLatin1String(proto::login::BONUS)) == QLatin1String(ZavoniConst::FLG_ON)) {
        app.showEffect(ZavoniUtil::toInt(a.value(QLatin1String(proto::login::BONUS_SECOND))) == 1
                           ? ZavoniConst::EFFECT_LOGIN_BONUS2
                           : ZavoniConst::EFFECT_LOGIN_BONUS,
                       {});
        // A bonus answer without a rate keeps the rate the user has.
        if (const auto rp = a.constFind(QLatin1String(proto::user::RATE_POINT)); rp != a.constEnd())
            app.userData.insert(QStringLiteral("ratePoint"), *rp);
    }
    if (const auto blr = a.constFind(QLatin1String(proto::login::BLOCK_RELEASABLE)); blr != a.constEnd())
        app.blockReleasable = *blr;
}

void VoteMessages::tellGameList(const Record &a) {
    const int page = listPage(a);
    if (page < 1)
        return;
    keepPages(data.gameListData, a);
    storePage(data.gameListData, a, page, List::Current);
    listBonus(a);
    emit data.gameListStored(page, pagesOf(a));
}

void VoteMessages::tellUnderGameList(const Record &a) {
    const int page = listPage(a);
    if (page < 1)
        return;
    keepPages(data.underGameListData, a);
    storePage(data.underGameListData, a, page, List::Own);
    listBonus(a);
    emit data.underGameListStored(page, pagesOf(a));
}

void VoteMessages::tellOldGameList(const Record &a) {
    const int page = listPage(a);
    if (page < 1)
        return;
    storePage(data.oldGameListData, a, page, List::Finished);
    emit data.oldGameListStored(page, pagesOf(a));
}

void VoteMessages::tellGameDetail(const Record &a) {
    const QString id = a.value(QLatin1String(proto::gameDetail::ID));
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::gameDetail::ID)))
        return;
    Record d;
    const auto plain = [&](const char *field, const char *key) {
        if (const auto it = a.constFind(QLatin1String(key)); it != a.constEnd())
            d.insert(QLatin1String(field), *it);
    };
    const auto text = [&](const char *field, const char *key) {
        if (a.contains(QLatin1String(key)))
            d.insert(QLatin1String(field), decoded(a, QLatin1String(key)));
    };
    plain("id", proto::gameDetail::ID);
    text("title", proto::gameDetail::TITLE);
    text("displayText", proto::gameDetail::DISPLAY_TEXT);
    plain("commentCount", proto::gameDetail::COMMENT_COUNT);
    plain("voteCount", proto::gameDetail::VOTE_COUNT);
    plain("csv", proto::gameDetail::CSV);
    plain("firstCsv", proto::gameDetail::FIRST_CSV);
    plain("kifuCsv", proto::gameDetail::KIFU_CSV);
    plain("remaindTime", proto::gameDetail::REMAIND_TIME);
    text("userHand", proto::gameDetail::USER_HAND);
    plain("turnCode", proto::gameDetail::TURN_CODE);
    plain("userTurnCode", proto::gameDetail::USER_TURN_CODE);
    plain("handCode", proto::gameDetail::HAND_CODE);
    plain("finishFlg", proto::gameDetail::FINISH_FLAG);
    plain("status", proto::gameDetail::STATUS);
    plain("progress", proto::gameDetail::PROGRESS);
    plain("beginner", proto::gameDetail::BEGINNER);
    plain("sente", proto::gameDetail::SENTE_MARK);
    plain("yami", proto::gameDetail::YAMI);
    text("candidate1", CANDIDATE[0].c_str());
    text("candidate2", CANDIDATE[1].c_str());
    text("candidate3", CANDIDATE[2].c_str());
    text("candidate4", CANDIDATE[3].c_str());
    app.gameDetailData.insert(id, d);
    copyPlanCounts(app, a);
    emit data.gameDetailStored(id, ZavoniUtil::toInt(a.value(QLatin1String(proto::gameDetail::PROGRESS))));
}

void VoteMessages::tellParticipant(const Record &a) {
    const QString id = a.value(QLatin1String(proto::gameDetail::ID));
    // Whatever it says, the request is no longer out: the confirmation takes a yes again.
    emit data.participantAnswered();
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::gameDetail::ID)) || !app.gameDetailData.contains(id))
        return;
    Record &d = app.gameDetailData[id];
    const auto plain = [&](const char *field, const char *key) {
        d.insert(QLatin1String(field), a.value(QLatin1String(key)));
    };
    const auto text = [&](const char *field, const char *key) {
        d.insert(QLatin1String(field), decoded(a, QLatin1String(key)));
    };
    plain("userTurnCode", proto::gameDetail::USER_TURN_CODE);
    plain("turnCode", proto::gameDetail::TURN_CODE);
    plain("remaindTime", proto::gameDetail::REMAIND_TIME);
    text("displayText", proto::gameDetail::DISPLAY_TEXT);
    text("voteText", proto::gameDetail::VOTE_TEXT);
    plain("voteCount", proto::gameDetail::VOTE_COUNT);
    plain("commentCount", proto::gameDetail::COMMENT_COUNT);
    text("candidate1", CANDIDATE[0].c_str());
    text("candidate2", CANDIDATE[1].c_str());
    text("candidate3", CANDIDATE[2].c_str());
    text("candidate4", CANDIDATE[3].c_str());
    copyPlanCounts(app, a);
    // The lists show who has joined: they are fetched again when next opened.
    data.gameListData.clear();
    data.underGameListData.clear();
    emit data.participantStored(id, ZavoniUtil::toInt(a.value(QLatin1String(proto::gameDetail::USER_TURN_CODE))));
}

void VoteMessages::tellVote(const Record &a) {
    if (a.contains(ERROR))
        return;
    if (a.contains(QLatin1String(proto::gameDetail::ALL_GIVEUP))) {
        app.showEffect(ZavoniConst::EFFECT_ALLGIVEUP, {});
        return;
    }
    // An answer without the vote text records no vote.
    if (!a.contains(QLatin1String(proto::gameDetail::VOTE_TEXT)))
        return;
    emit data.voteAccepted(decoded(a, QLatin1String(proto::gameDetail::VOTE_TEXT)));
}

void VoteMessages::tellFinishGameDetail(const Record &a) {
    const QString gid = a.value(QLatin1String(proto::finishGame::GAME_ID));
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::finishGame::GAME_ID)))
        return;
    Record r;
    for (const auto &[field, key] : {std::pair{"resultCode", proto::finishGame::RESULT_CODE},
                                     {"voteCount", proto::finishGame::VOTE_COUNT},
                                     {"tellCount", proto::finishGame::TELL_COUNT},
                                     {"getRate", proto::finishGame::GET_RATE},
                                     {"comment", proto::finishGame::COMMENT},
                                     {"mvpUserName", proto::finishGame::MVP},
                                     {"firstUserName", proto::finishGame::FIRST},
                                     {"beginner", proto::finishGame::BEGINNER},
                                     {"sente", proto::finishGame::SENTE_MARK},
                                     {"yami", proto::finishGame::YAMI}})
        if (const auto it = a.constFind(QLatin1String(key)); it != a.constEnd())
            r.insert(QLatin1String(field), *it);
    data.finishGameDetailData.insert(gid, r);
    emit data.finishGameDetailStored(gid);
}

void VoteMessages::tellGiveup(const Record &a) {
    // An error leaves the confirmation open; its yes works again.
    emit data.giveupAnswered();
    if (a.contains(ERROR))
        return;
    data.gameListData.clear();
    data.underGameListData.clear();
    // The detail closes for the current list.
    emit data.giveupAccepted();
    app.showEffect(ZavoniConst::EFFECT_GIVEUP, {});
}

void VoteMessages::tellKifu(const Record &a) {
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::gameKifu::GAME_ID)))
        return;
    // Keyed by the id as a number, so that "07" and "7" name one game.
    const QString gid = VoteData::recordKey(a.value(QLatin1String(proto::gameKifu::GAME_ID)));
    data.kifuData.insert(gid,
                         Record{{QStringLiteral("csv"), a.value(QLatin1String(proto::gameKifu::CSV))},
                                {QStringLiteral("actionCsv"), a.value(QLatin1String(proto::gameKifu::ACTION_CSV))}});
    emit data.kifuStored(gid);
}
