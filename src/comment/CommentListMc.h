#pragma once
#include "CommentScreen.h"
#include "core/Btn.h"
#include "core/Paging.h"
#include "core/Record.h"

#include <functional>

class CommentListMc;

// One row of the comment list: date, text and good count of the comment in slot `unitKey`,
// on the base of the comment's side.
class CommentUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment list")
    Q_PROPERTY(bool flg MEMBER flg NOTIFY changed FINAL)
    Q_PROPERTY(int unitKey MEMBER unitKey NOTIFY changed FINAL)
    Q_PROPERTY(int turnCode MEMBER turnCode NOTIFY changed FINAL)
    Q_PROPERTY(Clip *base_mc MEMBER base_mc CONSTANT FINAL)
    Q_PROPERTY(QString dateTxt READ dateTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString goodTxt READ goodTxt NOTIFY changed FINAL)
public:
    enum Look { Normal = 1, Deleted = 2, Empty = 3 };
    Q_ENUM(Look)
    enum Base { SenteBase = 1, GoteBase = 2 };
    Q_ENUM(Base)
    CommentUnitMc(CommentListMc *list, const QString &memberName);

    // Draws `row` as slot `slot`; no row, or one without an id, is an empty place.
    void tell(int slot, const Record *row);
    bool tap(qreal x, qreal y) override;
    QString systemClass() const override { return QStringLiteral("CommentUnitMc"); }
    QVariantMap fields() const override;

    int unitKey = 0;
    bool flg = false;
    // The writer's side: 0 for a spectator, who is drawn on the sente base.
    int turnCode = 0;
    // The side's base picture (Base).
    Clip *base_mc;
    QString dateTxt() const { return text(QStringLiteral("dateTxt")); }
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    QString goodTxt() const { return text(QStringLiteral("goodTxt")); }

private:
    CommentListMc *list_;
};

// The confirmation of a post: the text to post with yes and no, or one of the two notices that
// send nothing. The list has one; the write pop-up has its own (StandardCommentConfirmMc).
class CommentConfirmMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment screens")
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
public:
    enum Look { Hidden = 1, Confirm = 2, TooLong = 3, AlreadyWritten = 4 };
    Q_ENUM(Look)
    CommentConfirmMc(Application *app, CommentRoom *room, QObject *parent, const QString &memberName,
                     std::function<void()> yes);

    using Screen::display;
    // Shows `look`; the confirm look shows `text`, which is what yes posts.
    void display(int look, const QString &text = {});
    void unDisplay() override;
    // The text that was checked when the confirmation opened.
    QString checkedText;
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
    std::function<void()> yes_;
};

// The comments of one vote game, nine to a page, with the text input for a new comment.
class CommentListMc : public CommentScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the comment room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int turnCode MEMBER turnCode NOTIFY changed FINAL)
    Q_PROPERTY(Clip *page_mc MEMBER page_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *title_mc MEMBER title_mc CONSTANT FINAL)
    Q_PROPERTY(CommentConfirmMc *comment_confirm_mc MEMBER comment_confirm_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<CommentUnitMc> units READ units CONSTANT FINAL)
    Q_PROPERTY(Paging *paging MEMBER paging CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_comment_write_mc MEMBER btn_comment_write_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_back_mc MEMBER btn_game_list_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_next_mc MEMBER btn_game_list_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(QString gameTypeIdTxt READ gameTypeIdTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString commentTxt READ commentTxt NOTIFY changed FINAL)
    // The page label's texts (page_mc's pageTxt and pagemaxTxt).
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY changed FINAL)
public:
    static constexpr int ROWS = 9;
    // The title pictures.
    enum Title { DefaultTitle = 1, GoteTitle = 2, FinishTitle = 3 };
    Q_ENUM(Title)

    CommentListMc(Application *app, CommentRoom *room, QObject *parent);

    QString gameTypeId = QStringLiteral("0");
    int turnCode = 0;

    void display(const QString &gameTypeId, int turnCode);
    void unDisplay() override;
    // Draws page `p` from the cache.
    void tell(int p);
    // A comment was written: sets writeFlg and draws page 1.
    void tellWrite();
    // The good count shown by the row named `unitName` (unit1 … unit9).
    void setUnitGoodCount(const QString &unitName, const QString &count);

    // ---- operations of the controls ----
    void write();
    void yes();
    // Opens the comment of `slot`, drawn by the row `unitName`.
    void unit(int slot, const QString &unitName);
    void miniBack();

    CommentUnitMc *unitAt(int i) const { return units_.value(i - 1); }
    QQmlListProperty<CommentUnitMc> units() { return readOnlyList(this, &units_); }
    Clip *page_mc;
    Clip *title_mc;
    CommentConfirmMc *comment_confirm_mc;
    Btn *btn_comment_write_mc;
    Paging *paging;
    QString gameTypeIdTxt() const { return text(QStringLiteral("gameTypeIdTxt")); }
    QString commentTxt() const { return text(QStringLiteral("commentTxt")); }
    QString pageTxt() const { return page_mc->text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return page_mc->text(QStringLiteral("pagemaxTxt")); }
    bool touchInput() const;
    QVariantMap fields() const override;

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_game_list_back_mc;
    Btn *btn_game_list_next_mc;
    Btn *btn_back_mini_mc;
    // The page label and the paging controls' ends.
    void drawPaging();

    QList<CommentUnitMc *> units_;
};
