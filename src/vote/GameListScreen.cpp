#include "GameListScreen.h"
#include "GameUnitMc.h"
#include "core/Btn.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

PageGameListMc::PageGameListMc(QObject *parent, const QString &memberName) : Clip(parent, memberName) {
    setText(QStringLiteral("pageTxt"), QString());
    setText(QStringLiteral("pagemaxTxt"), QString());
}

void PageGameListMc::set(int page, int pagemax) {
    setText(QStringLiteral("pageTxt"), QString::number(page));
    setText(QStringLiteral("pagemaxTxt"), QString::number(pagemax));
}

GameListScreen::GameListScreen(Application *app, VoteRoom *room, QObject *parent, const QString &memberName)
    : VoteScreen(app, room, parent, memberName) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    for (int i = 1; i <= ROWS; ++i)
        units_.append(new GameUnitMc(
            this, QStringLiteral("unit%1").arg(i), [app] { return app->userData.value(QStringLiteral("classNum")); },
            [app](const QString &id) { app->gameUnit(id); }, [app](const QString &why) { app->showNotice(why); },
            app->platform().frames));
    page_mc = new PageGameListMc(this, QStringLiteral("page_mc"));
    btn_game_list_back_mc = addBtn("BtnGameListBackMc", [this] { paging->back(); });
    btn_game_list_next_mc = addBtn("BtnGameListNextMc", [this] { paging->next(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    paging = new Paging(this, btn_game_list_back_mc, btn_game_list_next_mc, [this] { display(); });
}

bool GameListScreen::touchInput() const {
    return app->platform().touchInput;
}

void GameListScreen::display() {
    app->unDisplayInfo();
    VoteScreen::display();
    app->exeCacheClear();
    const int page = paging->page();
    if (mustFetch((page - 1) * ROWS + 1)) {
        app->cacheTime = ZavoniUtil::getMinite(*app->platform().clock);
        fetch(page);
    } else {
        tell(page);
    }
    app->displayAd();
}

void GameListScreen::tell(int p) {
    paging->setPage(p);
    const Rows &rows = cache();
    const int first = (p - 1) * ROWS;
    if (!rows.has(first + 1)) {
        emit changed();
        return;
    }
    for (int i = 1; i <= ROWS; ++i) {
        const auto it = rows.rows.constFind(first + i);
        unit(i)->tell(it == rows.rows.constEnd() ? nullptr : &*it);
    }
    paging->setPagemax(pagesOf(first + 1));
    page_mc->set(p, paging->pagemax());
    paging->showEnds();
    emit changed();
}

void GameListScreen::miniBack() {
    unDisplay();
    app->displayVoteShogiPage();
}

QVariantMap GameListScreen::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("page"), paging->page());
    f.insert(QStringLiteral("pagemax"), paging->pagemax());
    return f;
}
