#include "TopPageMc.h"
#include "HelpMc.h"
#include "LoginFormMc.h"
#include "TopInformationMc.h"
#include "VoteShogiPageMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniUtil.h"
#include "kifu/KifuTopMc.h"
#include "standard/StandardTopMc.h"

TopPageMc::TopPageMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("top_page_mc")) {
    setDisplayStates(2, 1);
    displayFlg = true;
    top_information_mc = new TopInformationMc(this);
    btn_vote_shogi_mc = addBtn("BtnVoteShogiMc", [this] { onVoteShogi(); });
    btn_joseki_mc = addBtn("BtnJosekiMc", [this] { onJoseki(); });
    btn_top_kifu_mc = addBtn("BtnTopKifuMc", [this] { onTopKifu(); });
    btn_help_mc = addBtn("BtnHelpMc", [this] { onHelp(); });
}

bool TopPageMc::loggedInOrAsk() {
    if (app->loginFlg())
        return true;
    if (ZavoniUtil::hasSessionKey(ZavoniUtil::getSessionKeyFromSo(*app->platform().stores)))
        app->login_form_mc->displayRelogin();
    else
        app->login_form_mc->displayFirst();
    return false;
}

void TopPageMc::onVoteShogi() {
    if (!loggedInOrAsk())
        return;
    unDisplay();
    app->vote_shogi_page_mc->display();
}

void TopPageMc::onJoseki() {
    if (!loggedInOrAsk())
        return;
    unDisplay();
    app->standard_top_mc->display();
}

void TopPageMc::onTopKifu() {
    if (!loggedInOrAsk())
        return;
    unDisplay();
    // The information strip is the top page's (and the standard top's), not the records'.
    app->unDisplayInfo();
    app->kifu_top_mc->display();
}

void TopPageMc::onHelp() {
    app->unDisplayWindowA();
    unDisplay();
    app->help_mc->displayFrom(this);
}
