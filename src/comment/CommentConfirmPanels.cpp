#include "CommentConfirmPanels.h"

#include <QVariant>

CommentQuestionMc::CommentQuestionMc(Application *app, CommentRoom *room, QObject *parent, const QString &memberName)
    : CommentScreen(app, room, parent, memberName) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    btn_yes_mc = addBtn("BtnYesMc", [this] { yes(); });
    btn_no_mc = addBtn("BtnNoMc", [this] { no(); });
    bindKey(Qt::Key_Escape, btn_no_mc);
}

void CommentQuestionMc::display(const QString &id, std::function<void()> yes) {
    commentId = id;
    yes_ = std::move(yes);
    Screen::display();
}

void CommentQuestionMc::unDisplay() {
    Screen::unDisplay();
}

void CommentQuestionMc::yes() {
    if (!displayFlg)
        return;
    // Taken before closing: the closing forgets it.
    const std::function<void()> op = std::move(yes_);
    yes_ = {};
    unDisplay();
    if (op)
        op();
}

QVariantMap CommentQuestionMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("commentId"), commentId);
    return f;
}
