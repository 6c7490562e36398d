#pragma once
// The games the vote view tests draw: a vote field over a position where a silver may promote
// and a gold waits in hand, and a detail of a game a few moves in.
#include "TestApp.h"
#include "board/ShogiBoard.h"
#include "core/ZavoniConst.h"
#include "vote/VoteFieldMc.h"

#include <QPointF>
#include <QStringList>

namespace votetest {
// A silver on 5四 that may promote on 5三 and a gold in sente's hand.
inline QString fieldPosition() {
    QStringList f = QString::fromLatin1(ZavoniConst::DEFAULT_CSV).split(u'_').mid(0, 40);
    f[26] = QStringLiteral("5401");
    f[30] = QStringLiteral("0501");
    return f.join(u'_');
}

// Game 12 on the vote field, sente to move, with three candidates.
inline void openField(TestApp &t) {
    t->gameDetailData.insert(QStringLiteral("12"), {{"id", "12"},
                                                    {"title", QStringLiteral("みんなで指そう 第3局")},
                                                    {"csv", fieldPosition()},
                                                    {"handCode", "33340"},
                                                    {"turnCode", "1"},
                                                    {"candidate1", QStringLiteral("▲５三銀成")},
                                                    {"candidate2", QStringLiteral("▲７六歩")},
                                                    {"candidate3", QStringLiteral("▲５二金打")},
                                                    {"candidate4", ""}});
    t->vote_field_mc->display(QStringLiteral("12"));
}

// The stage point at the middle of square F R on a board's layout.
inline QPointF square(const ShogiBoard *b, int file, int rank) {
    return {b->komaXStart() - (file - 1) * b->komaDx(), b->komaYStart() + (rank - 1) * b->komaDy()};
}

// A game a few moves in.
inline const char *MIDGAME = "9701_8701_7601_6701_9311_8311_7311_6411_5311_4311_3411_5701_4701_3701_2601_1701_"
                             "2311_1311_1901_1111_9901_9111_8111_2111_8901_2901_7801_7211_3111_3901_6111_5801_"
                             "4901_4111_8211_2801_2211_8801_5111_5901";

// Game 12's detail drawn with `more` over a running, not joined record.
inline void openDetail(TestApp &t, const Record &more) {
    Record r{{"id", "12"},
             {"title", QStringLiteral("みんなで指す大盤対局 第3局")},
             {"displayText", QStringLiteral("先手番です。投票は残り2時間5分で締め切られます。")},
             {"commentCount", "37"},
             {"voteCount", "105"},
             {"csv", QString::fromLatin1(MIDGAME)},
             {"remaindTime", "125"},
             {"userHand", ""},
             {"turnCode", "1"},
             {"userTurnCode", "0"},
             {"handCode", "3334"},
             {"status", "0"},
             {"progress", "8"},
             {"beginner", "1"},
             {"sente", "0"},
             {"yami", "0"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        r.insert(it.key(), it.value());
    t->gameDetailData.insert(QStringLiteral("12"), r);
    t->gameUnit(QStringLiteral("12"));
}
} // namespace votetest
