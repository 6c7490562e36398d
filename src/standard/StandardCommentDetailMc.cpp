#include "StandardCommentDetailMc.h"
#include "StandardCommentMc.h"
#include "StandardCommentUnitMc.h"
#include "StandardRoom.h"
#include "board/BoardLayout.h"
#include "board/ShogiBoard.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

namespace {
const QString ON = QString::fromLatin1(ZavoniConst::FLG_ON);
const QString GOOD_COUNT = QStringLiteral("goodCount");
} // namespace

StandardCommentDetailMc::StandardCommentDetailMc(Application *app, StandardRoom *room, StandardCommentMc *list)
    : StandardScreen(app, room, list, QStringLiteral("comment_detail_mc")), list_(list) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ = new ShogiBoard(this, BoardLayout::WHICH_CODE_COMMENT, ShogiBoard::Marker::Comment,
                            ShogiBoard::Picture::ForGame);
    btn_star_mc = addBtn("BtnStarMc", [this] { good(); });
    btn_block_mc = addBtn("BtnBlockMc", [this] { block(); });
    btn_comment_delete_mc = addBtn("BtnCommentDeleteMc", [this] { commentDelete(); });
    btn_response_mc = addBtn("BtnResponseMc", [this] { onResponse(); });
    // Where a comment's standard would be opened; the list leads nowhere from here.
    btn_standard_jump_mc = addBtn("BtnStandardJumpMc", [] {});
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    for (const char *t : {"statusTxt", "commentTxt", "goodCountTxt"})
        setText(QString::fromLatin1(t), QString());
}

StandardCommentDetailMc::~StandardCommentDetailMc() = default;

bool StandardCommentDetailMc::touchInput() const {
    return app->platform().touchInput;
}

Record *StandardCommentDetailMc::row() {
    const auto it = app->standardComment.find(QString::number(standardTypeId));
    if (it == app->standardComment.end())
        return nullptr;
    const auto r = it->rows.find(key);
    return r == it->rows.end() ? nullptr : &*r;
}

void StandardCommentDetailMc::display(int slot, int id, const QString &name) {
    key = slot;
    standardTypeId = id;
    unitName = name;
    Screen::display();
    app->unDisplayInfo();
    if (Record *r = row())
        tell(*r);
}

void StandardCommentDetailMc::unDisplay() {
    // The answer pop-up was opened from here.
    if (displayFlg && app->comments().commentPopShown())
        app->comments().closeCommentPop();
    Screen::unDisplay();
}

void StandardCommentDetailMc::tell(const Record &r) {
    const QString id = r.value(QStringLiteral("id"));
    const bool mine = r.value(QStringLiteral("mineFlg")) == ON;
    progress = ZavoniUtil::toInt(r.value(QStringLiteral("progress")));
    setText(QStringLiteral("statusTxt"), u'[' + id + QStringLiteral("] 第") + r.value(QStringLiteral("progress")) +
                                             QStringLiteral("手目 ") + r.value(QStringLiteral("handStr")) +
                                             QStringLiteral("でのコメントです"));
    setText(QStringLiteral("commentTxt"), u'[' + id + QStringLiteral("] ") + r.value(QStringLiteral("comment")));
    btn_star_mc->setShown(!mine);
    if (r.value(QStringLiteral("goodFlg")) == ON) {
        btn_star_mc->complete();
    } else {
        // The good control acts until it is completed: back to acting, in its normal look.
        btn_star_mc->disabled();
        btn_star_mc->gotoState(StarNormal);
    }
    btn_block_mc->setShown(!mine);
    if (mine && id != QLatin1String(ZavoniConst::TMP_COMMENT_ID))
        btn_comment_delete_mc->abled();
    else
        btn_comment_delete_mc->disabled();
    board_->placeKoma(r.value(QStringLiteral("csv")));
    board_->selection_mc->unPlace();
    board_->selection_mc->place(r.value(QStringLiteral("handCode")));
    const QString count = r.value(GOOD_COUNT);
    setText(QStringLiteral("goodCountTxt"), count.isEmpty() ? QStringLiteral("0") : count);
    commentId = id;
    btn_response_mc->setShown(!mine);
    emit changed();
}

void StandardCommentDetailMc::good() {
    room->messages.standardGood(standardTypeId, commentId);
}

void StandardCommentDetailMc::tellGood() {
    Record *r = row();
    if (!displayFlg || !r)
        return;
    // A count that one more would overflow stays the largest.
    const int goods =
        AnswerNumbers::bounded(*r, GOOD_COUNT, 0, AnswerNumbers::MOST_COUNT, AnswerNumbers::OutOfRange::Clamp)
            .value_or(0);
    const QString count = QString::number(goods + 1);
    r->insert(GOOD_COUNT, count);
    r->insert(QStringLiteral("goodFlg"), ON);
    btn_star_mc->complete();
    setText(QStringLiteral("goodCountTxt"), count);
    if (StandardCommentUnitMc *u = list_->unitNamed(unitName))
        u->setGoodCount(count);
    app->writeFlg = false;
}

void StandardCommentDetailMc::onResponse() {
    if (app->comments().commentPopShown()) {
        app->comments().closeCommentPop();
        return;
    }
    app->comments().openStandardCommentPop(standardTypeId, progress, QStringLiteral(">>") + commentId + u' ');
}

void StandardCommentDetailMc::block() {
    app->comments().confirmCommentBlock([this] { blockYes(); });
}

void StandardCommentDetailMc::blockYes() {
    room->messages.standardBlock(standardTypeId, commentId);
}

void StandardCommentDetailMc::commentDelete() {
    app->comments().confirmCommentDelete([this] { deleteYes(); });
}

void StandardCommentDetailMc::deleteYes() {
    room->messages.standardCommentDelete(standardTypeId, commentId);
}

void StandardCommentDetailMc::miniBack() {
    unDisplay();
}

QVariantMap StandardCommentDetailMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("key"), key);
    f.insert(QStringLiteral("standardTypeId"), standardTypeId);
    f.insert(QStringLiteral("commentId"), commentId);
    f.insert(QStringLiteral("unitName"), unitName);
    return f;
}
