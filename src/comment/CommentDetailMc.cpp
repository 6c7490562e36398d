#include "CommentDetailMc.h"
#include "CommentConfirmPanels.h"
#include "CommentListMc.h"
#include "CommentMessages.h"
#include "CommentPopMc.h"
#include "CommentRoom.h"
#include "PlanPlayMc.h"
#include "board/BoardLayout.h"
#include "board/ShogiBoard.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

namespace {
const QString ID = QStringLiteral("id");
const QString GOOD_COUNT = QStringLiteral("goodCount");
const QString ON = QString::fromLatin1(ZavoniConst::FLG_ON);

// A comment's goods as a count that one more still fits: a larger one stays the largest.
int goods(const QString &count) {
    return AnswerNumbers::bounded(count, 0, AnswerNumbers::MOST_COUNT, AnswerNumbers::OutOfRange::Clamp).value_or(0);
}

bool flagOn(const Record &row, const char *name) {
    return row.value(QString::fromLatin1(name)) == ON;
}

// The cached row of comment `id` of game `g`, wherever its page put it.
Record *cachedRow(Application *app, const QString &g, const QString &id, int *slot = nullptr) {
    if (id.isEmpty())
        return nullptr;
    const auto it = app->commentListData.find(g);
    if (it == app->commentListData.end())
        return nullptr;
    for (auto r = it->rows.begin(); r != it->rows.end(); ++r) {
        if (r->value(ID) == id) {
            if (slot)
                *slot = r.key();
            return &r.value();
        }
    }
    return nullptr;
}

QString goodCountText(const Record &row) {
    const QString n = row.value(GOOD_COUNT);
    return n.isEmpty() ? QStringLiteral("0") : n;
}

// The star acts while its flag is off: off and at its first picture is its way back.
void resetStar(Btn *star) {
    star->disabled();
    star->gotoState(Btn::Normal);
}
} // namespace

CommentDetailMc::CommentDetailMc(Application *app, CommentRoom *room, QObject *parent)
    : CommentScreen(app, room, parent, QStringLiteral("comment_detail_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ = new ShogiBoard(this, BoardLayout::WHICH_CODE_COMMENT, ShogiBoard::Marker::Comment,
                            ShogiBoard::Picture::ForGame);
    btn_star_mc = addBtn("BtnStarMc", [this] { good(); });
    btn_block_mc = addBtn("BtnBlockMc", [this] { block(); });
    btn_response_mc = addBtn("BtnResponseMc", [this] { onResponse(); });
    btn_comment_delete_mc = addBtn("BtnCommentDeleteMc", [this] { commentDelete(); });
    btn_plan_play_mc = addBtn("BtnPlanPlayMc", [this] { onPlanPlay(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
    plan_play_mc = new PlanPlayMc(app, room, this);
    connect(plan_play_mc, &Clip::changed, this, &Clip::changed);
    // The confirmations stand on the stage itself, over whichever screen asks: the
    // standards' comment detail asks for them too.
    block_confirm_mc = new BlockConfirmMc(app, room, parent);
    delete_confirm_mc = new DeleteConfirmMc(app, room, parent);
    for (Clip *c : {static_cast<Clip *>(block_confirm_mc), static_cast<Clip *>(delete_confirm_mc)})
        connect(c, &Clip::changed, this, &Clip::changed);
    clearComment();
}

CommentDetailMc::~CommentDetailMc() = default;

bool CommentDetailMc::touchInput() const {
    return app->platform().touchInput;
}

void CommentDetailMc::watchPopUp() {
    // The reply pop-up is made after the detail; it is watched from the first opening on.
    if (watchingPopUp_ || !room->comment_pop_mc)
        return;
    watchingPopUp_ = true;
    connect(room->comment_pop_mc, &Clip::changed, this, &Clip::changed);
}

bool CommentDetailMc::covered() const {
    return plan_play_mc->displayFlg || block_confirm_mc->displayFlg || delete_confirm_mc->displayFlg ||
           (watchingPopUp_ && room->comment_pop_mc->displayFlg);
}

void CommentDetailMc::display(const QString &g, int slot, const QString &name) {
    watchPopUp();
    plan_play_mc->unDisplay();
    Screen::display();
    gameTypeId = g;
    key = slot;
    unitName = name;
    clearComment();
    const auto it = app->commentListData.constFind(g);
    if (it != app->commentListData.constEnd() && it->rows.value(slot).contains(ID)) {
        const Record row = it->rows.value(slot);
        commentId = row.value(ID);
        tell(row);
    }
    app->displayAd();
    emit changed();
}

void CommentDetailMc::clearComment() {
    commentId.clear();
    displayId.clear();
    planId.clear();
    for (const char *t : {"statusTxt", "commentTxt", "goodCountTxt"})
        setText(QString::fromLatin1(t), {});
    for (Btn *b : {btn_star_mc, btn_block_mc, btn_response_mc, btn_plan_play_mc})
        b->setShown(false);
    btn_comment_delete_mc->disabled();
    board_->setShown(false);
}

void CommentDetailMc::tell(const Record &row) {
    setText(QStringLiteral("statusTxt"), row.value(QStringLiteral("statusText")));
    setText(QStringLiteral("commentTxt"), row.value(QStringLiteral("comment")));
    displayId = row.value(QStringLiteral("displayId"));
    const bool mine = flagOn(row, "mineFlg");
    btn_star_mc->setShown(!mine);
    // The detail is reused: the star's look comes from this comment alone.
    if (flagOn(row, "goodFlg"))
        btn_star_mc->complete();
    else
        resetStar(btn_star_mc);
    btn_block_mc->setShown(!mine);
    btn_response_mc->setShown(!mine);
    if (mine && row.value(ID) != QLatin1String(ZavoniConst::TMP_COMMENT_ID))
        btn_comment_delete_mc->abled();
    else
        btn_comment_delete_mc->disabled();
    board_->setShown(true);
    board_->placeKoma(row.value(QStringLiteral("csv")), BoardLayout::WHICH_CODE_COMMENT);
    board_->selection_mc->unPlace();
    board_->selection_mc->place(row.value(QStringLiteral("handCode")));
    setText(QStringLiteral("goodCountTxt"), goodCountText(row));
    planId = row.value(QStringLiteral("planId"));
    btn_plan_play_mc->setShown(!planId.isEmpty());
    emit changed();
}

void CommentDetailMc::unDisplay() {
    if (displayFlg && watchingPopUp_)
        room->comment_pop_mc->unDisplay(); // the reply pop-up belongs to the comment shown
    plan_play_mc->unDisplay();
    block_confirm_mc->unDisplay();
    delete_confirm_mc->unDisplay();
    Screen::unDisplay();
}

// ---- good ---------------------------------------------------------------------------------

void CommentDetailMc::good() {
    if (commentId.isEmpty())
        return;
    goodGameTypeId = gameTypeId;
    goodCommentId = commentId;
    room->messages.good(gameTypeId, commentId);
}

void CommentDetailMc::tellGood() {
    const QString g = goodGameTypeId;
    const QString id = goodCommentId;
    goodCommentId.clear();
    app->writeFlg = false;
    int slot = 0;
    Record *row = cachedRow(app, g, id, &slot);
    QString count;
    if (row) {
        count = QString::number(goods(row->value(GOOD_COUNT)) + 1);
        row->insert(GOOD_COUNT, count);
        row->insert(QStringLiteral("goodFlg"), ON);
    } else if (displayFlg && gameTypeId == g && commentId == id) {
        // The page has left the cache: the shown count is all there is to go on.
        count = QString::number(goods(text(QStringLiteral("goodCountTxt"))) + 1);
    }
    if (displayFlg && gameTypeId == g && commentId == id && !id.isEmpty()) {
        btn_star_mc->complete();
        setText(QStringLiteral("goodCountTxt"), count);
    }
    // The list row shows it only while it still shows that comment.
    CommentListMc *list = room->comment_list_mc;
    const int unit = QStringView(unitName).mid(4).toInt();
    if (row && list->displayFlg && list->gameTypeId == g && unit >= 1 &&
        slot == (list->paging->page() - 1) * ZavoniConst::PER_PAGE_COMMENTLIST + unit)
        list->setUnitGoodCount(unitName, count);
}

// ---- block --------------------------------------------------------------------------------

void CommentDetailMc::block() {
    if (commentId.isEmpty())
        return;
    block_confirm_mc->display(commentId, [this, g = gameTypeId, id = commentId] { room->messages.block(g, id); });
}

void CommentDetailMc::confirmBlock(std::function<void()> yes) {
    block_confirm_mc->display({}, std::move(yes));
}

// ---- delete -------------------------------------------------------------------------------

void CommentDetailMc::commentDelete() {
    if (commentId.isEmpty())
        return;
    delete_confirm_mc->display(commentId, [this, g = gameTypeId, id = commentId] {
        deleteGameTypeId = g;
        deleteCommentId = id;
        room->messages.commentDelete(g, id);
    });
}

void CommentDetailMc::confirmDelete(std::function<void()> yes) {
    delete_confirm_mc->display({}, std::move(yes));
}

void CommentDetailMc::tellDelete() {
    const QString g = deleteGameTypeId;
    const QString id = deleteCommentId;
    deleteCommentId.clear();
    if (Record *row = cachedRow(app, g, id))
        row->insert(QStringLiteral("deleteFlg"), ON);
    CommentListMc *list = room->comment_list_mc;
    const bool onList = list->displayFlg && list->gameTypeId == g;
    if (displayFlg && gameTypeId == g && commentId == id && !id.isEmpty()) {
        unDisplay();
        if (onList)
            list->tell(1);
    } else if (onList && !displayFlg) {
        list->tell(list->paging->page());
    }
}

// ---- reply and plan -----------------------------------------------------------------------

void CommentDetailMc::onResponse() {
    CommentPopMc *pop = room->comment_pop_mc;
    if (pop->displayFlg) {
        pop->unDisplay();
        return;
    }
    if (commentId.isEmpty())
        return;
    pop->displayForGame(gameTypeId, commentId);
    pop->setText(QStringLiteral(">>") + displayId + u' ');
}

void CommentDetailMc::onPlanPlay() {
    if (planId.isEmpty())
        return;
    if (app->planPlay.contains(planId))
        displayPlanPlay(planId);
    else
        room->messages.planPlay(planId);
}

void CommentDetailMc::displayPlanPlay(const QString &id) {
    // A late answer for the plan of a comment left since opens nothing over another.
    if (!displayFlg || id != planId || !app->planPlay.contains(id))
        return;
    plan_play_mc->display(id);
}

QVariantMap CommentDetailMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("key"), key);
    f.insert(QStringLiteral("unitName"), unitName);
    f.insert(QStringLiteral("commentId"), commentId);
    f.insert(QStringLiteral("displayId"), displayId);
    f.insert(QStringLiteral("planId"), planId);
    return f;
}
