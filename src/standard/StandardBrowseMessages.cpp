#include "StandardCategoryMc.h"
#include "StandardDescriptionMc.h"
#include "StandardDetailMc.h"
#include "StandardListMc.h"
#include "StandardMessages.h"
#include "StandardRoom.h"
#include "core/AnswerNumbers.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectCommon.h"
#include "net/VellConnector.h"

#include <algorithm>
#include <limits>

namespace {
const QString ERROR = QLatin1String(proto::answer::ERROR);
const QString ID = QLatin1String(proto::standard::ID);
const QString PAGE = QLatin1String(proto::standard::PAGE);
const QString MAXPAGE = QStringLiteral("maxpage");
const QString MX = QLatin1String(proto::standard::PAGES);
const QString CATEGORY_ID = QLatin1String(proto::standard::CATEGORY_ID);
const QString MAX_PROGRESS = QLatin1String(proto::standard::MAX_PROGRESS);

// A standard has a few dozen moves at most; an absurd maxProgress must not build millions of
// empty entries.
constexpr int MAX_ENTRIES = 999;

// Copies `key` as it came, or decoded once more; an absent key stays absent.
void copy(Record &to, const QString &field, const Record &a, const QString &key, bool decode = false) {
    const auto it = a.constFind(key);
    if (it != a.constEnd())
        to.insert(field, decode ? FormCodec::decodeText(*it) : *it);
}

// Writes all nine slots of page `page`, those without an id included, so that a short page
// hides the units below its last entry. Slots of other pages stay.
void storePage(Rows &rows, const Record &a, int page, const QStringList &plain, const QStringList &decoded) {
    const int per = ZavoniConst::PER_PAGE_STANDARD_LIST;
    for (int i = 1; i <= per; ++i) {
        const QString n = QString::number(i);
        Record slot;
        for (const QString &f : plain)
            copy(slot, f, a, f + n);
        for (const QString &f : decoded)
            copy(slot, f, a, f + n, true);
        rows.rows.insert((page - 1) * per + i, slot);
    }
    rows.info.insert(PAGE, QString::number(page));
    rows.info.insert(MAXPAGE, a.value(MX));
}

// The entries 0 … maxProgress of a detail or description answer, each made also where its
// keys are absent.
QList<Record> entries(const Record &a, const QStringList &plain, const QStringList &decoded) {
    const int last =
        AnswerNumbers::bounded(a, MAX_PROGRESS, 0, MAX_ENTRIES, AnswerNumbers::OutOfRange::Clamp).value_or(0);
    QList<Record> list;
    list.reserve(last + 1);
    for (int k = 0; k <= last; ++k) {
        const QString n = QString::number(k);
        Record e;
        for (const QString &f : plain)
            copy(e, f, a, f + n);
        for (const QString &f : decoded)
            copy(e, f, a, f + n, true);
        list.append(e);
    }
    return list;
}

// The page an answer is for: an absent page, or one below the first, is the first, so that a
// broken answer cannot write slots below it; 0, and the answer is dropped, for a page that is
// no number or lies so far past the last that its slots would lie past the largest int.
int pageOf(const Record &a) {
    if (!a.contains(PAGE))
        return 1;
    const auto page = AnswerNumbers::bounded(a, PAGE, std::numeric_limits<int>::min(), AnswerNumbers::MOST_PAGES);
    return page ? std::max(1, *page) : 0;
}

// The number of pages of a list answer; 0 when it has none.
int pagesOf(const Record &a) {
    return AnswerNumbers::bounded(a, MX, 0, AnswerNumbers::MOST_PAGES, AnswerNumbers::OutOfRange::Clamp).value_or(0);
}
} // namespace

// ---- requests -------------------------------------------------------------------------

void StandardMessages::standardCategory(int categoryId, int page) {
    net.send(ConnectPaths::URL_STANDARD_CATEGORY,
             Form().add(QLatin1String(proto::form::STANDARD_CATEGORY_TYPE_ID), categoryId).add(PAGE, page), this,
             &StandardMessages::tellStandardCategory);
}

void StandardMessages::standardList(int categoryId, int page) {
    net.send(ConnectPaths::URL_STANDARD_LIST,
             Form().add(QLatin1String(proto::form::STANDARD_CATEGORY_TYPE_ID), categoryId).add(PAGE, page), this,
             &StandardMessages::tellStandardList);
}

void StandardMessages::standardDetail(int standardTypeId) {
    net.send(ConnectPaths::URL_STANDARD_DETAIL,
             Form().add(QLatin1String(proto::form::STANDARD_TYPE_ID), standardTypeId), this,
             &StandardMessages::tellStandardDetail);
}

void StandardMessages::standardDescription(int standardTypeId) {
    net.send(ConnectPaths::URL_STANDARD_DESCRIPTION,
             Form().add(QLatin1String(proto::form::STANDARD_TYPE_ID), standardTypeId), this,
             &StandardMessages::tellStandardDescription);
}

// ---- handlers -------------------------------------------------------------------------

void StandardMessages::tellStandardCategory(const Record &a) {
    if (a.contains(ERROR) || !a.contains(CATEGORY_ID))
        return;
    const int c = ZavoniUtil::toInt(a.value(CATEGORY_ID));
    const int p = pageOf(a);
    if (p < 1)
        return;
    storePage(app.standardCategory[QString::number(c)], a, p, {ID}, {QLatin1String(proto::standard::TITLE)});
    if (app.topDisplayFlg)
        return;
    // An answer for a category or page the browser has left fills only the cache.
    StandardCategoryMc *browser = room.standard_category_mc;
    if (!browser->displayFlg || browser->standardCategoryTypeId != c || browser->page != p)
        return;
    browser->maxpage = pagesOf(a);
    if (a.contains(QLatin1String(proto::standard::PARENT_TITLE)))
        browser->parentTitle1 = FormCodec::decodeText(a.value(QLatin1String(proto::standard::PARENT_TITLE)));
    browser->tell();
}

void StandardMessages::tellStandardList(const Record &a) {
    if (a.contains(ERROR) || !a.contains(CATEGORY_ID))
        return;
    const int c = ZavoniUtil::toInt(a.value(CATEGORY_ID));
    const int p = pageOf(a);
    if (p < 1)
        return;
    storePage(app.standardList[QString::number(c)], a, p, {ID},
              {QLatin1String(proto::standard::TITLE), QLatin1String(proto::standard::CLEAR_CODE)});
    if (app.topDisplayFlg)
        return;
    StandardListMc *list = room.standard_list_mc;
    if (!list->displayFlg || list->standardCategoryTypeId != c || list->page != p)
        return;
    list->maxpage = pagesOf(a);
    list->tell();
}

void StandardMessages::tellStandardDetail(const Record &a) {
    StandardDetailMc *detail = room.standard_detail_mc;
    // A detail that comes after the user left the screen is not kept: the next opening asks again.
    if (a.contains(ERROR) || !a.contains(ID) || !detail->displayFlg)
        return;
    const int id = ZavoniUtil::toInt(a.value(ID));
    StandardEntries s;
    s.list = entries(a,
                     {QLatin1String(proto::standard::PROGRESS), QLatin1String(proto::standard::CSV),
                      QLatin1String(proto::standard::HAND_CODE)},
                     {QLatin1String(proto::standard::HAND_STR)});
    Record &f = s.fields;
    copy(f, QStringLiteral("standardTypeId"), a, ID);
    copy(f, ID, a, ID);
    f.insert(MAX_PROGRESS, QString::number(s.list.size() - 1));
    copy(f, QStringLiteral("answerCsv"), a, QLatin1String(proto::standard::ANSWER_CSV));
    copy(f, QStringLiteral("description"), a, QLatin1String(proto::standard::DESCRIPTION), true);
    copy(f, QStringLiteral("title"), a, QLatin1String(proto::standard::TITLE), true);
    copy(f, QStringLiteral("csv"), a, QLatin1String(proto::standard::CSV));
    copy(f, QStringLiteral("commentCount"), a, QLatin1String(proto::standard::COMMENT_COUNT));
    copy(f, QStringLiteral("clearCode"), a, QLatin1String(proto::standard::CLEAR_CODE));
    app.standardDetail.insert(id, s);
    if (!app.topDisplayFlg && detail->standardTypeId == id)
        detail->tell();
}

void StandardMessages::tellStandardDescription(const Record &a) {
    if (a.contains(ERROR) || !a.contains(ID))
        return;
    const int id = ZavoniUtil::toInt(a.value(ID));
    StandardEntries s;
    s.list = entries(a,
                     {QLatin1String(proto::standard::PROGRESS), QLatin1String(proto::standard::CSV),
                      QLatin1String(proto::standard::HAND_CODE)},
                     {QLatin1String(proto::standard::DESCRIPTION), QLatin1String(proto::standard::HAND_STR)});
    copy(s.fields, ID, a, ID);
    copy(s.fields, MAX_PROGRESS, a, MAX_PROGRESS);
    copy(s.fields, QStringLiteral("title"), a, QLatin1String(proto::standard::TITLE), true);
    app.standardDescription.insert(id, s);
    StandardDescriptionMc *description = room.standard_description_mc;
    if (!app.topDisplayFlg && description->displayFlg && description->standardTypeId == id)
        description->tell();
}
