#pragma once
#include "CommentScreen.h"
#include "PlanPlayMc.h"

#include "core/Btn.h"

#include <functional>

class BlockConfirmMc;
class DeleteConfirmMc;

class ShogiBoard;

// One comment over the comment list: its position, good, reply, block, delete and its plan.
// It keeps only which comment it shows; every opening reads the cached row again.
class CommentDetailMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(bool covered READ covered NOTIFY changed FINAL)
    Q_PROPERTY(bool hasComment READ hasComment NOTIFY changed FINAL)
    Q_PROPERTY(PlanPlayMc *plan_play_mc MEMBER plan_play_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_star_mc MEMBER btn_star_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_block_mc MEMBER btn_block_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_response_mc MEMBER btn_response_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_comment_delete_mc MEMBER btn_comment_delete_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_plan_play_mc MEMBER btn_plan_play_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
    Q_PROPERTY(QString statusTxt READ statusTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString goodCountTxt READ goodCountTxt NOTIFY changed FINAL)
public:
    CommentDetailMc(Application *app, CommentRoom *room, QObject *parent);
    ~CommentDetailMc() override;

    QString gameTypeId;
    int key = 0;
    QString unitName;
    // Texts: ids may be past what an int holds.
    QString commentId;
    QString displayId;
    // Empty when the comment carries no plan.
    QString planId;

    using Screen::display;
    void display(const QString &gameTypeId, int slot, const QString &unitName);
    void unDisplay() override;
    void tell(const Record &row);

    void good();
    // The server counted the good.
    void tellGood();
    void block();
    void commentDelete();
    // The server deleted the comment.
    void tellDelete();
    void onResponse();
    void onPlanPlay();
    // Opens the plan playback for a cached plan.
    void displayPlanPlay(const QString &planId);
    void miniBack() { unDisplay(); }
    void closeMini() { unDisplay(); }

    // The block and delete confirmations, also asked for by the standards' comment detail;
    // `yes` runs when the user confirms.
    void confirmBlock(std::function<void()> yes);
    void confirmDelete(std::function<void()> yes);

    ShogiBoard *board() const { return board_; }
    BlockConfirmMc *block_confirm_mc;
    DeleteConfirmMc *delete_confirm_mc;
    PlanPlayMc *plan_play_mc;
    Btn *btn_star_mc;
    Btn *btn_block_mc;
    Btn *btn_response_mc;
    Btn *btn_comment_delete_mc;
    Btn *btn_plan_play_mc;
    Btn *btn_back_mini_mc;
    Btn *btn_close_mini_mc;
    QString statusTxt() const { return text(QStringLiteral("statusTxt")); }
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    QString goodCountTxt() const { return text(QStringLiteral("goodCountTxt")); }

    bool touchInput() const;
    // Something lies over the detail: a confirmation, the playback or the reply pop-up.
    bool covered() const;
    bool hasComment() const { return !commentId.isEmpty(); }
    QVariantMap fields() const override;

private:
    void clearComment();
    void watchPopUp();

    ShogiBoard *board_;
    // The comment a good or a delete went out for: their answers name none.
    QString goodGameTypeId, goodCommentId;
    QString deleteGameTypeId, deleteCommentId;
    bool watchingPopUp_ = false;
};
