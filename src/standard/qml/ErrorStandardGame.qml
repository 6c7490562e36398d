pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Standard

// The clear of a challenge was not recorded: the whole screen asks to send it again, so the
// challenge beneath cannot be reached meanwhile.
Item {
    id: panel
    required property ErrorStandardGameMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper; PanelBlock {} }
    Rectangle {
        x: 40; y: 200; width: 400; height: 260
        radius: 18
        color: Theme.panel
        border.color: Theme.accent
        border.width: 2
        PlainText {
            x: 20; y: 28; width: 360
            horizontalAlignment: Text.AlignHCenter
            text: "通信エラー"
            color: Theme.accent
            font.pixelSize: Theme.big
            font.bold: true
        }
        PlainText {
            x: 20; y: 82; width: 360
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: "クリアを記録できませんでした。\nもう一度送信してください。"
        }
        Control {
            mc: panel.mc.btn_retry_mc
            touchInput: panel.mc.touchInput
            x: 60; y: 176; width: 280; height: 52
            face: Theme.accent
            faceInk: Theme.headerInk
            label: "もう一度送信する"
        }
    }
}
