#include "VoteMessages.h"
#include "VoteData.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectCommon.h"
#include "net/VellConnector.h"
#include "platform/Platform.h"

namespace {
const QString ERROR = QStringLiteral("error");
const QString GAME_TYPE_ID = QStringLiteral("game_type_id");
const QString PAGE = QStringLiteral("page");
const QString MX = QStringLiteral("mx");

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
    copy("id", "id");
    copy("title", "tt");
    copy("progress", "pr");
    copy("userCount", "uc");
    copy("classNum", "cl");
    copy("status", "st");
    copy("beginner", "beg");
    copy("yami", "yam");
    copy("sente", "sen");
    switch (list) {
    case List::Current:
        copy("voteFlg", "vf");
        copy("participantFlg", "pf");
        copy("readyVoteFlg", "rvf");
        // "0" counts: any text but the empty one marks the user's give-up vote.
        if (const auto g = a.constFind(QStringLiteral("giveup") + n); g != a.constEnd() && !g->isEmpty())
            row.insert(QStringLiteral("giveup"), *g);
        break;
    case List::Own:
        copy("voteFlg", "vf");
        row.insert(QStringLiteral("participantFlg"), QString::fromLatin1(ZavoniConst::FLG_ON));
        copy("readyVoteFlg", "rvf");
        copy("votable", "vta");
        break;
    case List::Finished:
        copy("participantFlg", "pf");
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
    return AnswerNumbers::bounded(a, QStringLiteral("pg"), 1, AnswerNumbers::MOST_PAGES).value_or(0);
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

// The time left of an answer as the detail counts it down: the server's seconds left (the
// deadline less the server's clock) and the moment on the device's steady clock it came.
void stampTimeLeft(Application &app, Record &d, const Record &a) {
    d.insert(QStringLiteral("remaindTime"), a.value(QStringLiteral("rt")));
    const auto rs = AnswerNumbers::bounded(a, QStringLiteral("rs"), 0, AnswerNumbers::MOST_SECONDS_LEFT,
                                           AnswerNumbers::OutOfRange::Clamp);
    if (rs)
        d.insert(QStringLiteral("remaindSeconds"), QString::number(*rs));
    else
        d.remove(QStringLiteral("remaindSeconds"));
    d.insert(QStringLiteral("answeredMs"), QString::number(app.platform().timers->elapsedMs()));
}

void copyPlanCounts(Application &app, const Record &a) {
    for (const char *key : {"planCount", "todayPlanCount", "todayPlanFlg"})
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
             Form().add(QStringLiteral("turn_code"), turnCode).add(GAME_TYPE_ID, gameTypeId), this,
             &VoteMessages::tellParticipant);
}
void VoteMessages::vote(const QString &gameTypeId, const QString &xyxyn) {
    net.send(ConnectPaths::URL_VOTE, Form().add(GAME_TYPE_ID, gameTypeId).add(QStringLiteral("xyxyn"), xyxyn), this,
             &VoteMessages::tellVote);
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
    if (a.value(QStringLiteral("lb")) == QLatin1String(ZavoniConst::FLG_ON)) {
        app.showEffect(ZavoniUtil::toInt(a.value(QStringLiteral("lbs"))) == 1 ? ZavoniConst::EFFECT_LOGIN_BONUS2
                                                                              : ZavoniConst::EFFECT_LOGIN_BONUS,
                       {});
        // A bonus answer without a rate keeps the rate the user has.
        if (const auto rp = a.constFind(QStringLiteral("rp")); rp != a.constEnd())
            app.userData.insert(QStringLiteral("ratePoint"), *rp);
    }
    if (const auto blr = a.constFind(QStringLiteral("blr")); blr != a.constEnd())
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
    const QString id = a.value(QStringLiteral("id"));
    if (a.contains(ERROR) || !a.contains(QStringLiteral("id")))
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
    plain("id", "id");
    text("title", "tt");
    text("displayText", "dt");
    plain("commentCount", "cc");
    plain("voteCount", "vc");
    plain("csv", "csv");
    plain("firstCsv", "fcsv");
    plain("kifuCsv", "kcsv");
    stampTimeLeft(app, d, a);
    text("userHand", "uh");
    plain("turnCode", "tc");
    plain("userTurnCode", "ut");
    plain("handCode", "hc");
    plain("finishFlg", "ff");
    plain("status", "st");
    plain("progress", "pr");
    plain("beginner", "beg");
    plain("sente", "sen");
    plain("yami", "yam");
    text("candidate1", "cd1");
    text("candidate2", "cd2");
    text("candidate3", "cd3");
    text("candidate4", "cd4");
    app.gameDetailData.insert(id, d);
    copyPlanCounts(app, a);
    emit data.gameDetailStored(id, ZavoniUtil::toInt(a.value(QStringLiteral("pr"))));
}

void VoteMessages::tellParticipant(const Record &a) {
    const QString id = a.value(QStringLiteral("id"));
    // Whatever it says, the request is no longer out: the confirmation takes a yes again.
    emit data.participantAnswered();
    if (a.contains(ERROR) || !a.contains(QStringLiteral("id")) || !app.gameDetailData.contains(id))
        return;
    Record &d = app.gameDetailData[id];
    const auto plain = [&](const char *field, const char *key) {
        d.insert(QLatin1String(field), a.value(QLatin1String(key)));
    };
    const auto text = [&](const char *field, const char *key) {
        d.insert(QLatin1String(field), decoded(a, QLatin1String(key)));
    };
    plain("userTurnCode", "ut");
    plain("turnCode", "tc");
    stampTimeLeft(app, d, a);
    text("displayText", "dt");
    text("voteText", "vt");
    plain("voteCount", "vc");
    plain("commentCount", "cc");
    text("candidate1", "cd1");
    text("candidate2", "cd2");
    text("candidate3", "cd3");
    text("candidate4", "cd4");
    copyPlanCounts(app, a);
    // The lists show who has joined: they are fetched again when next opened.
    data.gameListData.clear();
    data.underGameListData.clear();
    emit data.participantStored(id, ZavoniUtil::toInt(a.value(QStringLiteral("ut"))));
}

void VoteMessages::tellVote(const Record &a) {
    if (a.contains(ERROR))
        return;
    if (a.contains(QStringLiteral("allGiveup"))) {
        app.showEffect(ZavoniConst::EFFECT_ALLGIVEUP, {});
        return;
    }
    // An answer without the vote text records no vote.
    if (!a.contains(QStringLiteral("vt")))
        return;
    emit data.voteAccepted(decoded(a, QStringLiteral("vt")));
}

void VoteMessages::tellFinishGameDetail(const Record &a) {
    const QString gid = a.value(QStringLiteral("gid"));
    if (a.contains(ERROR) || !a.contains(QStringLiteral("gid")))
        return;
    Record r;
    for (const auto &[field, key] : {std::pair{"resultCode", "rc"},
                                     {"voteCount", "vc"},
                                     {"tellCount", "tc"},
                                     {"getRate", "gr"},
                                     {"comment", "cm"},
                                     {"mvpUserName", "mvp"},
                                     {"firstUserName", "fst"},
                                     {"beginner", "beg"},
                                     {"sente", "sen"},
                                     {"yami", "yam"}})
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
    if (a.contains(ERROR) || !a.contains(QStringLiteral("gid")))
        return;
    // Keyed by the id as a number, so that "07" and "7" name one game.
    const QString gid = VoteData::recordKey(a.value(QStringLiteral("gid")));
    data.kifuData.insert(gid, Record{{QStringLiteral("csv"), a.value(QStringLiteral("csv"))},
                                     {QStringLiteral("actionCsv"), a.value(QStringLiteral("acsv"))}});
    emit data.kifuStored(gid);
}

// ---- what open screens ask for by themselves ------------------------------------------------

void VoteMessages::gameCounts(const QString &gameTypeId, std::function<void()> done) {
    net.sendQuiet(
        ConnectPaths::URL_GAME_COUNTS, Form().add(GAME_TYPE_ID, gameTypeId),
        [this](const Record &a) { tellGameCounts(a); }, std::move(done));
}

void VoteMessages::turnCount(std::function<void()> done) {
    net.sendQuiet(
        ConnectPaths::URL_TURN_COUNT, Form(), [this](const Record &a) { tellTurnCount(a); }, std::move(done));
}

void VoteMessages::tellGameCounts(const Record &a) {
    const QString id = a.value(QStringLiteral("id"));
    if (a.contains(ERROR) || id.isEmpty())
        return;
    const auto it = app.gameDetailData.find(id);
    if (it == app.gameDetailData.end())
        return;
    Record &d = *it;
    // A move played or a game ended meanwhile: the position and the texts are stale as well.
    const bool moved = a.value(QStringLiteral("pr")) != d.value(QStringLiteral("progress")) ||
                       a.value(QStringLiteral("st")) != d.value(QStringLiteral("status"));
    if (!moved) {
        d.insert(QStringLiteral("voteCount"), a.value(QStringLiteral("vc")));
        d.insert(QStringLiteral("commentCount"), a.value(QStringLiteral("cc")));
        stampTimeLeft(app, d, a);
    }
    emit data.gameCountsStored(id, moved);
}

void VoteMessages::tellTurnCount(const Record &a) {
    if (a.contains(ERROR) || !a.contains(QStringLiteral("n")))
        return;
    const auto n =
        AnswerNumbers::bounded(a, QStringLiteral("n"), 0, AnswerNumbers::MOST_PAGES, AnswerNumbers::OutOfRange::Clamp);
    emit data.turnCountStored(n.value_or(0));
}
