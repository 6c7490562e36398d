#pragma once
#include "StandardCategoryUnitMc.h"
#include "StandardScreen.h"
#include "core/Btn.h"

class Btn;
class StandardCategoryUnitMc;

// The categories of standards at two depths: the top-level categories (the root's children)
// and the sub-categories of one of them; a sub-category opens its standard list.
class StandardCategoryMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(Clip *page_mc MEMBER page_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<StandardCategoryUnitMc> units READ units CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_back_mc MEMBER back_ CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_next_mc MEMBER next_ CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    // The page label's texts (page_mc's pageTxt and pagemaxTxt).
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY changed FINAL)
public:
    static constexpr int UNITS = 9;

    StandardCategoryMc(Application *app, StandardRoom *room, QObject *parent);

    // From the standards' top: the root's categories from page 1.
    void display() override;
    // Draws the current category's page from the cache, or asks for it.
    void displayDepth();
    // Draws the current page from the cache.
    void tell();
    void onUnit(int id, const QString &title);
    void next();
    void back();
    void miniBack();
    // From a sub-category's list: depth 2 at the page the sub-category was chosen from.
    void tellByBack();

    int categoryDepth = 1;
    int standardCategoryTypeId = 0;
    int standardCategoryTypeId1 = 0;
    int standardCategoryTypeId2 = 0;
    QString parentTitle1;
    QString parentTitle2;
    int page = 1;
    int page2 = 1;
    int maxpage = 1;

    StandardCategoryUnitMc *unit(int i) const { return units_.value(i - 1); }
    Clip *page_mc;
    QQmlListProperty<StandardCategoryUnitMc> units() { return readOnlyList(this, &units_); }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString pageTxt() const { return page_mc->text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return page_mc->text(QStringLiteral("pagemaxTxt")); }
    bool touchInput() const;
    QVariantMap fields() const override;

private:
    Btn *btn_back_mini_mc;
    QList<StandardCategoryUnitMc *> units_;
    Btn *back_;
    Btn *next_;
};
