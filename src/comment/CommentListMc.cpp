#include "CommentListMc.h"
#include "CommentDetailMc.h"
#include "CommentPopMc.h"
#include "CommentRoom.h"
#include "core/AnswerNumbers.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

namespace {
const QString COMMENT_TXT = QStringLiteral("commentTxt");

bool on(const Record &r, const char *field) {
    return r.value(QLatin1String(field)) == QLatin1String(ZavoniConst::FLG_ON);
}
} // namespace

// ---- one row --------------------------------------------------------------------------

CommentUnitMc::CommentUnitMc(CommentListMc *list, const QString &memberName) : Clip(list, memberName), list_(list) {
    base_mc = new Clip(this, QStringLiteral("base_mc"));
    tell(0, nullptr);
}

void CommentUnitMc::tell(int slot, const Record *row) {
    if (!row || !row->contains(QStringLiteral("id"))) {
        unitKey = 0;
        flg = false;
        turnCode = 0;
        for (const char *t : {"dateTxt", "commentTxt", "goodTxt"})
            setText(QLatin1String(t), QString());
        base_mc->gotoState(SenteBase);
        gotoState(Empty);
        emit changed();
        return;
    }
    unitKey = slot;
    setText(QStringLiteral("dateTxt"), row->value(QStringLiteral("date")));
    setText(QStringLiteral("commentTxt"), row->value(QStringLiteral("comment")));
    setText(QStringLiteral("goodTxt"), row->value(QStringLiteral("goodCount")));
    turnCode = ZavoniUtil::toInt(row->value(QStringLiteral("turnCode")));
    base_mc->gotoState(turnCode == ZavoniConst::TURN_CODE_GOTE ? GoteBase : SenteBase);
    const bool deleted = on(*row, "deleteFlg");
    flg = !deleted;
    gotoState(deleted ? Deleted : Normal);
    emit changed();
}

bool CommentUnitMc::tap(qreal, qreal) {
    if (!flg || !reachable())
        return false;
    list_->unit(unitKey, objectName());
    return true;
}

QVariantMap CommentUnitMc::fields() const {
    return {{QStringLiteral("unitKey"), unitKey}, {QStringLiteral("flg"), flg}};
}

// ---- confirmation ---------------------------------------------------------------------

CommentConfirmMc::CommentConfirmMc(Application *app, CommentRoom *room, QObject *parent, const QString &memberName,
                                   std::function<void()> yes)
    : CommentScreen(app, room, parent, memberName), yes_(std::move(yes)) {
    setDisplayStates(0, Hidden);
    gotoState(Hidden);
    btn_yes_mc = addBtn("BtnYesMc", [this] {
        // Only the confirm look posts; a notice's controls just close it.
        if (state() == Confirm && yes_)
            yes_();
    });
    btn_no_mc = addBtn("BtnNoMc", [this] { unDisplay(); });
    setText(COMMENT_TXT, QString());
}

void CommentConfirmMc::display(int look, const QString &text) {
    Screen::display();
    checkedText = look == Confirm ? text : QString();
    setText(COMMENT_TXT, checkedText);
    gotoState(look);
    emit changed();
}

void CommentConfirmMc::unDisplay() {
    Screen::unDisplay();
    emit changed();
}

// ---- the list -------------------------------------------------------------------------

CommentListMc::CommentListMc(Application *app, CommentRoom *room, QObject *parent)
    : CommentScreen(app, room, parent, QStringLiteral("comment_list_mc")) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    for (int i = 1; i <= ROWS; ++i)
        units_.append(new CommentUnitMc(this, QStringLiteral("unit%1").arg(i)));
    title_mc = new Clip(this, QStringLiteral("title_mc"));
    title_mc->gotoState(DefaultTitle);
    page_mc = new Clip(this, QStringLiteral("page_mc"));
    page_mc->setText(QStringLiteral("pageTxt"), QString());
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString());
    // The list's page texts are the label's.
    connect(page_mc, &Clip::changed, this, &Clip::changed);
    comment_confirm_mc = new CommentConfirmMc(app, room, this, QStringLiteral("comment_confirm_mc"), [this] { yes(); });
    btn_game_list_back_mc = addBtn("BtnGameListBackMc", [this] { paging->back(); });
    btn_game_list_next_mc = addBtn("BtnGameListNextMc", [this] { paging->next(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    paging = new Paging(this, btn_game_list_back_mc, btn_game_list_next_mc, [this] { display(gameTypeId, turnCode); });
    btn_comment_write_mc = addBtn("BtnCommentWriteMc", [this] { write(); });
    bindKey(Qt::Key_Return, btn_comment_write_mc);
    setText(COMMENT_TXT, QString());
    setText(QStringLiteral("gameTypeIdTxt"), QString());
}

bool CommentListMc::touchInput() const {
    return app->platform().touchInput;
}

void CommentListMc::display(const QString &g, int t) {
    // Another game's page count must not show while this game's first page is on its way (an
    // answer without comments draws nothing).
    if (g != gameTypeId)
        paging->setPagemax(1);
    gameTypeId = g;
    turnCode = t;
    CommentScreen::display();
    setText(QStringLiteral("gameTypeIdTxt"), g);
    for (CommentUnitMc *u : units_)
        u->tell(0, nullptr);
    drawPaging();
    app->exeCacheClearForComment();
    btn_comment_write_mc->able();
    const auto detail = app->gameDetailData.constFind(g);
    if (detail != app->gameDetailData.constEnd() && on(*detail, "finishFlg"))
        title_mc->gotoState(FinishTitle);
    else
        title_mc->gotoState(t == ZavoniConst::TURN_CODE_GOTE ? GoteTitle : DefaultTitle);
    const int page = paging->page();
    const auto cached = app->commentListData.constFind(g);
    if (cached == app->commentListData.constEnd() || !cached->has((page - 1) * ROWS + 1) ||
        !cached->info.contains(QStringLiteral("mx"))) {
        app->cacheTime = ZavoniUtil::getMinite(*app->platform().clock);
        room->messages.commentList(g, t, page);
        app->writeFlg = false;
    } else {
        tell(page);
    }
    app->displayAd();
    emit changed();
}

void CommentListMc::unDisplay() {
    paging->setPage(1);
    comment_confirm_mc->unDisplay();
    if (displayFlg) {
        // The detail and a reply being written stand over the list and go with it.
        if (room->comment_pop_mc->displayFlg && room->comment_pop_mc->commentCode == ZavoniConst::COMMENT_CODE_GAME)
            room->comment_pop_mc->unDisplay();
        room->comment_detail_mc->unDisplay();
    }
    CommentScreen::unDisplay();
    emit changed();
}

void CommentListMc::tell(int p) {
    setText(COMMENT_TXT, QString());
    paging->setPage(p);
    const Rows empty;
    const auto it = app->commentListData.constFind(gameTypeId);
    const Rows &rows = it == app->commentListData.constEnd() ? empty : *it;
    const int first = (p - 1) * ROWS;
    for (int i = 1; i <= ROWS; ++i) {
        const auto row = rows.rows.constFind(first + i);
        unitAt(i)->tell(first + i, row == rows.rows.constEnd() ? nullptr : &*row);
    }
    paging->setPagemax(AnswerNumbers::bounded(rows.info, QStringLiteral("mx"), 1, AnswerNumbers::MOST_PAGES,
                                              AnswerNumbers::OutOfRange::Clamp)
                           .value_or(1));
    drawPaging();
    emit changed();
}

void CommentListMc::drawPaging() {
    page_mc->setText(QStringLiteral("pageTxt"), QString::number(paging->page()));
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString::number(paging->pagemax()));
    paging->showEnds();
}

void CommentListMc::tellWrite() {
    app->writeFlg = true;
    tell(1);
}

void CommentListMc::setUnitGoodCount(const QString &unitName, const QString &count) {
    if (auto *u = qobject_cast<CommentUnitMc *>(child(unitName))) {
        u->setText(QStringLiteral("goodTxt"), count);
        emit u->changed();
    }
}

void CommentListMc::write() {
    const QString text = this->text(COMMENT_TXT);
    app->exeCacheClearForComment();
    // Counted in UTF-16 code units, as the server counts.
    if (text.size() <= 1)
        return;
    if (app->writeFlg)
        comment_confirm_mc->display(CommentConfirmMc::AlreadyWritten);
    else if (text.size() > ZavoniConst::COMMENT_MAX_LENGTH)
        comment_confirm_mc->display(CommentConfirmMc::TooLong);
    else
        comment_confirm_mc->display(CommentConfirmMc::Confirm, text);
}

void CommentListMc::yes() {
    if (app->writeFlg)
        return;
    // The text that was checked, not what the input may hold by now.
    const QString text = comment_confirm_mc->checkedText;
    app->writeFlg = true;
    comment_confirm_mc->unDisplay();
    room->messages.commentWrite(gameTypeId, text);
}

void CommentListMc::unit(int slot, const QString &unitName) {
    if (slot == 0 || comment_confirm_mc->displayFlg)
        return;
    // The pages may have been cleared since the row was drawn (a post's minute rule clears
    // them): the detail would open empty, so the page is fetched and drawn again instead.
    const auto it = app->commentListData.constFind(gameTypeId);
    if (it == app->commentListData.constEnd() || !it->rows.value(slot).contains(QStringLiteral("id"))) {
        display(gameTypeId, turnCode);
        return;
    }
    room->comment_detail_mc->display(gameTypeId, slot, unitName);
}

void CommentListMc::miniBack() {
    const QString g = gameTypeId;
    unDisplay();
    app->gameUnit(g);
}

QVariantMap CommentListMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("turnCode"), turnCode);
    f.insert(QStringLiteral("page"), paging->page());
    f.insert(QStringLiteral("pagemax"), paging->pagemax());
    return f;
}
