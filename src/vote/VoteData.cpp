#include "VoteData.h"
#include "core/ClientData.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

#include <algorithm>

namespace {
const QString CSV = QStringLiteral("csv");
const QString ACTION_CSV = QStringLiteral("actionCsv");
const QString MAX_PROGRESS = QStringLiteral("maxProgress");

void markVoted(Rows &list, const QString &id) {
    for (Record &row : list.rows)
        if (row.value(QStringLiteral("id")) == id)
            row.insert(QStringLiteral("readyVoteFlg"), QString::fromLatin1(ZavoniConst::FLG_ON));
}
} // namespace

QString VoteData::recordKey(const QString &id) {
    return QString::number(ZavoniUtil::toInt(id));
}

void VoteData::clearExpiring() {
    gameListData.clear();
    underGameListData.clear();
    oldGameListData.clear();
    finishGameDetailData.clear();
}

void VoteData::recordVote(const QString &id, const QString &voteText) {
    // A record dropped meanwhile stays dropped: the next opening of the detail asks again.
    const auto it = shared_.gameDetailData.find(id);
    if (it != shared_.gameDetailData.end())
        it->insert(QStringLiteral("userHand"), voteText);
    markVoted(gameListData, id);
    markVoted(underGameListData, id);
}

void VoteData::dropGame(const QString &id) {
    shared_.gameDetailData.remove(id);
    shared_.commentListData.remove(id);
    // The records are kept by the id as a number as well.
    for (const QString &key : {id, recordKey(id)}) {
        kifuData.remove(key);
        kifuPlayData.remove(key);
    }
}

bool VoteData::buildPositions(const QString &gid) {
    const auto it = kifuData.find(gid);
    if (it == kifuData.end())
        return false;
    QString p = it->value(CSV);
    const QStringList moves = it->value(ACTION_CSV).split(u'_');
    Rows positions;
    positions.rows.insert(0, Record{{CSV, p}});
    for (int k = 1; k < moves.size(); ++k) {
        const int mover = k % 2 == 1 ? ShogiConst::TURN_CODE_SENTE : ShogiConst::TURN_CODE_GOTE;
        // An empty element and "99999" leave the position as it is (getCsv sees to both).
        p = ZavoniUtil::getCsv(p, moves[k], mover);
        positions.rows.insert(k, Record{{CSV, p}});
    }
    kifuPlayData.insert(gid, positions);
    // An empty record has one element and no move: it still shows its first position only.
    it->insert(MAX_PROGRESS, QString::number(std::max<qsizetype>(0, moves.size() - 2)));
    return true;
}
