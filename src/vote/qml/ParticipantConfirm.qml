pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// Asks before the user takes a side.
DetailPanelFrame {
    id: panel
    required property ParticipantConfirmMc mc
    property bool touchInput: false
    visible: mc.shown && mc.state !== ParticipantConfirmMc.Hidden
    cardHeight: 210

    PlainText {
        x: 24; y: 22; width: 376
        text: panel.mc.state === ParticipantConfirmMc.Gote ? "後手で参加" : "先手で参加"
        font.pixelSize: Theme.title
        font.bold: true
        color: Theme.accent
    }
    PlainText {
        x: 24; y: 64; width: 376
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: panel.mc.confirmTxt
    }
    PlainText {
        x: 24; y: 96; width: 376
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: "参加すると、その側の手番ごとに投票できます。"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Control {
        mc: panel.mc.btn_no_mc
        touchInput: panel.touchInput
        x: 24; y: 140; width: 180; height: 48
        label: "やめる"
    }
    Control {
        mc: panel.mc.btn_yes_mc
        touchInput: panel.touchInput
        x: 220; y: 140; width: 180; height: 48
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "参加する"
    }
}
