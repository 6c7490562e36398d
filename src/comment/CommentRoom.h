#pragma once
#include "CommentMessages.h"
#include "core/CommentDoor.h"

class Application;
class ConnectCommon;
class QObject;
class CommentListMc;
class CommentDetailMc;
class CommentPopMc;
class PlanFieldMc;

// The comments and plans of the vote games: their screens and their messages. The application
// object makes it once; the screens stand on `stage` in drawing order and reach one another and
// the messages through it.
class CommentRoom : public CommentDoor {
public:
    CommentRoom(Application &app, ConnectCommon &net, QObject *stage);

    void openStandardCommentPop(int standardTypeId, int progress, const QString &text) override;
    void closeCommentPop() override;
    bool commentPopShown() const override;
    void confirmCommentBlock(std::function<void()> yes) override;
    void confirmCommentDelete(std::function<void()> yes) override;

    CommentMessages messages;

    CommentListMc *comment_list_mc;
    // Over the list; the plan playback opens inside it.
    CommentDetailMc *comment_detail_mc;
    // The write pop-up of replies and of the standards' comments; the plan composer has its own.
    CommentPopMc *comment_pop_mc;
    PlanFieldMc *plan_field_mc;
};
