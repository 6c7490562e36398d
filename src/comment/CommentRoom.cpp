#include "CommentRoom.h"
#include "CommentDetailMc.h"
#include "CommentListMc.h"
#include "CommentPopMc.h"
#include "PlanFieldMc.h"

#include <utility>

CommentRoom::CommentRoom(Application &app, ConnectCommon &net, QObject *stage) : messages(app, net, *this) {
    comment_list_mc = new CommentListMc(&app, this, stage);
    comment_detail_mc = new CommentDetailMc(&app, this, stage);
    comment_pop_mc = new CommentPopMc(&app, this, stage);
    plan_field_mc = new PlanFieldMc(&app, this, stage);
}

void CommentRoom::openStandardCommentPop(int standardTypeId, int progress, const QString &text) {
    comment_pop_mc->display(QString::number(standardTypeId), progress);
    if (!text.isEmpty())
        comment_pop_mc->setText(text);
}

void CommentRoom::closeCommentPop() {
    comment_pop_mc->unDisplay();
}

bool CommentRoom::commentPopShown() const {
    return comment_pop_mc->displayFlg;
}

void CommentRoom::confirmCommentBlock(std::function<void()> yes) {
    comment_detail_mc->confirmBlock(std::move(yes));
}

void CommentRoom::confirmCommentDelete(std::function<void()> yes) {
    comment_detail_mc->confirmDelete(std::move(yes));
}
