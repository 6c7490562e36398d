#include "CoinGetMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"

CoinGetMc::CoinGetMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("coin_get_mc")) {
    setDisplayStates(2, 1);
    btn_reward_coin_mc = addBtn("BtnRewardCoinMc", [this] { onRewardCoin(); });
    btn_game_for_coin_mc = addBtn("BtnGameForCoinMc", [this] { onGameForCoin(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
}

void CoinGetMc::onRewardCoin() {
    unDisplay();
    app->onRewardCoin();
}

void CoinGetMc::onGameForCoin() {
    unDisplay();
    app->openBrowser(QUrl(QString::fromUtf8(ZavoniConst::URL_GAME_FOR_COIN)));
}
