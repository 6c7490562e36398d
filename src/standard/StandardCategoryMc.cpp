#include "StandardCategoryMc.h"
#include "StandardCategoryUnitMc.h"
#include "StandardListMc.h"
#include "StandardRoom.h"
#include "StandardTopMc.h"
#include "core/AnswerNumbers.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include <algorithm>

StandardCategoryMc::StandardCategoryMc(Application *app, StandardRoom *room, QObject *parent)
    : StandardScreen(app, room, parent, QStringLiteral("standard_category_mc")) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    for (int i = 1; i <= UNITS; ++i)
        units_.append(new StandardCategoryUnitMc(this, QStringLiteral("unit%1").arg(i),
                                                 [this](int id, const QString &title) { onUnit(id, title); }));
    page_mc = new Clip(this, QStringLiteral("page_mc"));
    connect(page_mc, &Clip::changed, this, &Clip::changed);
    page_mc->setText(QStringLiteral("pageTxt"), QString());
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString());
    setText(QStringLiteral("titleTxt"), QString());
    back_ = addBtn("BtnGameListBackMc", [this] { back(); });
    next_ = addBtn("BtnGameListNextMc", [this] { next(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
}

bool StandardCategoryMc::touchInput() const {
    return app->platform().touchInput;
}

void StandardCategoryMc::display() {
    page = 1;
    categoryDepth = 1;
    standardCategoryTypeId = 0;
    StandardScreen::display();
    app->exeCacheClear();
    displayDepth();
    app->unDisplayInfo();
}

void StandardCategoryMc::displayDepth() {
    setText(QStringLiteral("titleTxt"), categoryDepth == 1 ? QStringLiteral("定跡一覧") : parentTitle1);
    for (StandardCategoryUnitMc *u : units_)
        u->tell(nullptr);
    const auto it = app->standardCategory.constFind(QString::number(standardCategoryTypeId));
    if (it != app->standardCategory.constEnd() && it->has((page - 1) * UNITS + 1)) {
        tell();
        return;
    }
    // Until the page comes no page control acts on a page count of another category.
    Btn::pageEnds(back_, next_, 1, 1);
    room->messages.standardCategory(standardCategoryTypeId, page);
    emit changed();
}

void StandardCategoryMc::tell() {
    const Rows rows = app->standardCategory.value(QString::number(standardCategoryTypeId));
    maxpage = AnswerNumbers::bounded(rows.info, QStringLiteral("maxpage"), 0, AnswerNumbers::MOST_PAGES,
                                     AnswerNumbers::OutOfRange::Clamp)
                  .value_or(0);
    const int first = (page - 1) * UNITS;
    for (int i = 1; i <= UNITS; ++i) {
        const auto slot = rows.rows.constFind(first + i);
        unit(i)->tell(slot == rows.rows.constEnd() ? nullptr : &*slot);
    }
    page_mc->setText(QStringLiteral("pageTxt"), QString::number(page));
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString::number(std::max(maxpage, 1)));
    Btn::pageEnds(back_, next_, page, maxpage);
    emit changed();
}

void StandardCategoryMc::onUnit(int id, const QString &title) {
    if (categoryDepth == 1) {
        standardCategoryTypeId1 = standardCategoryTypeId;
        standardCategoryTypeId = id;
        categoryDepth = 2;
        parentTitle1 = title;
        page = 1;
        displayDepth();
        return;
    }
    standardCategoryTypeId2 = standardCategoryTypeId;
    page2 = page;
    parentTitle2 = title;
    unDisplay();
    StandardListMc *list = room->standard_list_mc;
    list->title = parentTitle1 + QStringLiteral(" - ") + parentTitle2;
    list->listCode = ZavoniConst::STANDARD_LIST_CODE_CATEGORY;
    list->standardCategoryTypeId = id;
    list->display();
}

void StandardCategoryMc::next() {
    if (page + 1 > maxpage)
        return;
    ++page;
    displayDepth();
}

void StandardCategoryMc::back() {
    if (page - 1 < 1)
        return;
    --page;
    displayDepth();
}

void StandardCategoryMc::miniBack() {
    if (categoryDepth == 1) {
        unDisplay();
        room->standard_top_mc->display();
        return;
    }
    page = 1;
    standardCategoryTypeId = standardCategoryTypeId1;
    parentTitle1.clear();
    categoryDepth = 1;
    displayDepth();
}

void StandardCategoryMc::tellByBack() {
    categoryDepth = 2;
    standardCategoryTypeId = standardCategoryTypeId2;
    page = page2;
    StandardScreen::display();
    app->exeCacheClear();
    displayDepth();
}

QVariantMap StandardCategoryMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("categoryDepth"), categoryDepth);
    f.insert(QStringLiteral("standardCategoryTypeId"), standardCategoryTypeId);
    f.insert(QStringLiteral("page"), page);
    f.insert(QStringLiteral("maxpage"), maxpage);
    return f;
}
