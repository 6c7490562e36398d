#pragma once
#include "CommentListMc.h"
#include "CommentScreen.h"

class CommentPopMc;

// The write pop-up's confirmation: its yes hides it and then posts through the pop-up.
class StandardCommentConfirmMc : public CommentConfirmMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the write pop-up")
public:
    StandardCommentConfirmMc(Application *app, CommentRoom *room, CommentPopMc *pop);
};

// The write pop-up in its three modes: a reply to a game's comment, a comment on a standard at
// a move, and the comment posted with a plan.
class CommentPopMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int commentCode MEMBER commentCode NOTIFY changed FINAL)
    Q_PROPERTY(StandardCommentConfirmMc *standard_comment_confirm_mc MEMBER standard_comment_confirm_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_write_mc MEMBER btn_write_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
public:
    CommentPopMc(Application *app, CommentRoom *room, QObject *parent,
                 const QString &memberName = QStringLiteral("comment_pop_mc"));

    // Standard mode: the text kept for this standard and move, or empty.
    void display(const QString &standardTypeId, int progress);
    // Game mode: a reply to comment `commentId`; the comment detail puts the prefix in.
    void displayForGame(const QString &gameTypeId, const QString &commentId);
    // Plan mode, opened with `text`.
    void displayForPlan(const QString &gameTypeId, const QString &text, const QString &firstCsv,
                        const QString &answerCsv);
    // Replaces the text of the input; a kept draft that already begins with `text` (a reply
    // prefix) stays as it is.
    void setText(const QString &text);
    void unDisplay() override;
    // Every edit goes to the device store at once, so that a quit loses no draft.
    void typed(const QString &field, const QString &text) override;

    // ---- operations of the controls ----
    void onWrite();
    void yes();
    void miniBack();
    // The answer to its post has come, whatever it says: a new yes may post again.
    void answered() { sendingFlg = false; }

    // The key the draft of the current mode is kept under: "s:" + standard + ":" + move, a
    // reply's "g:" + game + ":" + comment, a plan's "p:" + game + ":" + move list.
    QString draftKey() const;
    // Drafts live in the device store, so that they outlast a restart.
    QString keptText(const QString &key) const;

    int commentCode = 0;
    QString gameTypeId;
    QString commentId;
    QString standardTypeId;
    int progress = 0;
    QString firstCsv;
    QString answerCsv;
    // Set from yes until the pop-up next opens: a second post (and a plan's charge) waits for
    // the answer.
    bool sendingFlg = false;

    StandardCommentConfirmMc *standard_comment_confirm_mc;
    Btn *btn_write_mc;
    Btn *btn_back_mini_mc;
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    bool touchInput() const;
    QVariantMap fields() const override;

private:
    void open(int code);
    void keep(const QString &key, const QString &text);
};

// The plan composer's own copy of the write pop-up, used in plan mode only.
class CommentPopForPlanMc : public CommentPopMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the plan composer")
public:
    CommentPopForPlanMc(Application *app, CommentRoom *room, QObject *parent)
        : CommentPopMc(app, room, parent, QStringLiteral("comment_pop_mc")) {}
};
