#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

// The login overlay with its ten states.
class LoginFormMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(bool guestChange READ guestChange NOTIFY changed)
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString passwordTxt READ passwordTxt NOTIFY changed FINAL)
    Q_PROPERTY(Btn *btn_guest_login_mc MEMBER btn_guest_login_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_new_login_mc MEMBER btn_new_login_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_yes_login_mc MEMBER btn_yes_login_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_login_mc MEMBER btn_no_login_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_change_acount_mc MEMBER btn_change_acount_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_logout_mc MEMBER btn_logout_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_re_auto_login_mc MEMBER btn_re_auto_login_mc CONSTANT FINAL)
public:
    enum State {
        HIDDEN = 1,
        FIRST = 2,
        LOGIN_ERROR2 = 3,
        LOGIN_ERROR1 = 4,
        YES_NO = 5,
        CHANGE = 6,
        CHANGE_ERROR2 = 7,
        CHANGE_ERROR1 = 8,
        AUTO_LOGIN = 9,
        RELOGIN = 10,
    };
    Q_ENUM(State)
    LoginFormMc(Zavoni *app, QObject *parent);

    // The form's temporary copy of what was last typed; memory only.
    QString username;
    QString password;

    void display() override { displayFirst(); }
    void unDisplay() override;
    void displayFirst();
    void displayLoginError1();
    void displayLoginError2();
    void displayYesNo();
    void displayChange();
    void displayChangeError1();
    void displayChangeError2();
    void displayAutoLogin();
    void displayRelogin();
    void saveAcountTmp();
    void displayAcount();
    void displayAcountFromTmp();
    void onReAutoLogin();
    // Once an account answer has taken the password, the form lets go of it.
    void forgetPassword();

    QString nameTxt() const { return text(QStringLiteral("nameTxt")); }
    QString passwordTxt() const { return text(QStringLiteral("passwordTxt")); }
    // Only the two fields take typing.
    void typed(const QString &field, const QString &text) override;
    QVariantMap fields() const override;
    // The change states shown to a guest, who names the account here for the first time (a
    // registered user renames it).
    bool guestChange() const { return guestChange_; }

    // Where the logout control stands in the change states (stage units, from the form's
    // left): at the left edge for everyone, so the two controls never swap between routes.
    static constexpr qreal LOGOUT_X_GUEST = 45;
    static constexpr qreal LOGOUT_X_REGISTERED = LOGOUT_X_GUEST;

    Btn *btn_guest_login_mc;
    Btn *btn_new_login_mc;
    Btn *btn_yes_login_mc;
    Btn *btn_no_login_mc;
    Btn *btn_change_acount_mc;
    Btn *btn_logout_mc;
    Btn *btn_re_auto_login_mc;

private:
    bool guestChange_ = false;
    void show(State s);
    void fill(const QString &name, const QString &pass);
    // Each state shows only its own controls, so a hidden one cannot be pressed.
    void showControls(State s);
};
