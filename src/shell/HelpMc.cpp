#include "HelpMc.h"
#include "TopPageMc.h"
#include "TutorialMc.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

#include <utility>

HelpMc::HelpMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("help_mc")) {
    // Shown at the contents page, through show().
    setDisplayStates(0, 1);
    btn_help_acount_mc = addBtn("BtnHelpAcountMc", [this] { acount(); });
    btn_help_zavoni_mc = addBtn("BtnHelpZavoniMc", [this] { zavoni(); });
    btn_help_shogi_rule_mc = addBtn("BtnHelpShogiRuleMc", [this] { shogiRule(); });
    btn_help_rule_mc = addBtn("BtnHelpRuleMc", [this] { rule(); });
    btn_help_method_mc = addBtn("BtnHelpMethodMc", [this] { method(); });
    btn_help_standard_mc = addBtn("BtnHelpStandardMc", [this] { onHelpStandard(); });
    btn_help_kifu_mc = addBtn("BtnHelpKifuMc", [this] { onHelpKifu(); });
    btn_help_next_mc = addBtn("BtnHelpNextMc", [this] { next(); });
    btn_help_back_mc = addBtn("BtnHelpBackMc", [this] { back(); });
    btn_replay_tutorial_mc = addBtn("BtnReplayTutorialMc", [this] { replayTutorial(); });
    btn_coin_mc = addBtn("BtnCoinMc", [this] { onCoin(); });
    btn_coin_history_mc = addBtn("BtnCoinHistoryMc", [this] { onCoinHistory(); });
    btn_web_mc = addBtn("BtnWebMc", [this] { onWeb(); });
    btn_bbs_mc = addBtn("BtnBbsMc", [this] { onBbs(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    show(HELP_FRAME_CONTENTS);
    gotoState(1);
}

void HelpMc::display() {
    Screen::display();
    opener = nullptr;
    show(HELP_FRAME_CONTENTS);
    app->displayAd();
    app->unDisplayInfo();
}

void HelpMc::unDisplay() {
    Screen::unDisplay();
    frame = HELP_FRAME_CONTENTS;
    opener = nullptr;
}

void HelpMc::displayFrom(Screen *page) {
    display();
    opener = page;
}

void HelpMc::closeMini() {
    Screen *back = std::exchange(opener, nullptr);
    unDisplay();
    // The top page comes back with its strips, as the top control shows it.
    if (back == app->top_page_mc)
        app->displayTop();
    else if (back)
        back->display();
    app->settleWindows();
}

void HelpMc::show(int f) {
    frame = f;
    gotoState(f);
    // A control drawn on one page only cannot be touched on the others.
    const QList<QPair<Btn *, int>> pageOf = {
        {btn_help_acount_mc, HELP_FRAME_CONTENTS},
        {btn_help_zavoni_mc, HELP_FRAME_CONTENTS},
        {btn_help_shogi_rule_mc, HELP_FRAME_CONTENTS},
        {btn_help_rule_mc, HELP_FRAME_CONTENTS},
        {btn_help_method_mc, HELP_FRAME_CONTENTS},
        {btn_help_standard_mc, HELP_FRAME_CONTENTS},
        {btn_help_kifu_mc, HELP_FRAME_CONTENTS},
        {btn_replay_tutorial_mc, HELP_FRAME_ZAVONI},
        {btn_web_mc, HELP_FRAME_LINK},
        {btn_bbs_mc, HELP_FRAME_LINK},
        {btn_coin_history_mc, HELP_FRAME_LINK},
        {btn_coin_mc, HELP_FRAME_LINK},
    };
    for (const auto &[btn, page] : pageOf)
        btn->setShown(page == f);
    btn_back_mini_mc->setShown(f != HELP_FRAME_CONTENTS);
    emit changed();
}

void HelpMc::next() {
    if (frame <= HELP_COUNT)
        ++frame;
    show(frame);
}

void HelpMc::back() {
    if (frame > HELP_FRAME_CONTENTS)
        --frame;
    show(frame);
}

void HelpMc::replayTutorial() {
    // The stored flag stays: a replay left half-way (by quitting) does not bring the tutorial
    // back at every start.
    app->unDisplayWindowA();
    app->unDisplayAd();
    app->tutorial_mc->step = 1;
    app->tutorial_mc->display();
}

void HelpMc::onCoin() {
    app->onCoin();
}

void HelpMc::onCoinHistory() {
    // The id comes from the server: kept to one path segment of our own address.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(app->userData.value(QStringLiteral("userId"))));
    app->openBrowser(QUrl(app->platform().address + QLatin1String(ZavoniConst::URL_COIN_HISTORY) + id));
}

void HelpMc::onWeb() {
    app->openBrowser(QUrl(app->platform().address + QLatin1String(ZavoniConst::URL_WEB)));
}

void HelpMc::onBbs() {
    app->openBrowser(QUrl(QString::fromUtf8(ZavoniConst::URL_BBS)));
}

QVariantMap HelpMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("frame"), frame);
    return f;
}
