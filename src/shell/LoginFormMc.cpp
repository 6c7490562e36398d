#include "LoginFormMc.h"
#include "ConfirmMc.h"
#include "MgrBtnMc.h"
#include "MgrConnectMc.h"
#include "Zavoni.h"
#include "core/Btn.h"

LoginFormMc::LoginFormMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("login_form_mc")) {
    setText(QStringLiteral("nameTxt"), QString());
    setText(QStringLiteral("passwordTxt"), QString());
    MgrBtnMc *mgr = app->mgr_btn_mc;
    btn_guest_login_mc = addBtn("BtnGuestLoginMc", [mgr] { mgr->guestLogin(); });
    btn_new_login_mc = addBtn("BtnNewLoginMc", [mgr] { mgr->newLogin(); });
    btn_yes_login_mc = addBtn("BtnYesLoginMc", [mgr] { mgr->yesLogin(); });
    // Enter in the name or the password sends the form, as its login control does.
    bindKey(Qt::Key_Return, btn_yes_login_mc);
    btn_no_login_mc = addBtn("BtnNoLoginMc", [mgr] { mgr->noLogin(); });
    btn_change_acount_mc = addBtn("BtnChangeAcountMc", [mgr] { mgr->changeAcount(); });
    // A guest who logs out can never reach that account again: asked first.
    btn_logout_mc = addBtn("BtnLogoutMc", [mgr, app] {
        if (app->isGuest())
            app->confirm_mc->ask(ConfirmMc::GuestLogout, [mgr] { mgr->logout(); });
        else
            mgr->logout();
    });
    btn_re_auto_login_mc = addBtn("BtnReAutoLoginMc", [this] { onReAutoLogin(); });
    showControls(HIDDEN);
}

void LoginFormMc::showControls(State s) {
    const bool login = s == FIRST || s == LOGIN_ERROR1 || s == LOGIN_ERROR2;
    const bool change = s == CHANGE || s == CHANGE_ERROR1 || s == CHANGE_ERROR2;
    btn_guest_login_mc->setShown(login);
    btn_new_login_mc->setShown(login);
    btn_yes_login_mc->setShown(s == YES_NO);
    btn_no_login_mc->setShown(s == YES_NO);
    btn_change_acount_mc->setShown(change);
    btn_logout_mc->setShown(change);
    btn_re_auto_login_mc->setShown(s == RELOGIN);
    guestChange_ = change && app->isGuest();
    if (change)
        btn_logout_mc->setX(guestChange_ ? LOGOUT_X_GUEST : LOGOUT_X_REGISTERED);
}

void LoginFormMc::show(State s) {
    showControls(s);
    gotoState(s);
    Screen::display();
}

void LoginFormMc::fill(const QString &name, const QString &pass) {
    setText(QStringLiteral("nameTxt"), name);
    setText(QStringLiteral("passwordTxt"), pass);
}

void LoginFormMc::unDisplay() {
    Screen::unDisplay();
    showControls(HIDDEN);
    gotoState(HIDDEN);
}

void LoginFormMc::typed(const QString &field, const QString &text) {
    if (field == u"nameTxt" || field == u"passwordTxt")
        setText(field, text);
}

void LoginFormMc::displayFirst() {
    // When the keychain did not answer, a key may still be stored there: the first form's new
    // guest would replace it and lose that account, so the user logs in by name instead.
    show(app->platform().stores->secretsUnknown() ? RELOGIN : FIRST);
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

void LoginFormMc::forgetPassword() {
    password.clear();
    setText(QStringLiteral("passwordTxt"), QString());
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
