#include "KifuSettingMc.h"
#include "KifuRegistMc.h"
#include "core/Btn.h"

namespace {
const QString TITLE_TXT = QStringLiteral("titleTxt");
}

KifuSettingMc::KifuSettingMc(Application *app, KifuRoom *room, KifuRegistMc *regist)
    : KifuScreen(app, room, regist, QStringLiteral("kifu_setting_mc")), regist(regist) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    btn_save_mc = addBtn("BtnSaveMc", [regist] { regist->onSave(); });
    btn_change_title_mc = addBtn("BtnChangeTitleMc", [regist] { regist->onChangeTitle(); });
    btn_output_kifu_mc = addBtn("BtnOutputKifuMc", [regist] { regist->onOutputKifu(); });
    // Taking back a move from here is left for later: the control does nothing yet.
    addBtn("BtnBackMc");
    addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    addBtn("BtnChangePlayMc", [this] { onChangePlay(); });
    addBtn("BtnChangeRegistMc");
}

void KifuSettingMc::display(bool waiting) {
    saveLook_ = waiting ? SaveWaiting : NothingToSave;
    Screen::display();
    emit changed();
}

void KifuSettingMc::onChangePlay() {
    regist->saveContinueFlg = false;
    unDisplay();
}

QString KifuSettingMc::titleInput() const {
    return text(TITLE_TXT);
}

void KifuSettingMc::setTitleInput(const QString &title) {
    setText(TITLE_TXT, title);
}
