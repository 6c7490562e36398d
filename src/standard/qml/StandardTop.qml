pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Standard

// The standards' top: what the standards are, and the ways in. The information strip lies
// from y 555 and the ad strip below 720, so everything stands above them.
Item {
    id: screen
    required property StandardTopMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    PlainText {
        x: 20; y: 62; width: 440; height: 28
        verticalAlignment: Text.AlignVCenter
        text: "定跡"
        font.pixelSize: Theme.title
        font.bold: true
    }
    PlainText {
        x: 20; y: 88; width: 440; height: 18
        text: "定跡を見て、覚えて、挑戦しましょう"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }

    // The information panel.
    Rectangle {
        visible: screen.mc.information_mc.shown
        x: 16; y: 114; width: 448; height: 132
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        Column {
            x: 14; y: 12; width: parent.width - 28
            spacing: 6
            PlainText { width: parent.width; text: "定跡の学び方"; font.bold: true }
            PlainText {
                width: parent.width
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                elide: Text.ElideNone
                text: "定跡を選ぶと、手順が自動で再生されます。一手ずつの解説を読み、手順を覚えたら挑戦へ。三回間違えると挑戦は終了し、一度も間違えずに指し切ればパーフェクトです。"
                color: Theme.inkSoft
                font.pixelSize: Theme.small
            }
        }
    }

    component Way: Control {
        property string sub: ""
        touchInput: screen.mc.touchInput
        x: 16; width: 448; height: 84
        radius: 12
        fontSize: Theme.title
        PlainText {
            Accessible.ignored: true
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - 26
            text: parent.sub
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
    }
    Way {
        mc: screen.mc.btn_standard_category_mc
        y: 258
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "定跡一覧"
        accessibleName: "定跡一覧から探す"
    }
    Way {
        mc: screen.mc.btn_standard_list_mc
        y: 352
        label: "新着一覧"
        sub: "新しく加わった定跡"
        accessibleName: "新着の定跡"
    }
    Way {
        mc: screen.mc.btn_standard_comment_mc
        y: 446
        label: "定跡コメント一覧"
        sub: "すべての定跡へのコメント"
        accessibleName: "定跡コメント一覧"
    }
}
