/*
 * Writes a game record as KIF, KI2 or CSA text to the clipboard or to a file. A control first
 * closes the panel if it stands in one, then the record is fetched through source_ and text()
 * turns it into the chosen form. An empty text means failure, and `why` then holds the reason for
 * the notice. Saving tests the record before the file dialog opens and fetches it again in the
 * callback, where the suffix of the chosen path decides the form.
 */
#include "RecordOut.h"
#include "Application.h"
#include "Btn.h"
#include "ZavoniConst.h"
#include "platform/Platform.h"
#include "position/KifuFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
QString formatName(RecordOutMc::Format format) {
    switch (format) {
    case RecordOutMc::Format::Kif:
        return QStringLiteral("KIF");
    case RecordOutMc::Format::Ki2:
        return QStringLiteral("KI2");
    case RecordOutMc::Format::Csa:
        return QStringLiteral("CSA");
    }
    return {};
}

// Files in the forms shogi programs on a desktop expect: UTF-8 KIF and KI2 under the names
// kept for UTF-8 (.kifu, .ki2u), CSA as it is; lines end in CR LF, as those programs write them.
const QString FILE_FILTERS = QStringLiteral("KIF (*.kifu *.kif);;KI2 (*.ki2u *.ki2);;CSA (*.csa)");
} // namespace

RecordOutMc::RecordOutMc(Application *app, QObject *parent, Place place, std::function<Source()> source)
    : Screen(app, parent, QStringLiteral("record_out_mc")), app_(app), place_(place), source_(std::move(source)) {
    btn_copy_kif_mc = addBtn("BtnCopyKifMc", [this] {
        chosen();
        copy(Format::Kif);
    });
    btn_copy_ki2_mc = addBtn("BtnCopyKi2Mc", [this] {
        chosen();
        copy(Format::Ki2);
    });
    btn_copy_csa_mc = addBtn("BtnCopyCsaMc", [this] {
        chosen();
        copy(Format::Csa);
    });
    btn_save_file_mc = addBtn("BtnSaveFileMc", [this] {
        chosen();
        saveFile();
    });
    if (place == Place::Inline) {
        // Always there while the panel it stands in is; that panel answers the keys.
        display();
    } else {
        setDisplayStates(Open, Closed);
        gotoState(Closed);
        btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { unDisplay(); });
        bindKey(Qt::Key_Escape, btn_close_mini_mc);
    }
}

// A panel closes before the copy or save begins, so it is already gone when a notice or the file
// dialog appears; an inline one stays.
void RecordOutMc::chosen() {
    if (place_ == Place::Panel)
        unDisplay();
}

// `why` is written only on a refusal and must not be null. An empty startCsv skips the position
// test and so counts as the usual initial position.
QString RecordOutMc::text(const Source &source, Format format, QString *why) {
    // Compared as positions: a code may end in "_" or come from a writer of its own.
    if (!source.startCsv.isEmpty() &&
        Position::parse(source.startCsv.toStdString()) != Position::parse(ZavoniConst::DEFAULT_CSV)) {
        *why = QStringLiteral("平手の初期局面から始まらない棋譜は書き出せません");
        return {};
    }
    KifuRecord record;
    // Empty entries are dropped, so "a", "", "b" gives two moves, and a list of nothing but empty
    // entries is refused below like an empty list.
    for (const QString &m : source.moves)
        if (!m.isEmpty())
            record.moves.push_back(m.toStdString());
    if (record.moves.empty()) {
        *why = QStringLiteral("書き出す指し手がありません");
        return {};
    }
    record.title = source.title.toStdString();
    record.sente = source.sente.toStdString();
    record.gote = source.gote.toStdString();
    std::string out;
    switch (format) {
    case Format::Kif:
        out = KifuFormats::writeKif(record);
        break;
    case Format::Ki2:
        out = KifuFormats::writeKi2(record);
        break;
    case Format::Csa:
        out = KifuFormats::writeCsa(record);
        break;
    }
    return QString::fromStdString(out);
}

// The last suffix counts, in either case: "game.KI2U" is KI2. A path with another suffix, or with
// none, is written as KIF.
RecordOutMc::Format RecordOutMc::formatOfFile(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csa")
        return Format::Csa;
    if (suffix == u"ki2" || suffix == u"ki2u")
        return Format::Ki2;
    return Format::Kif;
}

QString RecordOutMc::copiedNotice(Format format) {
    return formatName(format) + QStringLiteral("形式でコピーしました");
}

QString RecordOutMc::savedNotice() {
    return QStringLiteral("ファイルに保存しました");
}

// Returns true only after the clipboard has accepted the text; each failure shows its own notice
// first.
bool RecordOutMc::copy(Format format) {
    QString why;
    const QString out = text(source_(), format, &why);
    if (out.isEmpty()) {
        app_->showNotice(QStringLiteral("コピーできません。") + why);
        return false;
    }
    Clipboard *clipboard = app_->platform().clipboard;
    if (!clipboard || !clipboard->setText(out)) {
        app_->showNotice(QStringLiteral("コピーできません。この端末ではクリップボードを使えません"));
        return false;
    }
    app_->showNotice(copiedNotice(format));
    return true;
}

void RecordOutMc::saveFile() {
    FileDialog *files = app_->platform().files;
    if (!files || !files->available()) {
        app_->showNotice(QStringLiteral("この端末ではファイルに保存できません。コピーをお使いください"));
        return;
    }
    // Refuses before the user has to choose a file. The tests on start position and moves are the
    // same for each form, so KIF can stand for whichever is picked later.
    QString why;
    if (text(source_(), Format::Kif, &why).isEmpty()) {
        app_->showNotice(QStringLiteral("保存できません。") + why);
        return;
    }
    // Characters that file systems may reject are replaced one for one: the title "A/B: 1"
    // suggests "A_B_ 1.kifu". A title of spaces alone gives "kifu.kifu".
    QString name = source_().title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("kifu");
    // The callback holds a bare `this`, so this object has to exist until the dialog has answered.
    files->askSave(name + QStringLiteral(".kifu"), FILE_FILTERS, [this](const QString &path) { writeFile(path); });
}

void RecordOutMc::writeFile(const QString &path) {
    QString why;
    // Read again: the screen may have moved on while the dialog was open.
    QString out = text(source_(), formatOfFile(path), &why);
    if (out.isEmpty()) {
        app_->showNotice(QStringLiteral("保存できません。") + why);
        return;
    }
    // Existing CR LF pairs are reduced to LF first; otherwise the next line would turn "\r\n" into
    // "\r\r\n".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\n', QStringLiteral("\r\n"));
    // QSaveFile puts the new content in place only at commit(), so a failed open or write leaves a
    // file already at that path as it was. It is opened without the Text flag, so the line ends
    // made above are written unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0 || !file.commit()) {
        app_->showNotice(QStringLiteral("保存できませんでした。") + QFileInfo(path).fileName() +
                         QStringLiteral(" に書き込めません"));
        return;
    }
    app_->showNotice(savedNotice());
}
