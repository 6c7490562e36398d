#include "LoginFormMc.h"
#include "MgrBtnMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "net/MgrConnectMc.h"

LoginFormMc::LoginFormMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("login_form_mc")) {
    setText(QStringLiteral("nameTxt"), QString());
    setText(QStringLiteral("passwordTxt"), QString());
    auto bind = [&](const char *member, const char *cls, std::function<void()> op) {
        app->makeBtn(this, QString::fromLatin1(member), QString::fromLatin1(cls))->onPress(std::move(op));
    };
    MgrBtnMc *mgr = app->mgr_btn_mc;
    bind("btn_guest_login_mc", "BtnGuestLoginMc", [mgr] { mgr->guestLogin(); });
    bind("btn_new_login_mc", "BtnNewLoginMc", [mgr] { mgr->newLogin(); });
    bind("btn_yes_login_mc", "BtnYesLoginMc", [mgr] { mgr->yesLogin(); });
    bind("btn_no_login_mc", "BtnNoLoginMc", [mgr] { mgr->noLogin(); });
    bind("btn_change_acount_mc", "BtnChangeAcountMc", [mgr] { mgr->changeAcount(); });
    bind("btn_logout_mc", "BtnLogoutMc", [mgr] { mgr->logout(); });
    bind("btn_re_auto_login_mc", "BtnReAutoLoginMc", [this] { onReAutoLogin(); });
}

void LoginFormMc::show(State s) {
    gotoState(s);
    Screen::display();
}

void LoginFormMc::fill(const QString &name, const QString &pass) {
    setText(QStringLiteral("nameTxt"), name);
    setText(QStringLiteral("passwordTxt"), pass);
}

void LoginFormMc::unDisplay() {
    Screen::unDisplay();
    gotoState(HIDDEN);
}

void LoginFormMc::displayFirst() {
    show(FIRST);
    app->unDisplayInfo();
}

void LoginFormMc::displayLoginError1() {
    show(LOGIN_ERROR1);
    app->unDisplayInfo();
    displayAcountFromTmp();
}

void LoginFormMc::displayLoginError2() {
    show(LOGIN_ERROR2);
    app->unDisplayInfo();
    displayAcountFromTmp();
}

void LoginFormMc::displayYesNo() {
    show(YES_NO);
    app->unDisplayInfo();
    displayAcountFromTmp();
}

void LoginFormMc::displayChange() {
    show(CHANGE);
    app->unDisplayInfo();
    displayAcount();
}

void LoginFormMc::displayChangeError1() {
    show(CHANGE_ERROR1);
    app->unDisplayInfo();
    displayAcountFromTmp();
}

void LoginFormMc::displayChangeError2() {
    show(CHANGE_ERROR2);
    app->unDisplayInfo();
    displayAcountFromTmp();
}

void LoginFormMc::displayAutoLogin() {
    show(AUTO_LOGIN);
}

void LoginFormMc::displayRelogin() {
    show(RELOGIN);
    app->unDisplayInfo();
}

void LoginFormMc::saveAcountTmp() {
    username = nameTxt();
    password = passwordTxt();
}

void LoginFormMc::displayAcount() {
    fill(app->userData.value(QStringLiteral("name")), app->userData.value(QStringLiteral("password")));
}

void LoginFormMc::displayAcountFromTmp() {
    fill(username, password);
}

void LoginFormMc::onReAutoLogin() {
    app->unDisplayWindowA();
    app->displayTop();
    show(AUTO_LOGIN);
    app->mgr_connect_mc->autoLogin();
}

QVariantMap LoginFormMc::fields() const {
    // The password's temporary copy is not shown in dumps.
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("username"), username);
    return f;
}
