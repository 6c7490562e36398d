#include "CoinGetMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"

CoinGetMc::CoinGetMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("coin_get_mc")) {
    app->makeBtn(this, QStringLiteral("btn_reward_coin_mc"), QStringLiteral("BtnRewardCoinMc"))->onPress([this] {
        onRewardCoin();
    });
    app->makeBtn(this, QStringLiteral("btn_game_for_coin_mc"), QStringLiteral("BtnGameForCoinMc"))->onPress([this] {
        onGameForCoin();
    });
    app->makeBtn(this, QStringLiteral("btn_close_mini_mc"), QStringLiteral("BtnCloseMiniMc"))->onPress([this] {
        closeMini();
    });
}

void CoinGetMc::display() {
    Screen::display();
    gotoState(2);
}

void CoinGetMc::unDisplay() {
    Screen::unDisplay();
    gotoState(1);
}

void CoinGetMc::onRewardCoin() {
    unDisplay();
    app->onRewardCoin();
}

void CoinGetMc::onGameForCoin() {
    unDisplay();
    app->openBrowser(QUrl(QString::fromUtf8(ZavoniConst::URL_GAME_FOR_COIN)));
}
