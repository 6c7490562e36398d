#include "RankingListMc.h"
#include "MgrConnectMc.h"
#include "ShellData.h"
#include "VoteShogiPageMc.h"
#include "Zavoni.h"
#include "core/AnswerNumbers.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

RankingUnitMc::RankingUnitMc(QObject *parent, const QString &memberName, const QString &className)
    : Clip(parent, memberName), className_(className) {
    for (const char *f : {"rankTxt", "nameTxt", "pointTxt"})
        setText(QString::fromLatin1(f), QString());
    gotoState(3);
}

void RankingUnitMc::tell(const Record *row) {
    gotoState(1);
    if (!row || !row->contains(QStringLiteral("rank"))) {
        gotoState(3);
        return;
    }
    setText(QStringLiteral("rankTxt"), row->value(QStringLiteral("rank")));
    setText(QStringLiteral("nameTxt"), row->value(QStringLiteral("name")));
    setText(QStringLiteral("pointTxt"), row->value(QStringLiteral("point")));
    if (row->value(QStringLiteral("mineFlg")) == QLatin1String(ZavoniConst::FLG_ON))
        gotoState(2);
}

RankingListMc::RankingListMc(Zavoni *app, QObject *parent)
    : ShellScreen(app, parent, QStringLiteral("ranking_list_mc")) {
    setDisplayStates(0, 1);
    for (int i = 1; i <= ROWS; ++i) {
        rateUnits_.append(
            new RankingUnitMc(this, QStringLiteral("rate_unit%1").arg(i), QStringLiteral("RankingUnitMc")));
        winUnits_.append(
            new RankingUnitMc(this, QStringLiteral("win_unit%1").arg(i), QStringLiteral("RankingWinUnitMc")));
    }
    back_ = addBtn("BtnGameListBackMc");
    back_->onPress([this] { back(); });
    next_ = addBtn("BtnGameListNextMc");
    next_->onPress([this] { next(); });
    btn_rate_ranking_mc = addBtn("BtnRateRankingMc", [this] { rateRanking(); });
    btn_win_count_ranking_mc = addBtn("BtnWinCountRankingMc");
    btn_win_count_ranking_mc->onPress([this] { winRanking(); });
    btn_mine_round_mc = addBtn("BtnMineRoundMc", [this] { mineRound(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    setText(QStringLiteral("dataTxt"), QString());
    setText(QStringLiteral("pageTxt"), QString());
    setText(QStringLiteral("pagemaxTxt"), QString());
}

Rows &RankingListMc::cache() {
    return rankCode == RANK_CODE_WIN ? app->shellData().winRankingListData : app->shellData().rateRankingListData;
}

RankingUnitMc *RankingListMc::unit(int code, int i) const {
    return (code == RANK_CODE_WIN ? winUnits_ : rateUnits_).value(i - 1);
}

void RankingListMc::display(int code) {
    app->exeCacheClear();
    rankCode = code;
    displayFlg = true;
    setShown(true);
    gotoState(rankCode == RANK_CODE_RATE ? 2 : 3);
    for (RankingUnitMc *u : rateUnits_ + winUnits_)
        u->format();
    app->exeCacheClear();
    if (!cache().has((page - 1) * ROWS + 1)) {
        app->cacheTime = ZavoniUtil::getMinite(*app->platform().clock);
        app->mgr_connect_mc->ranking(rankCode, page);
    } else {
        tell(page);
    }
    app->unDisplayInfo();
    emit changed();
}

void RankingListMc::tell(int pg) {
    page = pg;
    Rows &rows = cache();
    const int first = (page - 1) * ROWS;
    if (!rows.has(first + 1)) {
        emit changed();
        return;
    }
    for (int i = 1; i <= ROWS; ++i) {
        const auto it = rows.rows.constFind(first + i);
        unit(rankCode, i)->tell(it == rows.rows.constEnd() ? nullptr : &*it);
    }
    // A missing or broken mp must not send the user to page 0, nor past any ranking.
    minePage = AnswerNumbers::bounded(rows.info, QStringLiteral("mp"), 1, AnswerNumbers::MOST_PAGES).value_or(1);
    pagemax = AnswerNumbers::bounded(rows.info, QStringLiteral("mx"), 0, AnswerNumbers::MOST_PAGES,
                                     AnswerNumbers::OutOfRange::Clamp)
                  .value_or(0);
    // Once the win-count ranking is loaded its date stands on both rankings.
    for (const Rows *ranking : {&app->shellData().rateRankingListData, &app->shellData().winRankingListData})
        if (ranking->info.contains(QStringLiteral("date")))
            setText(QStringLiteral("dataTxt"), ranking->info.value(QStringLiteral("date")));
    paging();
    emit changed();
}

void RankingListMc::paging() {
    setText(QStringLiteral("pageTxt"), QString::number(page));
    setText(QStringLiteral("pagemaxTxt"), QString::number(pagemax));
    Btn::pageEnds(back_, next_, page, pagemax);
}

void RankingListMc::next() {
    if (page < pagemax) {
        ++page;
        display(rankCode);
    }
}

void RankingListMc::back() {
    if (page > 1) {
        --page;
        display(rankCode);
    }
}

void RankingListMc::rateRanking() {
    page = 1;
    display(RANK_CODE_RATE);
}

void RankingListMc::winRanking() {
    page = 1;
    display(RANK_CODE_WIN);
}

void RankingListMc::mineRound() {
    page = minePage;
    display(rankCode);
}

void RankingListMc::miniBack() {
    unDisplay();
    app->vote_shogi_page_mc->display();
}

QVariantMap RankingListMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("rankCode"), rankCode);
    f.insert(QStringLiteral("page"), page);
    f.insert(QStringLiteral("pagemax"), pagemax);
    f.insert(QStringLiteral("minePage"), minePage);
    return f;
}
