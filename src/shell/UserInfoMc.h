#pragma once
#include "BtnBlockOpenMc.h"
#include "ShellScreen.h"

// The logged-in user's own figures, with reload, block release, coins and change of user.
// States 1 hidden, 2 shown.
class UserInfoMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString winCntTxt READ winCntTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString loseCntTxt READ loseCntTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString ratePointTxt READ ratePointTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString mvpCntTxt READ mvpCntTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString voteCntTxt READ voteCntTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString goodCntTxt READ goodCntTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString rateRankTxt READ rateRankTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString winRankTxt READ winRankTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString allTxt1 READ allTxt1 NOTIFY changed FINAL)
    Q_PROPERTY(QString allTxt2 READ allTxt2 NOTIFY changed FINAL)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString standardCountTxt READ standardCountTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString standardClearCountTxt READ standardClearCountTxt NOTIFY changed FINAL)
    // The class badge: its state is the class, 1 (S) to 6 (E).
    Q_PROPERTY(Clip *class_mc MEMBER class_mc CONSTANT FINAL)
    Q_PROPERTY(BtnBlockOpenMc *btn_block_open_mc MEMBER btn_block_open_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_user_reload_mc MEMBER btn_user_reload_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_user_change_mc MEMBER btn_user_change_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_coin_mc MEMBER btn_coin_mc CONSTANT FINAL)
public:
    UserInfoMc(Zavoni *app, QObject *parent);
    void display() override;
    void unDisplay() override;
    void displayUserInfo();

    void blockOpen();
    void reload();
    void onCoin();
    // Answers of the reload and of the block release.
    void tellReload();
    void tellBlockOpen();

    Clip *classMc() const { return class_mc; }
    BtnBlockOpenMc *blockOpenBtn() const { return btn_block_open_mc; }

    // The figures as the panel shows them.
    QString nameTxt() const { return text(QStringLiteral("nameTxt")); }
    QString winCntTxt() const { return text(QStringLiteral("winCntTxt")); }
    QString loseCntTxt() const { return text(QStringLiteral("loseCntTxt")); }
    QString ratePointTxt() const { return text(QStringLiteral("ratePointTxt")); }
    QString mvpCntTxt() const { return text(QStringLiteral("mvpCntTxt")); }
    QString voteCntTxt() const { return text(QStringLiteral("voteCntTxt")); }
    QString goodCntTxt() const { return text(QStringLiteral("goodCntTxt")); }
    QString rateRankTxt() const { return text(QStringLiteral("rateRankTxt")); }
    QString winRankTxt() const { return text(QStringLiteral("winRankTxt")); }
    QString allTxt1() const { return text(QStringLiteral("allTxt1")); }
    QString allTxt2() const { return text(QStringLiteral("allTxt2")); }
    QString coinTxt() const { return text(QStringLiteral("coinTxt")); }
    QString standardCountTxt() const { return text(QStringLiteral("standardCountTxt")); }
    QString standardClearCountTxt() const { return text(QStringLiteral("standardClearCountTxt")); }

private:
    Clip *class_mc;
    BtnBlockOpenMc *btn_block_open_mc;
    Btn *btn_user_change_mc;
    Btn *btn_user_reload_mc;
    Btn *btn_coin_mc;
};
