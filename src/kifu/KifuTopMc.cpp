#include "KifuTopMc.h"
#include "KifuRegistMc.h"
#include "KifuRoom.h"
#include "core/AnswerNumbers.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"
#include "platform/Time.h"

namespace {
const QString HINT_TOPIC = QStringLiteral("addkifu0");
const QString ALL_COUNT = QStringLiteral("allCount");
const QStringList TEXTS = {QStringLiteral("idTxt"), QStringLiteral("titleTxt"), QStringLiteral("movesTxt")};

// A record's moves: one "_" after each; a missing list is the empty record.
int moveCount(const Record &entry) {
    return int(entry.value(QStringLiteral("answerCsv")).count(u'_'));
}
} // namespace

// ---- one row --------------------------------------------------------------------------

KifuUnitMc::KifuUnitMc(KifuTopMc *list, const QString &memberName) : Clip(list, memberName), list_(list) {
    tell(0, nullptr);
}

void KifuUnitMc::tell(int n, const Record *entry) {
    if (!entry || !entry->contains(QStringLiteral("userKifuId"))) {
        displayFlg = false;
        userKifuId = 0;
        moves = 0;
        for (const QString &t : TEXTS)
            setText(t, QString());
        gotoState(Blank);
        emit changed();
        return;
    }
    displayFlg = true;
    userKifuId = n;
    moves = moveCount(*entry);
    setText(QStringLiteral("idTxt"), QString::number(n));
    setText(QStringLiteral("titleTxt"), entry->value(QStringLiteral("title")));
    setText(QStringLiteral("movesTxt"), QString::number(moves));
    gotoState(Shown);
    emit changed();
}

bool KifuUnitMc::tap(qreal, qreal) {
    if (!displayFlg || !reachable())
        return false;
    list_->onUnit(userKifuId);
    return true;
}

QVariantMap KifuUnitMc::fields() const {
    return {{QStringLiteral("userKifuId"), userKifuId},
            {QStringLiteral("moves"), moves},
            {QStringLiteral("displayFlg"), displayFlg}};
}

// ---- add confirmation -----------------------------------------------------------------

AddConfirmMc::AddConfirmMc(Application *app, KifuRoom *room, KifuTopMc *list)
    : KifuScreen(app, room, list, QStringLiteral("add_confirm_mc")), list_(list) {
    setDisplayStates(0, Hidden);
    gotoState(Hidden);
    setShown(false);
    btn_yes_mc = addBtn("BtnYesMc", [this] { yes(); });
    btn_no_mc = addBtn("BtnNoMc", [this] { unDisplay(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { unDisplay(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
    btn_coin_mc = addBtn("BtnCoinMc", [this] { list_->onCoin(); });
}

void AddConfirmMc::display(int look) {
    Screen::display();
    gotoState(look);
}

void AddConfirmMc::unDisplay() {
    if (displayFlg)
        list_->guardRows();
    Screen::unDisplay();
}

void AddConfirmMc::yes() {
    // The notice that the coins fall short offers no way on to adding.
    if (state() != UseCoins)
        return;
    list_->onYes();
}

// ---- the list -------------------------------------------------------------------------

KifuTopMc::KifuTopMc(Application *app, KifuRoom *room, QObject *parent)
    : KifuScreen(app, room, parent, QStringLiteral("kifu_top_mc")) {
    setDisplayStates(Screen::Open, Screen::Closed);
    gotoState(Screen::Closed);
    for (int i = 1; i <= ROWS; ++i)
        units_.append(new KifuUnitMc(this, QStringLiteral("unit%1").arg(i)));
    page_mc = new Clip(this, QStringLiteral("page_mc"));
    page_mc->setText(QStringLiteral("pageTxt"), QString());
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString());
    hint_mc = new Clip(this, QStringLiteral("hint_mc"));
    hint_mc->setShown(false);
    kept_mc = new Clip(this, QStringLiteral("kept_mc"));
    kept_mc->setText(QStringLiteral("keptTxt"), QString());
    kept_mc->setShown(false);
    connect(page_mc, &Clip::changed, this, &KifuTopMc::textsShown);
    connect(kept_mc, &Clip::changed, this, &KifuTopMc::textsShown);
    add_confirm_mc = new AddConfirmMc(app, room, this);
    back_ = addBtn("BtnKifuBackMc", [this] { back(); });
    next_ = addBtn("BtnKifuNextMc", [this] { next(); });
    btn_add_kifu_mc = addBtn("BtnAddKifuMc", [this, room] {
        room->kifu_import.cancel();
        addKifu();
    });
    btn_reload_mc = addBtn("BtnReloadMc", [this] { detailReload(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
}

bool KifuTopMc::touchInput() const {
    return app->platform().touchInput;
}

void KifuTopMc::display() {
    page = 1;
    displayList();
    const QString seen = ZavoniUtil::getOptionTutorialFlgFromSo(*app->platform().stores, HINT_TOPIC);
    hint_mc->setShown(seen != QLatin1String(ZavoniConst::FLG_ON));
}

void KifuTopMc::displayList() {
    Screen::display();
    app->unDisplayInfo();
    if (app->userKifu.has((page - 1) * ROWS + 1))
        tell();
    else
        room->messages.kifuList(page);
    app->displayAd();
}

void KifuTopMc::tell() {
    const Rows &cache = app->userKifu;
    maxpage = AnswerNumbers::bounded(cache.info, QStringLiteral("maxpage"), 1, AnswerNumbers::MOST_PAGES,
                                     AnswerNumbers::OutOfRange::Clamp)
                  .value_or(1);
    for (int i = 1; i <= ROWS; ++i) {
        const int n = (page - 1) * ROWS + i;
        const auto it = cache.rows.constFind(n);
        unit(i)->tell(n, it == cache.rows.constEnd() ? nullptr : &*it);
    }
    page_mc->setText(QStringLiteral("pageTxt"), QString::number(page));
    page_mc->setText(QStringLiteral("pagemaxTxt"), QString::number(maxpage));
    Btn::pageEnds(back_, next_, page, maxpage);
    tellKept();
    emit changed();
}

void KifuTopMc::tellKept() {
    QStringList numbers;
    for (int n : room->kifu_regist_mc->keptOffered())
        numbers << QString::number(n);
    kept_mc->setText(QStringLiteral("keptTxt"), numbers.isEmpty()
                                                    ? QString()
                                                    : QStringLiteral("棋譜 %1 の未保存の指し手を残しています。"
                                                                     "設定の「保存」で保存できます")
                                                          .arg(numbers.join(QStringLiteral("・"))));
    kept_mc->setShown(!numbers.isEmpty());
}

void KifuTopMc::onUnit(int n) {
    // The confirmation stands over the rows: nothing beneath it opens.
    if (add_confirm_mc->displayFlg || rowsGuarded_)
        return;
    const auto it = app->userKifu.rows.constFind(n);
    if (it == app->userKifu.rows.constEnd())
        return;
    const int m = moveCount(*it);
    unDisplay();
    room->kifu_regist_mc->displayByUserKifuIdAndProgress(n, m);
}

void KifuTopMc::guardRows() {
    FrameTicker *ticker = app->platform().frames;
    if (!ticker)
        return;
    rowsGuarded_ = true;
    if (!guardConn_)
        guardConn_ = connect(ticker, &FrameTicker::frame, this, [this] {
            rowsGuarded_ = false;
            disconnect(guardConn_);
            guardConn_ = {};
        });
}

void KifuTopMc::addKifu() {
    if (addRequestFlg)
        return;
    hint_mc->setShown(false);
    ZavoniUtil::setOptionTutorialFlgFromSo(*app->platform().stores, HINT_TOPIC,
                                           QString::fromLatin1(ZavoniConst::FLG_ON));
    const auto all = app->userKifu.info.constFind(ALL_COUNT);
    // Without a count from the server the server itself decides whether a record is free.
    // A count past any number is many records, not none.
    if (all != app->userKifu.info.constEnd() &&
        AnswerNumbers::bounded(*all, 0, AnswerNumbers::MOST_RECORDS, AnswerNumbers::OutOfRange::Clamp).value_or(0) >=
            FREE_KIFU) {
        const bool enough =
            ZavoniUtil::toInt(app->userData.value(QStringLiteral("coin"))) >= ZavoniConst::COIN_ADD_KIFU;
        add_confirm_mc->display(enough ? AddConfirmMc::UseCoins : AddConfirmMc::NotEnoughCoins);
        return;
    }
    onYes();
}

void KifuTopMc::onYes() {
    if (addRequestFlg)
        return;
    addRequestFlg = true;
    room->messages.addKifu();
}

void KifuTopMc::onCoin() {
    add_confirm_mc->unDisplay();
    app->onCoin();
}

void KifuTopMc::detailReload() {
    app->userKifu.clear();
    displayList();
}

void KifuTopMc::next() {
    if (page < maxpage) {
        ++page;
        displayList();
    }
}

void KifuTopMc::back() {
    if (page > 1) {
        --page;
        displayList();
    }
}

void KifuTopMc::miniBack() {
    add_confirm_mc->unDisplay();
    unDisplay();
    app->displayTop();
}

QVariantMap KifuTopMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("page"), page);
    f.insert(QStringLiteral("maxpage"), maxpage);
    f.insert(QStringLiteral("addRequestFlg"), addRequestFlg);
    return f;
}
