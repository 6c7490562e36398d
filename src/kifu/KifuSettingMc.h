#pragma once
#include "KifuScreen.h"
#include "core/RecordOut.h"

class Btn;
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
    RecordOutMc *record_out_mc;
    KifuRegistMc *regist;
    int saveLook_ = NothingToSave;
};
