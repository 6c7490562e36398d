#include "ControlTable.h"

namespace {
using P = Press;
using G = Guard;

const QList<ControlRow> TABLE = {
    // header and account
    {"BtnAcountMc", P::State2, G::None},
    {"BtnTopMc", P::State2, G::None},
    {"BtnGameCloseMc", P::None, G::None},
    {"BtnGuestLoginMc", P::State2, G::None},
    {"BtnNewLoginMc", P::State2, G::None},
    {"BtnYesLoginMc", P::State2, G::None},
    {"BtnNoLoginMc", P::State2, G::None},
    {"BtnChangeAcountMc", P::State2, G::None},
    {"BtnLogoutMc", P::State2, G::None},
    {"BtnUserChangeMc", P::State2, G::None},
    {"BtnReAutoLoginMc", P::None, G::None},
    // user info
    {"BtnBlockOpenMc", P::State3, G::Flg},
    {"BtnUserReloadMc", P::Inner, G::None},
    // top pages, tutorial, help and review
    {"BtnVoteShogiMc", P::None, G::None},
    {"BtnJosekiMc", P::None, G::None},
    {"BtnTopKifuMc", P::None, G::None},
    {"BtnGameSearchMc", P::None, G::None},
    {"BtnUnderGameMc", P::State3, G::None},
    {"BtnOldGameMc", P::State3, G::None},
    {"BtnRankingMc", P::State3, G::None},
    {"BtnHelpMc", P::State2, G::None},
    {"BtnHelpAcountMc", P::State2, G::None},
    {"BtnHelpZavoniMc", P::State2, G::None},
    {"BtnHelpShogiRuleMc", P::State2, G::None},
    {"BtnHelpRuleMc", P::State2, G::None},
    {"BtnHelpMethodMc", P::State2, G::None},
    {"BtnHelpStandardMc", P::None, G::None},
    {"BtnHelpKifuMc", P::None, G::None},
    {"BtnHelpNextMc", P::State3, G::None},
    {"BtnHelpBackMc", P::State3, G::None},
    {"BtnReplayTutorialMc", P::None, G::None},
    {"BtnCoinHistoryMc", P::None, G::None},
    {"BtnWebMc", P::None, G::None},
    {"BtnBbsMc", P::None, G::None},
    {"BtnReviewMc", P::None, G::None},
    {"BtnCloseMiniMc", P::State2, G::None},
    {"BtnBackMiniMc", P::None, G::None},
    {"BtnRateConfirmMc", P::None, G::None},
    // coins
    {"BtnCoinMc", P::None, G::None},
    {"BtnRewardCoinMc", P::None, G::None},
    {"BtnGameForCoinMc", P::None, G::None},
    {"BtnBigCoinMc", P::None, G::None},
    // rankings
    {"BtnRateRankingMc", P::State2, G::None},
    {"BtnWinCountRankingMc", P::State2, G::None},
    {"BtnMineRoundMc", P::State2, G::None},
    // paging of every list
    {"BtnGameListBackMc", P::State3, G::Able},
    {"BtnGameListNextMc", P::State3, G::Able},
    // board
    {"BtnNariMc", P::None, G::None},
    {"BtnFuNariMc", P::None, G::None},
    // vote games
    {"BtnSenteMc", P::Inner, G::None},
    {"BtnGoteMc", P::Inner, G::None},
    {"BtnVoteMc", P::Inner, G::Owner},
    {"BtnGamePlayMc", P::Inner, G::None},
    {"BtnGameSettingMc", P::None, G::None},
    {"BtnGiveupMc", P::None, G::None},
    {"BtnFinishGameDetailMc", P::State2, G::None},
    {"BtnReloadMc", P::Inner, G::None},
    {"BtnCommentMc", P::Inner, G::None},
    {"BtnPlanMc", P::None, G::DisplayFlg},
    {"BtnPlayFirstMc", P::Inner, G::Able},
    {"BtnPlayBackMc", P::Inner, G::Able},
    {"BtnPlayNextMc", P::Inner, G::Able},
    {"BtnPlayFinishMc", P::Inner, G::Able},
    {"BtnTwitterMc", P::None, G::None},
    {"BtnTwitterMiddleMc", P::None, G::None},
    {"BtnParticipantSenteMc", P::None, G::None},
    // comments and plans
    {"BtnCommentWriteMc", P::State3, G::Able, false},
    {"BtnWriteMc", P::None, G::None},
    {"BtnStarMc", P::None, G::Inverse},
    {"BtnBlockMc", P::State2, G::None},
    {"BtnCommentDeleteMc", P::State3, G::Enabled},
    {"BtnResponseMc", P::None, G::None},
    {"BtnPlanPlayMc", P::None, G::None},
    {"BtnOneBackMc", P::None, G::None},
    {"BtnYesMc", P::Inner, G::None},
    {"BtnNoMc", P::Inner, G::None},
    // standards
    {"BtnStandardListMc", P::None, G::None},
    {"BtnStandardCategoryMc", P::None, G::None},
    {"BtnStandardCommentMc", P::None, G::None},
    {"BtnStandardChallengeMc", P::None, G::None},
    {"BtnStandardJumpMc", P::None, G::None},
    {"BtnDescriptionMc", P::None, G::None},
    {"BtnDescriptionWriteMc", P::None, G::None},
    {"BtnSplashMc", P::State2, G::None},
    {"BtnSpeedUpMc", P::None, G::None},
    {"BtnSpeedDownMc", P::None, G::None},
    {"BtnRetryMc", P::None, G::None},
    {"BtnBackMc", P::None, G::None},
    {"BtnFastMc", P::None, G::None},
    // records
    {"BtnAddKifuMc", P::None, G::None},
    {"BtnKifuBackMc", P::None, G::None},
    {"BtnKifuNextMc", P::None, G::None},
    {"BtnSettingMc", P::None, G::None},
    {"BtnSaveMc", P::None, G::None},
    {"BtnChangePlayMc", P::None, G::None},
    {"BtnChangeRegistMc", P::None, G::None},
    {"BtnChangeTitleMc", P::None, G::None},
    {"BtnOutputKifuMc", P::None, G::None},
    {"BtnImportKifuMc", P::None, G::None},
    {"BtnImportFileMc", P::None, G::None},
    {"BtnCopyKifMc", P::None, G::None},
    {"BtnCopyKi2Mc", P::None, G::None},
    {"BtnCopyCsaMc", P::None, G::None},
    {"BtnSaveFileMc", P::None, G::None},
    {"BtnRecordOutMc", P::None, G::None},
};
} // namespace

const QList<ControlRow> &ControlTable::all() {
    return TABLE;
}

const ControlRow *ControlTable::find(const QString &className) {
    for (const ControlRow &s : TABLE)
        if (className == QLatin1String(s.className))
            return &s;
    return nullptr;
}

Btn *ControlTable::make(QObject *owner, const QString &memberName, const QString &className, FrameTicker *ticker) {
    const ControlRow *row = find(className);
    Q_ASSERT_X(row, "ControlTable::make", "control missing from the control table");
    static const ControlRow unknown{"Btn", Press::None, Guard::None};
    return new Btn(owner, memberName, row ? *row : unknown, ticker);
}

QString ControlTable::memberName(const QString &className) {
    QString out;
    out.reserve(className.size() + 8);
    for (const QChar c : className) {
        if (c.isUpper()) {
            if (!out.isEmpty())
                out += u'_';
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}
