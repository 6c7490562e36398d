pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The top page: the three areas of the community.
Item {
    id: page
    required property Clip mc
    required property QtObject app
    visible: mc.state === 2
    width: 480
    height: 820

    // A title with a line below it; the control's own label stays empty.
    component Area: Control {
        id: area
        property string title: ""
        property string sub: ""
        touchInput: page.app.touchInput
        x: 24; width: 432; height: 128
        radius: 14
        face: Theme.panel
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 28
            text: area.title
            font.pixelSize: Theme.big
            font.bold: true
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 80
            text: area.sub
            color: Theme.inkSoft
            font.pixelSize: Theme.body
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.paper }
    Area { mc: page.mc.child("btn_vote_shogi_mc"); y: 72; title: "投票将棋"; sub: "みんなで一手を決める対局" }
    Area { mc: page.mc.child("btn_joseki_mc"); y: 212; title: "定跡"; sub: "定跡を学んで、覚えて、挑戦する" }
    Area { mc: page.mc.child("btn_top_kifu_mc"); y: 352; title: "棋譜"; sub: "自分の対局を記録する" }
    // The drawn information area (state 1 shown).
    Rectangle {
        readonly property Clip info: page.mc.child("top_information_mc")
        visible: info !== null && info.state === 1
        x: 24; y: 494; width: 320; height: 44
        radius: 8
        color: Theme.accentSoft
        PlainText {
            anchors.fill: parent
            anchors.margins: 6
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            verticalAlignment: Text.AlignVCenter
            text: "はじめての方は、ヘルプの「アカウント」と「投票のしかた」をどうぞ。"
            font.pixelSize: Theme.small
        }
    }
    Control {
        mc: page.mc.child("btn_help_mc")
        touchInput: page.app.touchInput
        x: 356; y: 494; width: 100; height: 44
        label: "ヘルプ"
    }
}
