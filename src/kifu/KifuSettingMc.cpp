#include "KifuSettingMc.h"
#include "KifuRegistMc.h"
#include "KifuRoom.h"
#include "core/Btn.h"
#include "core/RecordOut.h"

namespace {
const QString TITLE_TXT = QStringLiteral("titleTxt");
const QString IMPORT_TXT = QStringLiteral("importTxt");
} // namespace

KifuSettingMc::KifuSettingMc(Application *app, KifuRoom *room, KifuRegistMc *regist)
    : KifuScreen(app, room, regist, QStringLiteral("kifu_setting_mc")), regist(regist) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    btn_save_mc = addBtn("BtnSaveMc", [regist] { regist->onSave(); });
    btn_change_title_mc = addBtn("BtnChangeTitleMc", [regist] { regist->onChangeTitle(); });
    btn_output_kifu_mc = addBtn("BtnOutputKifuMc", [regist] { regist->onOutputKifu(); });
    btn_import_kifu_mc = addBtn("BtnImportKifuMc", [room] { room->kifu_import.fromClipboard(); });
    btn_import_file_mc = addBtn("BtnImportFileMc", [room] { room->kifu_import.fromFile(); });
    // Taking back a move from here is left for later: the control does nothing yet.
    btn_back_mc = addBtn("BtnBackMc");
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
    // The title input is the panel's one field: Enter in it changes the title.
    bindKey(Qt::Key_Return, btn_change_title_mc);
    record_out_mc = new RecordOutMc(app, this, RecordOutMc::Place::Inline, [regist] { return regist->recordOut(); });
    btn_change_play_mc = addBtn("BtnChangePlayMc", [this] { onChangePlay(); });
    btn_change_regist_mc = addBtn("BtnChangeRegistMc", [this] { onChangeRegist(); });
}

void KifuSettingMc::display(bool waiting) {
    saveLook_ = waiting ? SaveWaiting : NothingToSave;
    setImportMessage(QString());
    Screen::display();
    emit changed();
}

void KifuSettingMc::onChangePlay() {
    regist->saveContinueFlg = false;
    regist->setPlaying(true);
    unDisplay();
}

void KifuSettingMc::onChangeRegist() {
    regist->setPlaying(false);
    unDisplay();
}

QString KifuSettingMc::titleInput() const {
    return text(TITLE_TXT);
}

void KifuSettingMc::setTitleInput(const QString &title) {
    setText(TITLE_TXT, title);
}

QString KifuSettingMc::importMessage() const {
    return text(IMPORT_TXT);
}

void KifuSettingMc::setImportMessage(const QString &message) {
    setText(IMPORT_TXT, message);
    emit changed();
}
