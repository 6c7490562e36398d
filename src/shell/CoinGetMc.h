#pragma once
#include "ShellScreen.h"

// The coin panel: the two ways to earn coins. States 1 hidden, 2 shown.
class CoinGetMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    CoinGetMc(Zavoni *app, QObject *parent);
    void closeMini() { unDisplay(); }
    void onRewardCoin();
    void onGameForCoin();
};
