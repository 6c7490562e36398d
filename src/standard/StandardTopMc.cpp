#include "StandardTopMc.h"
#include "StandardCategoryMc.h"
#include "StandardCommentMc.h"
#include "StandardListMc.h"
#include "StandardRoom.h"
#include "core/ZavoniConst.h"
#include "platform/Platform.h"

StandardTopMc::StandardTopMc(Application *app, StandardRoom *room, QObject *parent)
    : StandardScreen(app, room, parent, QStringLiteral("standard_top_mc")) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    information_mc = new Clip(this, QStringLiteral("information_mc"));
    information_mc->setShown(false);
    btn_standard_list_mc = addBtn("BtnStandardListMc", [this] { onStandardList(); });
    btn_standard_category_mc = addBtn("BtnStandardCategoryMc", [this] { onStandardCategory(); });
    btn_standard_comment_mc = addBtn("BtnStandardCommentMc", [this] { onStandardComment(); });
}

bool StandardTopMc::touchInput() const {
    return app->platform().touchInput;
}

void StandardTopMc::display() {
    StandardScreen::display();
    information_mc->setShown(true);
    app->displayInfo();
    app->displayAd();
}

void StandardTopMc::unDisplay() {
    information_mc->setShown(false);
    StandardScreen::unDisplay();
}

void StandardTopMc::onStandardList() {
    unDisplay();
    StandardListMc *list = room->standard_list_mc;
    list->standardCategoryTypeId = 0;
    list->listCode = ZavoniConst::STANDARD_LIST_CODE_NEW;
    list->title = QStringLiteral("新着一覧");
    list->display();
}

void StandardTopMc::onStandardCategory() {
    unDisplay();
    room->standard_category_mc->display();
}

void StandardTopMc::onStandardComment() {
    unDisplay();
    room->standard_comment_mc->display(0);
}
