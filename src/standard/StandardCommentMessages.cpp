#include "ErrorStandardGameMc.h"
#include "StandardChallengeMc.h"
#include "StandardCommentDetailMc.h"
#include "StandardCommentMc.h"
#include "StandardDescriptionMc.h"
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
const QString STANDARD_TYPE_ID = QLatin1String(proto::form::STANDARD_TYPE_ID);
const QString STANDARD_COMMENT_ID = QLatin1String(proto::form::STANDARD_COMMENT_ID);

QString decoded(const Record &a, const QString &key) {
    return FormCodec::decodeText(a.value(key));
}

// A comment slot from entry i of a comment list answer: {slot field, answer key, decoded}.
struct Column {
    const char *field;
    const char *key;
    bool decoded;
};
constexpr Column COMMENT_COLUMNS[] = {
    {"id", proto::standard::COMMENT_ID, false},      {"goodCount", proto::standard::GOOD_COUNT, false},
    {"comment", proto::standard::COMMENT, true},     {"mineFlg", proto::standard::MINE, false},
    {"goodFlg", proto::standard::GOOD, false},       {"userId", proto::standard::USER_ID, false},
    {"progress", proto::standard::PROGRESS, false},  {"csv", proto::standard::CSV, false},
    {"date", proto::standard::DATE, true},           {"handStr", proto::standard::HAND_STR, true},
    {"handCode", proto::standard::HAND_CODE, false},
};

Record commentSlot(const Record &a, int i) {
    const QString n = QString::number(i);
    Record slot;
    for (const Column &c : COMMENT_COLUMNS) {
        const auto it = a.constFind(QLatin1String(c.key) + n);
        if (it != a.constEnd())
            slot.insert(QLatin1String(c.field), c.decoded ? FormCodec::decodeText(*it) : *it);
    }
    slot.insert(QStringLiteral("turnCode"), QString::number(ZavoniConst::TURN_CODE_SENTE));
    return slot;
}
} // namespace

// ---- requests ----------------------------------------------------------------------------

void StandardMessages::standardClear(int standardTypeId, int missCount) {
    net.send(ConnectPaths::URL_STANDARD_CLEAR,
             Form().add(STANDARD_TYPE_ID, standardTypeId).add(QLatin1String(proto::form::MISS_COUNT), missCount), this,
             &StandardMessages::tellStandardClear);
}

void StandardMessages::standardComment(int standardTypeId, const QString &text, int progress) {
    net.send(ConnectPaths::URL_STANDARD_COMMENT,
             Form()
                 .add(STANDARD_TYPE_ID, standardTypeId)
                 .add(QLatin1String(proto::form::COMMENT), FormCodec::encodeText(text))
                 .add(QLatin1String(proto::form::PROGRESS), progress),
             this, &StandardMessages::tellStandardComment);
}

void StandardMessages::standardCommentList(int standardTypeId, int page) {
    net.send(ConnectPaths::URL_STANDARD_COMMENT_LIST,
             Form().add(STANDARD_TYPE_ID, standardTypeId).add(QLatin1String(proto::form::PAGE), page), this,
             &StandardMessages::tellStandardCommentList);
}

void StandardMessages::standardGood(int standardTypeId, const QString &commentId) {
    net.send(ConnectPaths::URL_STANDARD_COMMENT_GOOD,
             Form().add(STANDARD_TYPE_ID, standardTypeId).add(STANDARD_COMMENT_ID, commentId), this,
             &StandardMessages::tellStandardGood);
}

void StandardMessages::standardCommentDelete(int standardTypeId, const QString &commentId) {
    net.send(ConnectPaths::URL_STANDARD_COMMENT_DEL,
             Form().add(STANDARD_TYPE_ID, standardTypeId).add(STANDARD_COMMENT_ID, commentId), this,
             &StandardMessages::tellStandardCommentDelete);
}

void StandardMessages::standardBlock(int standardTypeId, const QString &commentId) {
    net.send(ConnectPaths::URL_STANDARD_BLOCK,
             Form().add(STANDARD_TYPE_ID, standardTypeId).add(STANDARD_COMMENT_ID, commentId), this,
             &StandardMessages::tellStandardBlock);
}

// ---- answers -----------------------------------------------------------------------------

void StandardMessages::tellStandardClear(const Record &answer) {
    room.standard_challenge_mc->tellClear(!answer.contains(ERROR));
}

void StandardMessages::tellStandardComment(const Record &answer) {
    const auto id = answer.constFind(ID);
    if (id == answer.constEnd()) {
        app.showEffect(ZavoniConst::EFFECT_ERROR_SERVER, {});
        return;
    }
    app.standardComment.remove(*id);
    app.showEffect(ZavoniConst::EFFECT_COMMENT_WRITE, {});
    StandardCommentMc *list = room.standard_comment_mc;
    if (list->displayFlg) {
        app.comments().closeCommentPop();
        list->display(ZavoniUtil::toInt(*id));
    } else if (room.standard_description_mc->displayFlg) {
        app.comments().closeCommentPop();
    }
}

void StandardMessages::tellStandardCommentList(const Record &answer) {
    StandardCommentMc *list = room.standard_comment_mc;
    if (!list->displayFlg)
        return;
    const auto id = answer.constFind(ID);
    if (id == answer.constEnd()) {
        app.showEffect(ZavoniConst::EFFECT_ERROR_SERVER, {});
        return;
    }
    // As the lists of standards: an absent page or one below the first is the first; one that
    // is no number or lies past any list would put slots past the largest int.
    int page = 1;
    if (answer.contains(QLatin1String(proto::standard::PAGE))) {
        const auto p = AnswerNumbers::bounded(answer, QLatin1String(proto::standard::PAGE),
                                              std::numeric_limits<int>::min(), AnswerNumbers::MOST_PAGES);
        if (!p)
            return;
        page = std::max(1, *p);
    }
    Rows &rec = app.standardComment[*id];
    rec.info.insert(QStringLiteral("page"), answer.value(QLatin1String(proto::standard::PAGE)));
    rec.info.insert(QStringLiteral("maxpage"), answer.value(QLatin1String(proto::standard::PAGES)));
    if (answer.contains(QLatin1String(proto::standard::TITLE)))
        rec.info.insert(QStringLiteral("title"), decoded(answer, QLatin1String(proto::standard::TITLE)));
    const int per = ZavoniConst::PER_PAGE_STANDARDCOMMENT;
    for (int i = 1; i <= per; ++i)
        rec.rows.insert((page - 1) * per + i, commentSlot(answer, i));
    if (app.topDisplayFlg)
        return;
    // Drawn only while the list shows this standard at this page.
    if (list->standardTypeId == ZavoniUtil::toInt(*id) && list->page == page)
        list->tell();
}

void StandardMessages::tellStandardGood(const Record &answer) {
    if (answer.contains(ERROR))
        return;
    room.standard_comment_mc->comment_detail_mc->tellGood();
}

void StandardMessages::tellStandardCommentDelete(const Record &answer) {
    const auto id = answer.constFind(ID);
    if (id == answer.constEnd()) {
        app.showEffect(ZavoniConst::EFFECT_ERROR_SERVER, {});
        return;
    }
    app.standardComment.remove(*id);
    app.showEffect(ZavoniConst::EFFECT_COMMENT_DELETE, {});
    StandardCommentMc *list = room.standard_comment_mc;
    if (list->displayFlg) {
        list->comment_detail_mc->unDisplay();
        list->display(ZavoniUtil::toInt(*id));
    }
}

void StandardMessages::tellStandardBlock(const Record &answer) {
    const auto id = answer.constFind(ID);
    if (id == answer.constEnd()) {
        app.showEffect(ZavoniConst::EFFECT_ERROR_SERVER, {});
        return;
    }
    app.standardComment.remove(*id);
    StandardCommentMc *list = room.standard_comment_mc;
    if (list->displayFlg)
        list->display(ZavoniUtil::toInt(*id));
    app.showEffect(ZavoniConst::EFFECT_COMMENT_BLOCK, {});
}
