pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Comment

// The plan composer: the side to move and the moves entered over the board that takes moves
// for both sides (signs and the promotion prompt come with it), one move back, the plan's
// posting and the way back above the news line. The pop-up for the plan's comment lies over
// it all; while it shows, the composer cannot be reached.
Item {
    id: screen
    required property PlanFieldMc mc
    required property var app
    readonly property Clip pop: mc.comment_pop_mc
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Item {
        anchors.fill: parent
        visible: !screen.pop.shown

        Board {
            mc: screen.mc
            touchInput: screen.mc.touchInput
        }

        Rectangle {
            readonly property bool sente: screen.mc.teban_mc.state === PlanFieldMc.Sente
            x: 16; y: 95; width: 92; height: 13
            radius: 6.5
            color: sente ? Theme.header : Theme.panel
            border.color: Theme.header
            border.width: 1
            PlainText {
                anchors.centerIn: parent
                text: parent.sente ? "▲ 先手番" : "△ 後手番"
                color: parent.sente ? Theme.headerInk : Theme.ink
                font.pixelSize: 11
                font.bold: true
            }
        }
        PlainText {
            x: 116; y: 95; width: 348; height: 13
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: "作戦 " + screen.mc.progress + " / 15 手" + (screen.mc.progress === 15 ? "　これで決定します" : "")
            color: Theme.inkSoft
            font.pixelSize: 11
        }

        Control {
            mc: screen.mc.btn_play_back_mc
            touchInput: screen.mc.touchInput
            x: 16; y: 638; width: 120; height: 44
            label: "◀ 一手戻る"
            accessibleName: "一手戻る"
        }
        Control {
            mc: screen.mc.btn_write_mc
            touchInput: screen.mc.touchInput
            x: 148; y: 638; width: 180; height: 44
            face: Theme.accent
            faceInk: Theme.headerInk
            label: "この作戦で書く"
        }
        Control {
            mc: screen.mc.btn_back_mini_mc
            touchInput: screen.mc.touchInput
            x: 340; y: 638; width: 124; height: 44
            label: "戻る"
        }
    }

    // The pop-up's own view, made when it first shows.
    Loader {
        id: popView
        anchors.fill: parent
        active: screen.pop.shown
        onActiveChanged: if (active && !item) setSource(Qt.resolvedUrl("CommentPopForPlan.qml"), { "mc": screen.pop })
    }
}
