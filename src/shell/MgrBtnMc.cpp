#include "MgrBtnMc.h"
#include "HelpMc.h"
#include "LoginFormMc.h"
#include "MgrConnectMc.h"
#include "TutorialMc.h"
#include "UserInfoMc.h"
#include "Zavoni.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "vote/GameDetailMc.h"

MgrBtnMc::MgrBtnMc(Zavoni *app) : QObject(app), app(app) {
    setObjectName(QStringLiteral("mgr_btn_mc"));
}

void MgrBtnMc::top() {
    app->unDisplayWindowA();
    app->displayTop();
}

void MgrBtnMc::acount() {
    if (app->login_form_mc->displayFlg) {
        app->login_form_mc->unDisplay();
        app->settleWindows();
        return;
    }
    if (app->user_info_mc->displayFlg) {
        app->user_info_mc->unDisplay();
        app->settleWindows();
        return;
    }
    app->unDisplayInfo();
    // Nobody is logged in while the name is the short placeholder; lengths count characters.
    if (app->userData.value(QStringLiteral("name")).toUcs4().size() < 3) {
        if (ZavoniUtil::hasSessionKey(ZavoniUtil::getSessionKeyFromSo(*app->platform().stores)))
            app->login_form_mc->displayRelogin();
        else
            app->login_form_mc->displayFirst();
    } else if (app->isGuest()) {
        app->login_form_mc->displayChange();
    } else {
        app->help_mc->unDisplay();
        app->user_info_mc->display();
    }
}

void MgrBtnMc::gameUnit(const QString &gameTypeId) {
    app->unDisplayWindowA();
    app->game_detail_mc->display(gameTypeId);
}

void MgrBtnMc::tutorialFocus() {
    TutorialMc *tutorial = app->tutorial_mc;
    ++tutorial->step;
    if (tutorial->step >= TutorialMc::STEP_TUTORIAL)
        endTutorial();
    else
        tutorial->next();
}

void MgrBtnMc::endTutorial() {
    ZavoniUtil::setTutorialFlgFromSo(*app->platform().stores, QString::fromLatin1(ZavoniConst::FLG_ON));
    app->tutorial_mc->unDisplay();
    app->first();
}

MgrBtnMc::Check MgrBtnMc::checkAcount(const QString &name, const QString &password) {
    // Lengths count characters (code points), not UTF-16 units.
    const auto chars = [](const QString &s) { return s.toUcs4().size(); };
    const auto outside = [&](const QString &s) { return chars(s) < 3 || chars(s) > 20; };
    if (outside(name) || outside(password) || name.contains(u'%') || password.contains(u'&'))
        return Check::Error1;
    if (name.contains(QString::fromUtf8(ZavoniConst::GUEST_NAME)) || name == QString::fromUtf8(ZavoniConst::ADMIN_NAME))
        return Check::Error2;
    return Check::Pass;
}

void MgrBtnMc::guestLogin() {
    app->mgr_connect_mc->guestLogin();
}

void MgrBtnMc::newLogin() {
    LoginFormMc *form = app->login_form_mc;
    form->saveAcountTmp();
    switch (checkAcount(form->username, form->password)) {
    case Check::Error1:
        form->displayLoginError1();
        return;
    case Check::Error2:
        form->displayLoginError2();
        return;
    case Check::Pass:
        app->mgr_connect_mc->newLogin(form->username, form->password);
    }
}

void MgrBtnMc::yesLogin() {
    LoginFormMc *form = app->login_form_mc;
    form->saveAcountTmp();
    app->mgr_connect_mc->yesLogin(form->username, form->password);
}

void MgrBtnMc::noLogin() {
    app->login_form_mc->saveAcountTmp();
    app->login_form_mc->displayFirst();
}

void MgrBtnMc::changeAcount() {
    LoginFormMc *form = app->login_form_mc;
    form->saveAcountTmp();
    switch (checkAcount(form->username, form->password)) {
    case Check::Error1:
        form->displayChangeError1();
        return;
    case Check::Error2:
        form->displayChangeError2();
        return;
    case Check::Pass:
        app->mgr_connect_mc->changeAcount(form->username, form->password);
    }
}

void MgrBtnMc::logout() {
    // Sent with the key before the device forgets it.
    app->mgr_connect_mc->logoutSession();
    app->logout();
    app->login_form_mc->displayFirst();
}

void MgrBtnMc::userChange() {
    app->user_info_mc->unDisplay();
    // The form is a card: a screen stays below it.
    app->settleWindows();
    app->login_form_mc->displayChange();
}
