#pragma once
#include "CommentScreen.h"
#include "core/Btn.h"

#include <functional>

// A yes-or-no question over the comment screens. Whoever opens it says what yes does; yes
// closes the panel first, so a second press reaches nothing.
class CommentQuestionMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment detail")
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
public:
    CommentQuestionMc(Application *app, CommentRoom *room, QObject *parent, const QString &memberName);

    // The comment asked about; empty when the asker keeps it itself.
    QString commentId;

    using Screen::display;
    void display(const QString &commentId, std::function<void()> yes);
    void unDisplay() override;
    void yes();
    void no() { unDisplay(); }
    QVariantMap fields() const override;

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
    std::function<void()> yes_;
};

// Asks before the writer of a comment is blocked.
class BlockConfirmMc : public CommentQuestionMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment detail")
public:
    BlockConfirmMc(Application *app, CommentRoom *room, QObject *parent)
        : CommentQuestionMc(app, room, parent, QStringLiteral("block_confirm_mc")) {}
};

// Asks before the user's own comment is deleted.
class DeleteConfirmMc : public CommentQuestionMc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment detail")
public:
    DeleteConfirmMc(Application *app, CommentRoom *room, QObject *parent)
        : CommentQuestionMc(app, room, parent, QStringLiteral("delete_confirm_mc")) {}
};
