#include "CommentPopMc.h"
#include "CommentRoom.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

namespace {
const QString COMMENT_TXT = QStringLiteral("commentTxt");

QString draftStore() {
    return ZavoniUtil::storeName(QStringLiteral("comment_drafts"));
}
} // namespace

StandardCommentConfirmMc::StandardCommentConfirmMc(Application *app, CommentRoom *room, CommentPopMc *pop)
    : CommentConfirmMc(app, room, pop, QStringLiteral("standard_comment_confirm_mc"), [this, pop] {
          unDisplay();
          pop->yes();
      }) {}

CommentPopMc::CommentPopMc(Application *app, CommentRoom *room, QObject *parent, const QString &memberName)
    : CommentScreen(app, room, parent, memberName) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    standard_comment_confirm_mc = new StandardCommentConfirmMc(app, room, this);
    btn_write_mc = addBtn("BtnWriteMc", [this] { onWrite(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    bindKey(Qt::Key_Return, btn_write_mc);
    bindKey(Qt::Key_Escape, btn_back_mini_mc);
    CommentScreen::setText(COMMENT_TXT, QString());
}

bool CommentPopMc::touchInput() const {
    return app->platform().touchInput;
}

QString CommentPopMc::draftKey() const {
    switch (commentCode) {
    case ZavoniConst::COMMENT_CODE_STANDARD:
        return QStringLiteral("s:%1:%2").arg(standardTypeId).arg(progress);
    case ZavoniConst::COMMENT_CODE_GAME:
        return QStringLiteral("g:%1:%2").arg(gameTypeId, commentId);
    case ZavoniConst::COMMENT_CODE_PLAN:
        return QStringLiteral("p:%1:%2").arg(gameTypeId, answerCsv);
    }
    return {};
}

QString CommentPopMc::keptText(const QString &key) const {
    Stores *so = app->platform().stores;
    if (!so || key.isEmpty())
        return {};
    return so->read(draftStore(), key).value_or(QVariant()).toString();
}

void CommentPopMc::keep(const QString &key, const QString &text) {
    if (Stores *so = app->platform().stores; so && !key.isEmpty() && keptText(key) != text)
        so->write(draftStore(), key, text);
}

void CommentPopMc::open(int code) {
    commentCode = code;
    sendingFlg = false;
    standard_comment_confirm_mc->unDisplay();
    CommentScreen::display();
}

void CommentPopMc::display(const QString &s, int m) {
    standardTypeId = s;
    progress = m;
    open(ZavoniConst::COMMENT_CODE_STANDARD);
    CommentScreen::setText(COMMENT_TXT, keptText(draftKey()));
    emit changed();
}

void CommentPopMc::displayForGame(const QString &g, const QString &c) {
    gameTypeId = g;
    commentId = c;
    open(ZavoniConst::COMMENT_CODE_GAME);
    CommentScreen::setText(COMMENT_TXT, keptText(draftKey()));
    emit changed();
}

void CommentPopMc::displayForPlan(const QString &g, const QString &text, const QString &first, const QString &answer) {
    gameTypeId = g;
    firstCsv = first;
    answerCsv = answer;
    open(ZavoniConst::COMMENT_CODE_PLAN);
    CommentScreen::setText(COMMENT_TXT, QString());
    setText(text);
    emit changed();
}

void CommentPopMc::setText(const QString &text) {
    // A draft of the same reply (or plan) already carries the prefix: keep what was typed.
    const QString kept = keptText(draftKey());
    CommentScreen::setText(COMMENT_TXT, !text.isEmpty() && kept.startsWith(text) ? kept : text);
    emit changed();
}

void CommentPopMc::unDisplay() {
    // Closed without posting, by its back control or with the screens beneath: the draft waits.
    if (displayFlg && !sendingFlg)
        keep(draftKey(), text(COMMENT_TXT));
    standard_comment_confirm_mc->unDisplay();
    CommentScreen::unDisplay();
    emit changed();
}

void CommentPopMc::typed(const QString &field, const QString &text) {
    CommentScreen::typed(field, text);
    if (field == COMMENT_TXT && displayFlg && !sendingFlg)
        keep(draftKey(), text);
}

void CommentPopMc::onWrite() {
    const QString text = this->text(COMMENT_TXT);
    if (text.size() <= 1)
        return;
    app->exeCacheClearForComment();
    if (app->writeFlg)
        standard_comment_confirm_mc->display(CommentConfirmMc::AlreadyWritten);
    else if (text.size() > ZavoniConst::COMMENT_MAX_LENGTH)
        standard_comment_confirm_mc->display(CommentConfirmMc::TooLong);
    else
        standard_comment_confirm_mc->display(CommentConfirmMc::Confirm, text);
}

void CommentPopMc::yes() {
    if (sendingFlg || !displayFlg)
        return;
    const QString text = standard_comment_confirm_mc->checkedText;
    if (text.isEmpty())
        return;
    sendingFlg = true;
    // The text is on its way: a draft of it would come back after the post.
    keep(draftKey(), QString());
    switch (commentCode) {
    case ZavoniConst::COMMENT_CODE_GAME:
        room->messages.commentWrite(gameTypeId, text);
        break;
    case ZavoniConst::COMMENT_CODE_STANDARD:
        app->sendStandardComment(ZavoniUtil::toInt(standardTypeId), text, progress);
        break;
    case ZavoniConst::COMMENT_CODE_PLAN:
        room->messages.planComment(gameTypeId, text, firstCsv, answerCsv);
        break;
    }
}

void CommentPopMc::miniBack() {
    unDisplay();
}

QVariantMap CommentPopMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("commentCode"), commentCode);
    f.insert(QStringLiteral("gameTypeId"), gameTypeId);
    f.insert(QStringLiteral("commentId"), commentId);
    f.insert(QStringLiteral("standardTypeId"), standardTypeId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("sendingFlg"), sendingFlg);
    return f;
}
