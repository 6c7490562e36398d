#include "CoinGetMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"

CoinGetMc::CoinGetMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("coin_get_mc")) {
    setDisplayStates(2, 1);
    addBtn("BtnRewardCoinMc", [this] { onRewardCoin(); });
    addBtn("BtnGameForCoinMc", [this] { onGameForCoin(); });
    bindKey(Qt::Key_Escape, addBtn("BtnCloseMiniMc", [this] { closeMini(); }));
}

void CoinGetMc::onRewardCoin() {
    unDisplay();
    app->onRewardCoin();
}

void CoinGetMc::onGameForCoin() {
    unDisplay();
    app->openBrowser(QUrl(QString::fromUtf8(ZavoniConst::URL_GAME_FOR_COIN)));
}
