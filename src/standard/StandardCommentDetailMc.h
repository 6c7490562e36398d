#pragma once
#include "StandardScreen.h"

#include "core/Btn.h"
#include "core/Record.h"

class ShogiBoard;
class StandardCommentMc;

// One standard comment over the comment list: the position it refers to with the move
// marked, and good, answer, block and delete. States 1 hidden, 2 shown.
class StandardCommentDetailMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard comment list")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_star_mc MEMBER btn_star_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_block_mc MEMBER btn_block_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_comment_delete_mc MEMBER btn_comment_delete_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_response_mc MEMBER btn_response_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_standard_jump_mc MEMBER btn_standard_jump_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(QString statusTxt READ statusTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString goodCountTxt READ goodCountTxt NOTIFY changed FINAL)
public:
    // The good control's looks.
    enum StarLook { StarNormal = 1, StarGiven = 2 };
    Q_ENUM(StarLook)

    StandardCommentDetailMc(Application *app, StandardRoom *room, StandardCommentMc *list);
    ~StandardCommentDetailMc() override;

    int key = 0;
    int standardTypeId = 0;
    QString commentId;
    QString unitName;
    int progress = 0;

    using Screen::display;
    void display(int slot, int standardTypeId, const QString &unitName);
    void unDisplay() override;
    void tell(const Record &row);
    void good();
    void tellGood();
    void onResponse();
    void block();
    void blockYes();
    void commentDelete();
    void deleteYes();
    void miniBack();

    ShogiBoard *board() const { return board_; }
    bool touchInput() const;
    QVariantMap fields() const override;

    Btn *btn_star_mc;
    Btn *btn_block_mc;
    Btn *btn_comment_delete_mc;
    Btn *btn_response_mc;
    Btn *btn_standard_jump_mc;
    Btn *btn_back_mini_mc;
    QString statusTxt() const { return text(QStringLiteral("statusTxt")); }
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    QString goodCountTxt() const { return text(QStringLiteral("goodCountTxt")); }

private:
    Record *row();
    StandardCommentMc *list_;
    ShogiBoard *board_;
};
