#pragma once
#include "StandardScreen.h"

#include "StandardCommentUnitMc.h"
#include "core/Btn.h"

#include <array>

class StandardCommentDetailMc;

// The comments of one standard, or of all standards (id 0), ten to a page, with a comment's
// detail over them.
class StandardCommentMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(int page MEMBER page NOTIFY changed FINAL)
    Q_PROPERTY(int pagemax MEMBER pagemax NOTIFY changed FINAL)
    Q_PROPERTY(Btn *btn_game_list_back_mc MEMBER btn_game_list_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_next_mc MEMBER btn_game_list_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(StandardCommentDetailMc *comment_detail_mc MEMBER comment_detail_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<StandardCommentUnitMc> units READ units CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY changed FINAL)
public:
    static constexpr int UNITS = 10;
    static constexpr const char *ALL_TITLE = "定跡コメント一覧";

    StandardCommentMc(Application *app, StandardRoom *room, QObject *parent);

    int standardTypeId = 0;
    int page = 1;
    int pagemax = 1;

    using Screen::display;
    // Page 1 of the comments of a standard; 0 for all standards.
    void display(int standardTypeId);
    void unDisplay() override;
    void displayPage();
    void tell();
    void next();
    void back();
    void unit(int slot, const QString &unitName);
    void miniBack();

    StandardCommentUnitMc *unitAt(int i) const { return units_[i - 1]; }
    StandardCommentUnitMc *unitNamed(const QString &name) const;
    bool touchInput() const;
    QVariantMap fields() const override;

    Btn *btn_game_list_back_mc;
    Btn *btn_game_list_next_mc;
    Btn *btn_back_mini_mc;
    StandardCommentDetailMc *comment_detail_mc;
    QQmlListProperty<StandardCommentUnitMc> units() { return readOnlyList(this, &unitList_); }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString pageTxt() const { return text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return text(QStringLiteral("pagemaxTxt")); }

private:
    std::array<StandardCommentUnitMc *, UNITS> units_{};
    // The same units as the view reads them.
    QList<StandardCommentUnitMc *> unitList_;
};
