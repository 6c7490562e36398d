pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Kifu

// The settings panel over record entry: the title input with its change control, save in
// its two looks, output to the record's page, copy and save of the record, reading a record
// from the clipboard or a file with the reason when it cannot, the mode choice, one back and close. The entry below is dimmed and
// takes no touches.
Item {
    id: panel
    required property KifuSettingMc mc
    property bool touchInput: false
    // Which mode record entry is in, for the mode control's highlighted half.
    property bool playing: false
    visible: mc.shown && mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        id: card
        x: 28; y: 150
        width: 424; height: 520
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        border.width: 1

        PlainText {
            x: 24; y: 22; width: 300
            text: "棋譜の設定"
            font.pixelSize: Theme.title
            font.bold: true
        }
        Control {
            mc: panel.mc.btn_close_mini_mc
            touchInput: panel.touchInput
            x: 352; y: 16; width: 48; height: 40
            label: "✕"
        }

        // ---- title ------------------------------------------------------------------------
        PlainText {
            x: 24; y: 66; width: 376
            text: "タイトル"
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Rectangle {
            x: 24; y: 86; width: 250; height: 44
            radius: 8
            color: "#ffffff"
            border.color: title.activeFocus ? Theme.accent : Theme.line
            border.width: title.activeFocus ? 2 : 1
            TextInput {
                id: title
                objectName: "titleInput"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                verticalAlignment: TextInput.AlignVCenter
                font.family: Theme.font
                font.pixelSize: Theme.body
                color: Theme.ink
                clip: true
                activeFocusOnPress: true
                activeFocusOnTab: Modal.reaches(this) || activeFocus
                Accessible.role: Accessible.EditableText
                Accessible.name: "棋譜のタイトル"
                Accessible.ignored: !Modal.reaches(this)
                text: panel.mc.titleTxt
                onTextEdited: panel.mc.typed("titleTxt", text)
            }
        }
        Control {
            mc: panel.mc.btn_change_title_mc
            touchInput: panel.touchInput
            x: 284; y: 86; width: 116; height: 44
            fontSize: Theme.small
            label: "タイトル変更"
        }

        // ---- save and output ------------------------------------------------------------------
        Control {
            readonly property bool waiting: panel.mc.saveLook === KifuSettingMc.SaveWaiting
            mc: panel.mc.btn_save_mc
            touchInput: panel.touchInput
            x: 24; y: 142; width: 376; height: 48
            face: waiting ? Theme.accent : Theme.panel
            faceInk: waiting ? Theme.headerInk : Theme.inkSoft
            label: waiting ? "棋譜を保存する" : "保存する棋譜はありません"
        }
        Control {
            mc: panel.mc.btn_output_kifu_mc
            touchInput: panel.touchInput
            x: 24; y: 198; width: 376; height: 42
            label: "棋譜をWebに出力する"
        }
        RecordOutRow {
            mc: panel.mc.record_out_mc
            touchInput: panel.touchInput
            x: 24; y: 248; width: 376
            controlHeight: 40
        }
        Control {
            mc: panel.mc.btn_import_kifu_mc
            touchInput: panel.touchInput
            x: 24; y: 296; width: 184; height: 42
            fontSize: Theme.small
            label: "クリップボードから読込"
            accessibleName: "クリップボードの棋譜を読み込む"
        }
        Control {
            mc: panel.mc.btn_import_file_mc
            touchInput: panel.touchInput
            x: 216; y: 296; width: 184; height: 42
            fontSize: Theme.small
            label: "ファイルから読込"
            accessibleName: "ファイルの棋譜を読み込む"
        }
        PlainText {
            id: importMessage
            objectName: "importMessage"
            visible: text !== ""
            x: 24; y: 344; width: 376; height: 56
            text: panel.mc.importTxt
            color: Theme.accent
            font.pixelSize: Theme.small
            wrapMode: Text.Wrap
            maximumLineCount: 3
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible || !Modal.reaches(this)
            onTextChanged: Speech.say(importMessage.text)
        }

        // ---- mode and one back ------------------------------------------------------------------
        Control {
            mc: panel.mc.btn_change_play_mc
            touchInput: panel.touchInput
            x: 24; y: 404; width: 184; height: 44
            face: panel.playing ? Theme.accentSoft : Theme.panel
            faceInk: panel.playing ? Theme.accent : Theme.ink
            label: "再生モード"
        }
        Control {
            mc: panel.mc.btn_change_regist_mc
            touchInput: panel.touchInput
            x: 216; y: 404; width: 184; height: 44
            face: panel.playing ? Theme.panel : Theme.accentSoft
            faceInk: panel.playing ? Theme.ink : Theme.accent
            label: "入力モード"
        }
        Control {
            mc: panel.mc.btn_back_mc
            touchInput: panel.touchInput
            x: 24; y: 458; width: 376; height: 44
            label: "戻る"
        }
    }
}
