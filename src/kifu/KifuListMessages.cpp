#include "KifuMessages.h"
#include "KifuRegistMc.h"
#include "KifuRoom.h"
#include "KifuTopMc.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectCommon.h"
#include "net/VellConnector.h"

namespace {
const QString ERROR = QLatin1String(proto::answer::ERROR);
const QString PAGE = QLatin1String(proto::kifu::PAGE);
// Pages that number their records within the records a user can have.
constexpr int MOST_KIFU_PAGES = AnswerNumbers::MOST_RECORDS / ZavoniConst::PER_PAGE_USERKIFU;
} // namespace

void KifuMessages::kifuList(int page) {
    net.send(ConnectPaths::URL_KIFU_LIST, Form().add(PAGE, page), this, &KifuMessages::tellUserKifuList);
}

void KifuMessages::addKifu() {
    net.send(ConnectPaths::URL_ADD_KIFU, Form(), this, &KifuMessages::tellAddKifu);
}

void KifuMessages::tellUserKifuList(const Record &a) {
    KifuTopMc *list = room.kifu_top_mc;
    if (!list->displayFlg || a.contains(ERROR) || !a.contains(PAGE))
        return;
    // A page below the first would write entries that no list position shows; one far past
    // the last would number them past the largest int.
    const int page = AnswerNumbers::bounded(a, PAGE, 1, MOST_KIFU_PAGES).value_or(0);
    if (page < 1)
        return;
    Rows &cache = app.userKifu;
    cache.info.insert(PAGE, a.value(PAGE));
    cache.info.insert(QStringLiteral("maxpage"), a.value(QLatin1String(proto::kifu::PAGES)));
    cache.info.insert(QStringLiteral("count"), a.value(QLatin1String(proto::kifu::COUNT)));
    cache.info.insert(QStringLiteral("allCount"), a.value(QLatin1String(proto::kifu::ALL_COUNT)));
    for (int i = 1; i <= ZavoniConst::PER_PAGE_USERKIFU; ++i) {
        const int n = (page - 1) * ZavoniConst::PER_PAGE_USERKIFU + i;
        const QString k = QString::number(n);
        if (!a.contains(QLatin1String(proto::kifu::ID) + k))
            continue;
        Record e;
        e.insert(QStringLiteral("id"), a.value(QLatin1String(proto::kifu::ID) + k));
        e.insert(QStringLiteral("userKifuId"), a.value(QLatin1String(proto::kifu::USER_KIFU_ID) + k));
        e.insert(QStringLiteral("userId"), a.value(QLatin1String(proto::kifu::USER_ID) + k));
        e.insert(QStringLiteral("title"), FormCodec::decodeText(a.value(QLatin1String(proto::kifu::TITLE) + k)));
        e.insert(QStringLiteral("answerCsv"), a.value(QLatin1String(proto::kifu::ANSWER_CSV) + k));
        e.insert(QStringLiteral("progressCount"), a.value(QLatin1String(proto::kifu::PROGRESS_COUNT) + k));
        e.insert(QStringLiteral("editFlg"), QString::fromLatin1(ZavoniConst::FLG_OFF));
        cache.rows.insert(n, e);
    }
    room.kifu_regist_mc->restoreKept();
    list->tell();
}

void KifuMessages::tellAddKifu(const Record &a) {
    KifuTopMc *list = room.kifu_top_mc;
    list->addRequestFlg = false;
    if (a.contains(ERROR) || !a.contains(QLatin1String(proto::kifu::USER_KIFU_ID)))
        return;
    const int n =
        AnswerNumbers::bounded(a, QLatin1String(proto::kifu::USER_KIFU_ID), 1, AnswerNumbers::MOST_RECORDS).value_or(0);
    if (n < 1)
        return;
    Record e;
    e.insert(QStringLiteral("userKifuId"), QString::number(n));
    e.insert(QStringLiteral("title"), FormCodec::decodeText(a.value(QLatin1String(proto::kifu::TITLE))));
    e.insert(QStringLiteral("answerCsv"), QString());
    e.insert(QStringLiteral("editFlg"), QString::fromLatin1(ZavoniConst::FLG_OFF));
    app.userKifu.rows.insert(n, e);
    // The save sweep runs up to `count`: the new record must be inside it.
    if (AnswerNumbers::bounded(app.userKifu.info, QStringLiteral("count"), 0, AnswerNumbers::MOST_RECORDS,
                               AnswerNumbers::OutOfRange::Clamp)
            .value_or(0) < n)
        app.userKifu.info.insert(QStringLiteral("count"), QString::number(n));
    // The pages that the list counts: a ninth record opens a second page.
    const int pages = (n + ZavoniConst::PER_PAGE_USERKIFU - 1) / ZavoniConst::PER_PAGE_USERKIFU;
    if (AnswerNumbers::bounded(app.userKifu.info, QStringLiteral("maxpage"), 0, MOST_KIFU_PAGES,
                               AnswerNumbers::OutOfRange::Clamp)
            .value_or(0) < pages)
        app.userKifu.info.insert(QStringLiteral("maxpage"), QString::number(pages));
    if (const auto all = a.constFind(QLatin1String(proto::kifu::ALL_COUNT)); all != a.constEnd())
        app.userKifu.info.insert(QStringLiteral("allCount"), *all);
    if (const auto coin = a.constFind(QLatin1String(proto::kifu::COIN)); coin != a.constEnd())
        app.userData.insert(QStringLiteral("coin"), *coin);
    list->add_confirm_mc->unDisplay();
    list->unDisplay();
    room.kifu_regist_mc->displayNew(n);
    room.kifu_import.fill(n);
}
