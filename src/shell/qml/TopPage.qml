pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The top page: the three areas of the community.
Item {
    id: page
    required property TopPageMc mc
    required property Zavoni app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    component Area: TopPageArea { touchInput: page.app.touchInput }

    Rectangle { anchors.fill: parent; color: Theme.paper }
    Area { mc: page.mc.btn_vote_shogi_mc; y: 72; title: "投票将棋"; sub: "みんなで一手を決める対局" }
    Area { mc: page.mc.btn_joseki_mc; y: 212; title: "定跡"; sub: "定跡を学んで、覚えて、挑戦する" }
    Area { mc: page.mc.btn_top_kifu_mc; y: 352; title: "棋譜"; sub: "自分の対局を記録する" }
    // The drawn information area.
    Rectangle {
        readonly property Clip info: page.mc.top_information_mc
        visible: info !== null && info.state === TopInformationMc.Drawn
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
        mc: page.mc.btn_help_mc
        touchInput: page.app.touchInput
        x: 356; y: 494; width: 100; height: 44
        label: "ヘルプ"
    }
}
