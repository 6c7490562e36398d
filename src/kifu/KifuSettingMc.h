#pragma once
#include "KifuScreen.h"
#include "core/RecordOut.h"

#include "core/Btn.h"
class KifuRegistMc;

// The settings panel over record entry: save every edited record, retitle the record shown,
// open its output page. Its title input keeps what the user typed in its titleTxt field.
class KifuSettingMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by record entry")
    Q_PROPERTY(int saveLook READ saveLook NOTIFY changed FINAL)
    Q_PROPERTY(RecordOutMc *record_out_mc READ recordOut CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_import_file_mc READ importFile CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_save_mc MEMBER btn_save_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_change_title_mc MEMBER btn_change_title_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_output_kifu_mc MEMBER btn_output_kifu_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_import_kifu_mc MEMBER btn_import_kifu_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mc MEMBER btn_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_change_play_mc MEMBER btn_change_play_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_change_regist_mc MEMBER btn_change_regist_mc CONSTANT FINAL)
    Q_PROPERTY(QString titleTxt READ titleInput NOTIFY changed FINAL)
    Q_PROPERTY(QString importTxt READ importMessage NOTIFY changed FINAL)
public:
    // The save control's two looks.
    enum SaveLook { SaveWaiting = 1, NothingToSave = 2 };
    Q_ENUM(SaveLook)

    KifuSettingMc(Application *app, KifuRoom *room, KifuRegistMc *regist);

    using Screen::display;
    void display(bool waiting);
    void closeMini() { unDisplay(); }
    // The play choice of the mode control: there is no play screen, so it closes the panel,
    // stops a running sweep and marks record entry as playing back; the entry choice ends
    // the playback and closes the panel.
    void onChangePlay();
    void onChangeRegist();

    QString titleInput() const;
    void setTitleInput(const QString &title);
    int saveLook() const { return saveLook_; }

    Btn *btn_save_mc;
    Btn *btn_change_title_mc;
    Btn *btn_output_kifu_mc;
    Btn *btn_import_kifu_mc;
    // Copy and save of the record shown; reading a record from a file.
    RecordOutMc *recordOut() const { return record_out_mc; }
    Btn *importFile() const { return btn_import_file_mc; }

    // Why the record on the clipboard was not imported, shown in the panel ("" for nothing).
    QString importMessage() const;
    void setImportMessage(const QString &message);

private:
    Btn *btn_import_file_mc;
    Btn *btn_back_mc;
    Btn *btn_close_mini_mc;
    Btn *btn_change_play_mc;
    Btn *btn_change_regist_mc;
    RecordOutMc *record_out_mc;
    KifuRegistMc *regist;
    int saveLook_ = NothingToSave;
};
