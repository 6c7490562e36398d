#include "UserInfoMc.h"
#include "BtnBlockOpenMc.h"
#include "MgrBtnMc.h"
#include "MgrConnectMc.h"
#include "UserFields.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

UserInfoMc::UserInfoMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("user_info_mc")) {
    setDisplayStates(2, 1);
    class_mc = new Clip(this, QStringLiteral("class_mc"));
    class_mc->gotoState(6);
    btn_block_open_mc = new BtnBlockOpenMc(app, this, QStringLiteral("btn_block_open_mc"));
    btn_block_open_mc->onPress([this] { blockOpen(); });
    btn_user_change_mc = addBtn("BtnUserChangeMc", [app] { app->mgr_btn_mc->userChange(); });
    btn_user_reload_mc = addBtn("BtnUserReloadMc", [this] { reload(); });
    btn_coin_mc = addBtn("BtnCoinMc", [this] { onCoin(); });
}

void UserInfoMc::display() {
    Screen::display();
    displayUserInfo();
    app->setAcountLabel(QString::fromUtf8(ZavoniConst::CLOSE_LABEL));
    app->displayAd();
    app->unDisplayInfo();
}

void UserInfoMc::unDisplay() {
    Screen::unDisplay();
    app->setAcountLabel(app->userData.value(QStringLiteral("name")));
}

void UserInfoMc::displayUserInfo() {
    const Record &user = app->userData;
    if (!displayFlg || !user.contains(QStringLiteral("name")))
        return;
    for (const UserField &f : USER_FIELDS)
        for (const char *field : f.panel)
            if (field)
                setText(QString::fromLatin1(field), user.value(QString::fromLatin1(f.key)));
    const int cls = ZavoniUtil::toInt(user.value(QStringLiteral("classNum")));
    // A class outside 1..6 would have no picture; the lowest class is the safe reading.
    class_mc->gotoState(cls >= 1 && cls <= 6 ? cls : 6);
    btn_block_open_mc->changeStatus(user.value(QStringLiteral("blockFlg")));
}

void UserInfoMc::blockOpen() {
    app->mgr_connect_mc->blockOpen();
    app->commentListData.clear();
    app->userData.insert(QStringLiteral("blockFlg"), QString::fromLatin1(ZavoniConst::FLG_OFF));
}

void UserInfoMc::tellBlockOpen() {
    btn_block_open_mc->disabled();
    app->unDisplayWindowA();
    app->displayWindowTop();
    app->formatConnectData();
    app->settleWindows();
}

void UserInfoMc::reload() {
    app->formatConnectData();
    app->mgr_connect_mc->reAutoLogin();
}

void UserInfoMc::tellReload() {
    displayUserInfo();
}

void UserInfoMc::onCoin() {
    app->onCoin();
}
