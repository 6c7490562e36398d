pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Kifu

// The add confirmation over the record list: what a new record costs, or that the coins fall
// short. The list below is dimmed and takes no touches.
Item {
    id: panel
    required property AddConfirmMc mc
    property bool touchInput: false
    readonly property bool enough: mc.state === AddConfirmMc.UseCoins
    visible: mc.shown && mc.state !== AddConfirmMc.Hidden
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        x: 28; y: 250; width: 424; height: 250
        radius: 14
        color: Theme.panel
        border.color: Theme.line

        PlainText {
            x: 24; y: 22; width: 300
            text: "棋譜を追加する"
            font.pixelSize: Theme.title
            font.bold: true
        }
        Control {
            mc: panel.mc.btn_close_mini_mc
            touchInput: panel.touchInput
            visible: !panel.enough
            x: 352; y: 16; width: 48; height: 40
            label: "✕"
        }
        PlainText {
            x: 24; y: 70; width: 376
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: panel.enough ? "無料で作れる10局を使いました。この棋譜の追加にはコイン10枚を使います。よろしいですか？"
                               : "無料で作れる10局を使いました。棋譜の追加にはコイン10枚が必要ですが、コインが足りません。"
        }
        Control {
            mc: panel.mc.btn_coin_mc
            touchInput: panel.touchInput
            visible: !panel.enough
            x: 24; y: 180; width: 376; height: 48
            face: Theme.wood
            label: "コインを増やす"
            fontSize: Theme.title
        }
        Control {
            mc: panel.mc.btn_no_mc
            touchInput: panel.touchInput
            visible: panel.enough
            x: 24; y: 180; width: 180; height: 48
            label: "やめる"
        }
        Control {
            mc: panel.mc.btn_yes_mc
            touchInput: panel.touchInput
            visible: panel.enough
            x: 220; y: 180; width: 180; height: 48
            face: Theme.accent
            faceInk: Theme.headerInk
            label: "コイン10枚で追加"
        }
    }
}
