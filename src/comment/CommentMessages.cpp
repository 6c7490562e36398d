#include "CommentMessages.h"
#include "CommentDetailMc.h"
#include "CommentListMc.h"
#include "CommentPopMc.h"
#include "CommentRoom.h"
#include "PlanFieldMc.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectCommon.h"
#include "net/VellConnector.h"

namespace {
const QString ERROR = QLatin1String(proto::answer::ERROR);
const QString GAME_TYPE_ID = QLatin1String(proto::form::GAME_TYPE_ID);
const QString COMMENT_ID = QLatin1String(proto::form::COMMENT_ID);
const QString GID = QLatin1String(proto::commentList::GAME_ID);
const QString PG = QLatin1String(proto::commentList::PAGE);
const QString MX = QLatin1String(proto::commentList::PAGES);
constexpr int ROWS = ZavoniConst::PER_PAGE_COMMENTLIST;
// A plan has at most fifteen moves, so at most sixteen positions with the first one; a
// larger count from the server sizes nothing.
constexpr int MOST_PLAN_POSITIONS = ZavoniConst::PLAN_MAX_PROGRESS + 1;

// Which answer a comment row comes from: the list stores dates as received and no move
// number; the write, block and plan answers decode the date, and write and plan carry `progress`.
enum class From { List, Write, Block };

Record commentRow(const Record &a, int i, From from) {
    const QString n = QString::number(i);
    Record row;
    const auto plain = [&](const char *field, const char *key) {
        if (const auto it = a.constFind(QLatin1String(key) + n); it != a.constEnd())
            row.insert(QLatin1String(field), *it);
    };
    const auto text = [&](const char *field, const char *key) {
        if (const auto it = a.constFind(QLatin1String(key) + n); it != a.constEnd())
            row.insert(QLatin1String(field), FormCodec::decodeText(*it));
    };
    plain("id", proto::commentList::ID);
    plain("displayId", proto::commentList::DISPLAY_ID);
    text("comment", proto::commentList::COMMENT);
    plain("goodCount", proto::commentList::GOOD_COUNT);
    if (from == From::List)
        plain("date", proto::commentList::DATE);
    else
        text("date", proto::commentList::DATE);
    plain("csv", proto::commentList::CSV);
    text("statusText", proto::commentList::STATUS_TEXT);
    plain("mineFlg", proto::commentList::MINE);
    plain("goodFlg", proto::commentList::GOOD);
    plain("deleteFlg", proto::commentList::DELETED);
    plain("turnCode", proto::commentList::TURN_CODE);
    plain("handCode", proto::commentList::HAND_CODE);
    if (from == From::Write)
        plain("progress", proto::commentList::PROGRESS);
    plain("planId", proto::commentList::PLAN_ID);
    return row;
}

// The page a paged answer is for, or 0 when it carries an error or no usable page: below the
// first, or so far past the last that its slots would lie past the largest int.
int answerPage(const Record &a) {
    if (a.contains(ERROR))
        return 0;
    return AnswerNumbers::bounded(a, PG, 1, AnswerNumbers::MOST_PAGES).value_or(0);
}

// The number of pages of a paged answer: at least one.
int pagesOf(const Record &a) {
    return AnswerNumbers::bounded(a, MX, 1, AnswerNumbers::MOST_PAGES, AnswerNumbers::OutOfRange::Clamp).value_or(1);
}

// A game's record holding only the nine places of the answer's page; a comment the answer
// leaves out is an empty place.
Rows wholePage(const Record &a, int page, From from) {
    Rows r;
    if (const auto mx = a.constFind(MX); mx != a.constEnd())
        r.info.insert(MX, *mx);
    for (int i = 1; i <= ROWS; ++i)
        r.rows.insert((page - 1) * ROWS + i, commentRow(a, i, from));
    return r;
}
} // namespace

// ---- requests -------------------------------------------------------------------------

void CommentMessages::commentList(const QString &gameTypeId, int turnCode, int page) {
    net.send(ConnectPaths::URL_COMMENT_LIST,
             Form()
                 .add(GAME_TYPE_ID, gameTypeId)
                 .add(QLatin1String(proto::form::TURN_CODE), turnCode)
                 .add(QLatin1String(proto::form::PAGE), page),
             this, &CommentMessages::tellCommentList);
}

void CommentMessages::commentWrite(const QString &gameTypeId, const QString &text) {
    // Encoded once here and once more by the form.
    net.send(ConnectPaths::URL_COMMENT_WRITE,
             Form().add(GAME_TYPE_ID, gameTypeId).add(QLatin1String(proto::form::COMMENT), FormCodec::encodeText(text)),
             this, &CommentMessages::tellCommentWrite);
}

void CommentMessages::good(const QString &gameTypeId, const QString &commentId) {
    net.send(ConnectPaths::URL_COMMENT_GOOD, Form().add(GAME_TYPE_ID, gameTypeId).add(COMMENT_ID, commentId), this,
             &CommentMessages::tellCommentGood);
}

void CommentMessages::block(const QString &gameTypeId, const QString &commentId) {
    net.send(ConnectPaths::URL_COMMENT_BLOCK, Form().add(GAME_TYPE_ID, gameTypeId).add(COMMENT_ID, commentId), this,
             &CommentMessages::tellCommentBlock);
}

void CommentMessages::commentDelete(const QString &gameTypeId, const QString &commentId) {
    net.send(ConnectPaths::URL_COMMENT_DELETE, Form().add(GAME_TYPE_ID, gameTypeId).add(COMMENT_ID, commentId), this,
             &CommentMessages::tellCommentDelete);
}

void CommentMessages::planDecide(const QString &firstCsv, int planTurnCode, const QString &answerCsv) {
    net.send(ConnectPaths::URL_PLAN_DECIDE,
             Form()
                 .add(QLatin1String(proto::form::FIRST_CSV), firstCsv)
                 .add(QLatin1String(proto::form::PLAN_TURN_CODE), planTurnCode)
                 .add(QLatin1String(proto::form::ANSWER_CSV), answerCsv),
             this, &CommentMessages::tellSavePlanDecide);
}

void CommentMessages::planComment(const QString &gameTypeId, const QString &text, const QString &firstCsv,
                                  const QString &answerCsv) {
    // Unlike commentWrite the text goes into the form as typed.
    net.send(ConnectPaths::URL_PLAN_COMMENT,
             Form()
                 .add(GAME_TYPE_ID, gameTypeId)
                 .add(QLatin1String(proto::form::COMMENT), text)
                 .add(QLatin1String(proto::form::FIRST_CSV), firstCsv)
                 .add(QLatin1String(proto::form::ANSWER_CSV), answerCsv),
             this, &CommentMessages::tellPlanComment);
}

void CommentMessages::planPlay(const QString &planId) {
    net.send(ConnectPaths::URL_PLAN_PLAY, Form().add(QLatin1String(proto::form::PLAN_ID), planId), this,
             &CommentMessages::tellPlanPlay);
}

// ---- handlers -------------------------------------------------------------------------

void CommentMessages::tellCommentList(const Record &a) {
    const int page = answerPage(a);
    if (page < 1 || !a.contains(GID))
        return;
    const QString g = a.value(GID);
    Rows &rows = app.commentListData[g];
    if (const auto mx = a.constFind(MX); mx != a.constEnd())
        rows.info.insert(MX, *mx);
    // Slots of other pages, and of this page after its last comment, keep what they held.
    for (int i = 1; i <= ROWS; ++i) {
        if (!a.contains(QLatin1String(proto::commentList::ID) + QString::number(i)))
            break;
        rows.rows.insert((page - 1) * ROWS + i, commentRow(a, i, From::List));
    }
    CommentListMc *list = room.comment_list_mc;
    // A late answer for another game fills its cache and draws nothing.
    if (list->gameTypeId != g)
        return;
    list->paging->setPagemax(pagesOf(a));
    if (!app.topDisplayFlg && a.contains(QLatin1String(proto::commentList::ID) + u'1'))
        list->tell(page);
}

void CommentMessages::tellCommentWrite(const Record &a) {
    CommentPopMc *pop = room.comment_pop_mc;
    const int page = answerPage(a);
    if (page < 1 || !a.contains(GID)) {
        pop->answered();
        return;
    }
    const QString g = a.value(GID);
    app.commentListData.insert(g, wholePage(a, page, From::Write));
    CommentListMc *list = room.comment_list_mc;
    if (list->gameTypeId == g)
        list->paging->setPagemax(pagesOf(a));
    if (!app.topDisplayFlg) {
        list->tellWrite();
        if (list->displayFlg) {
            // The reply closes with the detail it was written from; the pop-up keeps no draft of it.
            if (pop->commentCode == ZavoniConst::COMMENT_CODE_GAME)
                pop->unDisplay();
            room.comment_detail_mc->unDisplay();
        }
    }
    pop->answered();
}

void CommentMessages::tellCommentGood(const Record &a) {
    if (a.contains(ERROR))
        return;
    if (!app.topDisplayFlg)
        room.comment_detail_mc->tellGood();
}

void CommentMessages::tellCommentBlock(const Record &a) {
    const int page = answerPage(a);
    if (page < 1 || !a.contains(GID))
        return;
    const QString g = a.value(GID);
    app.commentListData.insert(g, wholePage(a, page, From::Block));
    CommentListMc *list = room.comment_list_mc;
    if (list->gameTypeId == g)
        list->paging->setPagemax(pagesOf(a));
    room.comment_detail_mc->unDisplay();
    app.userData.insert(QStringLiteral("blockFlg"), QString::fromLatin1(ZavoniConst::FLG_ON));
    if (!app.topDisplayFlg && list->gameTypeId == g)
        list->tell(1);
}

void CommentMessages::tellCommentDelete(const Record &a) {
    if (a.contains(ERROR))
        return;
    if (!app.topDisplayFlg)
        room.comment_detail_mc->tellDelete();
}

void CommentMessages::tellSavePlanDecide(const Record &a) {
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::plan::ANSWER_CSV)))
        return;
    if (room.plan_field_mc->displayFlg)
        room.plan_field_mc->tellPlanDecide(FormCodec::decodeText(a.value(QLatin1String(proto::plan::TEXT))),
                                           a.value(QLatin1String(proto::plan::ANSWER_CSV)));
}

void CommentMessages::tellPlanComment(const Record &a) {
    CommentPopMc *pop = room.plan_field_mc->comment_pop_mc;
    if (const auto coin = a.constFind(QLatin1String(proto::plan::COIN)); coin != a.constEnd())
        app.userData.insert(QStringLiteral("coin"), *coin);
    const int page = answerPage(a);
    if (page < 1 || !a.contains(GID)) {
        pop->answered();
        return;
    }
    const QString g = a.value(GID);
    if (app.topDisplayFlg) {
        app.commentListData.insert(g, wholePage(a, page, From::Write));
        if (room.comment_list_mc->gameTypeId == g)
            room.comment_list_mc->paging->setPagemax(pagesOf(a));
        pop->unDisplay();
        pop->answered();
        return;
    }
    pop->unDisplay();
    room.plan_field_mc->unDisplay();
    app.gameDetailData.remove(g);
    app.commentListData.remove(g);
    room.comment_list_mc->paging->setPage(1);
    app.openCommentListAfterPlan(g);
    room.comment_detail_mc->unDisplay();
    pop->answered();
}

void CommentMessages::tellPlanPlay(const Record &a) {
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::plan::PLAN_ID)))
        return;
    const QString p = QString::number(a.value(QLatin1String(proto::plan::PLAN_ID)).trimmed().toLongLong());
    const int n = AnswerNumbers::bounded(a, QLatin1String(proto::plan::MAX_PROGRESS), 0, MOST_PLAN_POSITIONS,
                                         AnswerNumbers::OutOfRange::Clamp)
                      .value_or(0);
    Record plan;
    plan.insert(QStringLiteral("maxProgress"), QString::number(n));
    for (int k = 1; k <= n; ++k) {
        const QString csv = QLatin1String(proto::plan::CSV) + QString::number(k);
        const QString hand = QLatin1String(proto::plan::HAND_CODE) + QString::number(k);
        plan.insert(csv, a.value(csv));
        plan.insert(hand, a.value(hand));
    }
    app.planPlay.insert(p, plan);
    if (room.comment_list_mc->displayFlg && room.comment_detail_mc->displayFlg)
        room.comment_detail_mc->displayPlanPlay(p);
}
