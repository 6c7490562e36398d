#include "VoteShogiPageMc.h"
#include "HelpMc.h"
#include "RankingListMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "vote/GameListMc.h"
#include "vote/OldGameListMc.h"
#include "vote/UnderGameListMc.h"

VoteShogiPageMc::VoteShogiPageMc(Zavoni *app, QObject *parent)
    : ShellScreen(app, parent, QStringLiteral("vote_shogi_page_mc")) {
    setDisplayStates(2, 1);
    btn_game_search_mc = addBtn("BtnGameSearchMc", [this] { onGameSearch(); });
    btn_under_game_mc = addBtn("BtnUnderGameMc", [this] { onUnderGame(); });
    btn_old_game_mc = addBtn("BtnOldGameMc", [this] { onOldGame(); });
    btn_ranking_mc = addBtn("BtnRankingMc", [this] { onRanking(); });
    btn_help_mc = addBtn("BtnHelpMc", [this] { onHelp(); });
}

void VoteShogiPageMc::display() {
    Screen::display();
    // The information strip belongs to the top page alone.
    app->displayAd();
    app->unDisplayInfo();
}

void VoteShogiPageMc::onGameSearch() {
    app->watchGameListCode = ZavoniConst::WATCH_GAME_LIST_CODE_NORMAL;
    app->game_list_mc->display();
    unDisplay();
}

void VoteShogiPageMc::onUnderGame() {
    app->watchGameListCode = ZavoniConst::WATCH_GAME_LIST_CODE_UNDER;
    unDisplay();
    app->under_game_list_mc->display();
}

void VoteShogiPageMc::onOldGame() {
    app->watchGameListCode = ZavoniConst::WATCH_GAME_LIST_CODE_OLD;
    app->unDisplayWindowA();
    unDisplay();
    app->old_game_list_mc->display();
}

void VoteShogiPageMc::onRanking() {
    app->unDisplayWindowA();
    unDisplay();
    app->ranking_list_mc->display(RankingListMc::RANK_CODE_RATE);
}

void VoteShogiPageMc::onHelp() {
    app->unDisplayWindowA();
    unDisplay();
    app->help_mc->displayFrom(this);
}
