#include "StandardListMc.h"
#include "StandardCategoryMc.h"
#include "StandardDetailMc.h"
#include "StandardRoom.h"
#include "StandardTopMc.h"
#include "StandardUnitMc.h"
#include "core/AnswerNumbers.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

#include <algorithm>

StandardListMc::StandardListMc(Application *app, StandardRoom *room, QObject *parent)
    : StandardScreen(app, room, parent, QStringLiteral("standard_list_mc")) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    for (int i = 1; i <= UNITS; ++i)
        units_.append(new StandardUnitMc(this, QStringLiteral("unit%1").arg(i), [this](int id) { onUnit(id); }));
    page_mc = new Clip(this, QStringLiteral("page_mc"));
    connect(page_mc, &Clip::changed, this, &Clip::changed);
    page_mc->setText(QStringLiteral("pageTxt"), QString());
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString());
    setText(QStringLiteral("titleTxt"), QString());
    back_ = addBtn("BtnGameListBackMc", [this] { back(); });
    next_ = addBtn("BtnGameListNextMc", [this] { next(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
}

bool StandardListMc::touchInput() const {
    return app->platform().touchInput;
}

void StandardListMc::display() {
    app->exeCacheClear();
    StandardScreen::display();
    page = 1;
    maxpage = 1;
    setText(QStringLiteral("titleTxt"), title);
    app->standardList[QString::number(standardCategoryTypeId)];
    displayList();
    app->unDisplayInfo();
}

void StandardListMc::displayBackList() {
    app->exeCacheClear();
    StandardScreen::display();
    displayList();
}

void StandardListMc::displayList() {
    for (StandardUnitMc *u : units_)
        u->tell(nullptr);
    const auto it = app->standardList.constFind(QString::number(standardCategoryTypeId));
    if (it != app->standardList.constEnd() && it->has((page - 1) * UNITS + 1)) {
        tell();
        return;
    }
    Btn::pageEnds(back_, next_, 1, 1);
    room->messages.standardList(listCode == ZavoniConst::STANDARD_LIST_CODE_NEW ? 0 : standardCategoryTypeId, page);
    emit changed();
}

void StandardListMc::tell() {
    const Rows rows = app->standardList.value(QString::number(standardCategoryTypeId));
    maxpage = AnswerNumbers::bounded(rows.info, QStringLiteral("maxpage"), 0, AnswerNumbers::MOST_PAGES,
                                     AnswerNumbers::OutOfRange::Clamp)
                  .value_or(0);
    const int first = (page - 1) * UNITS;
    for (int i = 1; i <= UNITS; ++i) {
        const auto slot = rows.rows.constFind(first + i);
        unit(i)->tell(slot == rows.rows.constEnd() ? nullptr : &*slot);
    }
    setText(QStringLiteral("titleTxt"), title);
    page_mc->setText(QStringLiteral("pageTxt"), QString::number(page));
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString::number(std::max(maxpage, 1)));
    Btn::pageEnds(back_, next_, page, maxpage);
    app->displayAd();
    emit changed();
}

void StandardListMc::onUnit(int standardTypeId) {
    unDisplay();
    room->standard_detail_mc->display(standardTypeId);
}

void StandardListMc::next() {
    if (page + 1 > maxpage)
        return;
    ++page;
    displayList();
}

void StandardListMc::back() {
    if (page - 1 < 1)
        return;
    --page;
    displayList();
}

void StandardListMc::miniBack() {
    unDisplay();
    if (listCode == ZavoniConst::STANDARD_LIST_CODE_NEW)
        room->standard_top_mc->display();
    else
        room->standard_category_mc->tellByBack();
}

QVariantMap StandardListMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("listCode"), listCode);
    f.insert(QStringLiteral("standardCategoryTypeId"), standardCategoryTypeId);
    f.insert(QStringLiteral("page"), page);
    f.insert(QStringLiteral("maxpage"), maxpage);
    return f;
}
