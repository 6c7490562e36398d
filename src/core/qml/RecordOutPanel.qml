pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The record out as a panel over a screen that shows a record: copy as KIF, KI2 or CSA, save
// in a file, close. What lies beneath takes no touches while it shows.
Item {
    id: panel
    required property RecordOutMc mc
    property bool touchInput: false
    visible: mc.displayFlg
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        x: 28; y: 300
        width: 424; height: 170
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        border.width: 1

        PlainText {
            x: 24; y: 22; width: 300
            text: "棋譜の書き出し"
            font.pixelSize: Theme.title
            font.bold: true
        }
        Control {
            mc: panel.mc.btn_close_mini_mc
            touchInput: panel.touchInput
            x: 352; y: 16; width: 48; height: 40
            label: "✕"
            accessibleName: "閉じる"
        }
        PlainText {
            x: 24; y: 62; width: 376
            text: "ほかの将棋ソフトで読める形式でコピー、または保存します"
            color: Theme.inkSoft
            font.pixelSize: Theme.small
            wrapMode: Text.Wrap
        }
        RecordOutRow {
            mc: panel.mc
            touchInput: panel.touchInput
            x: 24; y: 104; width: 376
            controlHeight: 44
        }
    }
}
