#pragma once
#include "StandardScreen.h"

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
    bool touchInput() const;
    QVariantMap fields() const override;

private:
    QList<StandardUnitMc *> units_;
    Btn *back_;
    Btn *next_;
};
