#pragma once
#include "ShellScreen.h"

class BtnBlockOpenMc;

// The logged-in user's own figures, with reload, block release, coins and change of user.
// States 1 hidden, 2 shown.
class UserInfoMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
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

    Clip *class_mc;
    BtnBlockOpenMc *btn_block_open_mc;
};
