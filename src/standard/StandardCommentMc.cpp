#include "StandardCommentMc.h"
#include "StandardCommentDetailMc.h"
#include "StandardCommentUnitMc.h"
#include "StandardDetailMc.h"
#include "StandardRoom.h"
#include "StandardTopMc.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"

namespace {
constexpr int PER_PAGE = ZavoniConst::PER_PAGE_STANDARDCOMMENT;
} // namespace

StandardCommentMc::StandardCommentMc(Application *app, StandardRoom *room, QObject *parent)
    : StandardScreen(app, room, parent, QStringLiteral("standard_comment_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    for (int i = 1; i <= UNITS; ++i)
        units_[i - 1] = new StandardCommentUnitMc(this, QStringLiteral("unit%1").arg(i),
                                                  [this](int slot, const QString &name) { unit(slot, name); });
    unitList_ = QList<StandardCommentUnitMc *>(units_.begin(), units_.end());
    btn_game_list_back_mc = addBtn("BtnGameListBackMc", [this] { back(); });
    btn_game_list_next_mc = addBtn("BtnGameListNextMc", [this] { next(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    comment_detail_mc = new StandardCommentDetailMc(app, room, this);
    setText(QStringLiteral("titleTxt"), QString());
    setText(QStringLiteral("pageTxt"), QString());
    setText(QStringLiteral("pagemaxTxt"), QString());
}

bool StandardCommentMc::touchInput() const {
    return app->platform().touchInput;
}

StandardCommentUnitMc *StandardCommentMc::unitNamed(const QString &name) const {
    for (StandardCommentUnitMc *u : units_)
        if (u->objectName() == name)
            return u;
    return nullptr;
}

void StandardCommentMc::display(int id) {
    // Another standard's title is not left standing while its own page loads.
    if (id != standardTypeId || !displayFlg)
        setText(QStringLiteral("titleTxt"), QString());
    standardTypeId = id;
    page = 1;
    Screen::display();
    // The information strip would lie over the list's page controls, as over every list's.
    app->unDisplayInfo();
    displayPage();
}

void StandardCommentMc::unDisplay() {
    comment_detail_mc->unDisplay();
    Screen::unDisplay();
}

void StandardCommentMc::displayPage() {
    for (StandardCommentUnitMc *u : units_)
        u->format();
    const auto it = app->standardComment.constFind(QString::number(standardTypeId));
    if (it != app->standardComment.constEnd() && it->has((page - 1) * PER_PAGE + 1))
        tell();
    else
        room->messages.standardCommentList(standardTypeId, page);
    emit changed();
}

void StandardCommentMc::tell() {
    const auto it = app->standardComment.constFind(QString::number(standardTypeId));
    if (it == app->standardComment.constEnd())
        return;
    pagemax = AnswerNumbers::bounded(it->info, QStringLiteral("maxpage"), 1, AnswerNumbers::MOST_PAGES,
                                     AnswerNumbers::OutOfRange::Clamp)
                  .value_or(1);
    if (standardTypeId == 0)
        setText(QStringLiteral("titleTxt"), QString::fromUtf8(ALL_TITLE));
    else if (it->info.contains(QStringLiteral("title")))
        setText(QStringLiteral("titleTxt"), it->info.value(QStringLiteral("title")));
    for (int i = 1; i <= UNITS; ++i) {
        const int s = (page - 1) * PER_PAGE + i;
        const auto row = it->rows.constFind(s);
        if (row != it->rows.constEnd())
            units_[i - 1]->tell(s, *row);
    }
    setText(QStringLiteral("pageTxt"), QString::number(page));
    setText(QStringLiteral("pagemaxTxt"), QString::number(pagemax));
    Btn::pageEnds(btn_game_list_back_mc, btn_game_list_next_mc, page, pagemax);
    emit changed();
}

void StandardCommentMc::next() {
    if (page + 1 > pagemax)
        return;
    ++page;
    displayPage();
}

void StandardCommentMc::back() {
    if (page - 1 < 1)
        return;
    --page;
    displayPage();
}

void StandardCommentMc::unit(int slot, const QString &unitName) {
    if (slot <= 0)
        return;
    comment_detail_mc->display(slot, standardTypeId, unitName);
}

void StandardCommentMc::miniBack() {
    const int id = standardTypeId;
    unDisplay();
    if (id == 0)
        room->standard_top_mc->display();
    else
        room->standard_detail_mc->display(id);
}

QVariantMap StandardCommentMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("standardTypeId"), standardTypeId);
    f.insert(QStringLiteral("page"), page);
    f.insert(QStringLiteral("pagemax"), pagemax);
    return f;
}
