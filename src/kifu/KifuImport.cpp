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

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString KifuImport::emptyMessage() {
    return QStringLiteral(
        "クリップボードに棋譜がありません。ほかの将棋ソフトでKIF、KI2、CSA、USIの棋譜をコピーしてください");
}

void KifuImport::fromClipboard() {
    const Clipboard *clipboard = app.platform().clipboard;
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.trimmed().isEmpty()) {
        room.kifu_regist_mc->setting()->setImportMessage(emptyMessage());
        return;
    }
    fromText(text);
}

bool KifuImport::decode(const QByteArray &bytes, QString *text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8.decode(bytes);
    if (!utf8.hasError())
        return true;
    QStringDecoder sjis("Shift_JIS");
    if (!sjis.isValid())
        return false;
    *text = sjis.decode(bytes);
    return !sjis.hasError();
}

void KifuImport::fromFile() {
    FileDialog *files = app.platform().files;
    KifuSettingMc *setting = room.kifu_regist_mc->setting();
    if (!files || !files->available()) {
        setting->setImportMessage(
            QStringLiteral("この端末ではファイルを開けません。クリップボードから読み込んでください"));
        return;
    }
    setting->setImportMessage(QString());
    files->askOpen(QStringLiteral("棋譜 (*.kif *.kifu *.ki2 *.ki2u *.csa *.usi *.txt);;すべて (*)"),
                   [this, setting](const QString &path) {
                       QFile file(path);
                       const QString name = QFileInfo(path).fileName();
                       if (!file.open(QIODevice::ReadOnly)) {
                           setting->setImportMessage(name + QStringLiteral(" を開けません"));
                           return;
                       }
                       // A record is a few kilobytes; a file far larger is no record.
                       const QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
                       QString text;
                       if (bytes.size() > MAX_FILE_BYTES || !decode(bytes, &text)) {
                           setting->setImportMessage(name + QStringLiteral(" は棋譜のファイルとして読めません"));
                           return;
                       }
                       if (text.trimmed().isEmpty()) {
                           setting->setImportMessage(name + QStringLiteral(" は空のファイルです"));
                           return;
                       }
                       fromText(text);
                   });
}

void KifuImport::fromText(const QString &text) {
    KifuRegistMc *regist = room.kifu_regist_mc;
    KifuSettingMc *setting = regist->setting();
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
