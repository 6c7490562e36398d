#pragma once
#include "StandardScreen.h"
#include "StandardUnitMc.h"
#include "core/Btn.h"

class Btn;
class StandardUnitMc;

// The standards of one sub-category, or the newest standards, nine a page with the user's
// clear marks; a standard opens its detail.
class StandardListMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(Clip *page_mc MEMBER page_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<StandardUnitMc> units READ units CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_back_mc MEMBER back_ CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_next_mc MEMBER next_ CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    // The page label's texts (page_mc's pageTxt and pagemaxTxt).
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY changed FINAL)
public:
    static constexpr int UNITS = 9;

    StandardListMc(Application *app, StandardRoom *room, QObject *parent);

    // Opens the list set by listCode, title and standardCategoryTypeId, from page 1.
    void display() override;
    // From the detail screen: the list again at the page it had.
    void displayBackList();
    // Draws the current page from the cache, or asks for it.
    void displayList();
    void tell();
    void onUnit(int standardTypeId);
    void next();
    void back();
    void miniBack();

    int listCode = 0;
    QString title;
    // The cache key and request id: 0 for the newest standards, else the sub-category.
    int standardCategoryTypeId = 0;
    int page = 1;
    int maxpage = 1;

    StandardUnitMc *unit(int i) const { return units_.value(i - 1); }
    Clip *page_mc;
    QQmlListProperty<StandardUnitMc> units() { return readOnlyList(this, &units_); }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString pageTxt() const { return page_mc->text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return page_mc->text(QStringLiteral("pagemaxTxt")); }
    bool touchInput() const;
    QVariantMap fields() const override;

private:
    Btn *btn_back_mini_mc;
    QList<StandardUnitMc *> units_;
    Btn *back_;
    Btn *next_;
};
