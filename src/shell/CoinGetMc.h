#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"

// The coin panel: the two ways to earn coins. States 1 hidden, 2 shown.
class CoinGetMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(Btn *btn_reward_coin_mc MEMBER btn_reward_coin_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_for_coin_mc MEMBER btn_game_for_coin_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
public:
    CoinGetMc(Zavoni *app, QObject *parent);
    void closeMini() { unDisplay(); }
    void onRewardCoin();
    void onGameForCoin();

private:
    // The controls the view draws; made once in the constructor.
    Btn *btn_reward_coin_mc;
    Btn *btn_game_for_coin_mc;
    Btn *btn_close_mini_mc;
};
