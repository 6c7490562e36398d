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
            [app](const QString &id) { app->gameUnit(id); }, app->platform().frames));
    page_mc = new PageGameListMc(this, QStringLiteral("page_mc"));
    back_ = addBtn("BtnGameListBackMc", [this] { back(); });
    next_ = addBtn("BtnGameListNextMc", [this] { next(); });
    addBtn("BtnBackMiniMc", [this] { miniBack(); });
}

bool GameListScreen::touchInput() const {
    return app->platform().touchInput;
}

void GameListScreen::display() {
    app->unDisplayInfo();
    VoteScreen::display();
    app->exeCacheClear();
    if (mustFetch((page - 1) * ROWS + 1)) {
        app->cacheTime = ZavoniUtil::getMinite(*app->platform().clock);
        fetch(page);
    } else {
        tell(page);
    }
    app->displayAd();
}

void GameListScreen::tell(int p) {
    page = p;
    const Rows &rows = cache();
    const int first = (page - 1) * ROWS;
    if (!rows.has(first + 1)) {
        emit changed();
        return;
    }
    for (int i = 1; i <= ROWS; ++i) {
        const auto it = rows.rows.constFind(first + i);
        unit(i)->tell(it == rows.rows.constEnd() ? nullptr : &*it);
    }
    pagemax = pagesOf(first + 1);
    paging();
    emit changed();
}

void GameListScreen::paging() {
    page_mc->set(page, pagemax);
    Btn::pageEnds(back_, next_, page, pagemax);
}

void GameListScreen::next() {
    if (page < pagemax) {
        ++page;
        display();
    }
}

void GameListScreen::back() {
    if (page > 1) {
        --page;
        display();
    }
}

void GameListScreen::miniBack() {
    unDisplay();
    app->displayVoteShogiPage();
}

QVariantMap GameListScreen::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("page"), page);
    f.insert(QStringLiteral("pagemax"), pagemax);
    return f;
}
