pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// Asks before the user votes to give the game up.
DetailPanelFrame {
    id: panel
    objectName: "giveupConfirm"
    required property GiveupConfirmMc mc
    property bool touchInput: false
    visible: mc.shown && mc.state === ScreenMc.Open
    cardHeight: 230

    PlainText {
        x: 24; y: 22; width: 300
        text: "投了に投票"
        font.pixelSize: Theme.title
        font.bold: true
        color: Theme.accent
    }
    Control {
        mc: panel.mc.btn_close_mini_mc
        touchInput: panel.touchInput
        x: 352; y: 16; width: 48; height: 40
        label: "✕"
        accessibleName: "閉じる"
    }
    PlainText {
        x: 24; y: 70; width: 376
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: "この対局の投了に投票します。よろしいですか？\nこの側の参加者全員が投了に投票すると、対局はそこで終わります。"
    }
    Control {
        mc: panel.mc.btn_no_mc
        touchInput: panel.touchInput
        x: 24; y: 162; width: 180; height: 48
        label: "やめる"
    }
    Control {
        mc: panel.mc.btn_yes_mc
        touchInput: panel.touchInput
        x: 220; y: 162; width: 180; height: 48
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "投了に投票する"
    }
}
