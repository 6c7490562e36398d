#include "KifuImport.h"
#include "KifuRegistMc.h"
#include "KifuRoom.h"
#include "KifuSettingMc.h"
#include "KifuTopMc.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/Platform.h"
#include "position/KifuFormats.h"

QString KifuImport::emptyMessage() {
    return QStringLiteral(
        "クリップボードに棋譜がありません。ほかの将棋ソフトでKIF、KI2、CSA、USIの棋譜をコピーしてください");
}

void KifuImport::fromClipboard() {
    KifuRegistMc *regist = room.kifu_regist_mc;
    KifuSettingMc *setting = regist->setting();
    const Clipboard *clipboard = app.platform().clipboard;
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.trimmed().isEmpty()) {
        setting->setImportMessage(emptyMessage());
        return;
    }
    const KifuRead read = KifuFormats::read(text.toStdString());
    if (!read.ok()) {
        setting->setImportMessage(QStringLiteral("棋譜を読み込めません。") + QString::fromStdString(read.error));
        return;
    }
    QStringList moves;
    for (const std::string &m : read.record.moves)
        if (m != ShogiConst::XYXYN_FINISH) // a resignation is no move of the record
            moves << QString::fromStdString(m);
    if (moves.isEmpty()) {
        setting->setImportMessage(QStringLiteral("棋譜を読み込めません。指し手がひとつもありません"));
        return;
    }
    if (moves.size() > MAX_MOVES) {
        setting->setImportMessage(
            QStringLiteral("棋譜を読み込めません。%1手を超える棋譜は記録できません").arg(MAX_MOVES));
        return;
    }
    // A new record stays (and may cost coins): asked first.
    app.confirmKifuImport([this, moves, setting, regist] {
        moves_ = moves;
        // The record list adds the record, asking for coins where its rule says so.
        setting->unDisplay();
        regist->miniBack();
        room.kifu_top_mc->addKifu();
    });
}

bool KifuImport::fill(int n) {
    if (moves_.isEmpty())
        return false;
    KifuPositions pl;
    QString at = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);
    for (int k = 0; k < moves_.size(); ++k) {
        at = ZavoniUtil::getCsv(at, moves_[k], k % 2 == 0 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE);
        pl.entries.append({moves_[k], at});
    }
    pl.answerCsv = moves_.join(u'_') + u'_';
    pl.maxProgress = int(moves_.size());
    pl.edited = true;
    moves_.clear();
    app.userKifuDetail.insert(n, pl);
    Record &row = app.userKifu.rows[n];
    row.insert(QStringLiteral("answerCsv"), pl.answerCsv);
    row.insert(QStringLiteral("editFlg"), QString::fromLatin1(ZavoniConst::FLG_ON));
    KifuRegistMc *regist = room.kifu_regist_mc;
    regist->displayByUserKifuIdAndProgress(n, pl.maxProgress);
    regist->onSave();
    return true;
}
