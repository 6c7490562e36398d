pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The user's own figures. The ad strip lies below y 720, so the panel ends above it.
Item {
    id: panel
    required property UserInfoMc mc
    required property Zavoni app
    readonly property Clip badge: mc.class_mc
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    PanelBlock {} // the screens below do not react while it is open
    Rectangle { anchors.fill: parent; color: Theme.paper }

    // One figure: a caption above, the value below.
    component Figure: Rectangle {
        id: fig
        property string caption: ""
        property string value: ""
        property string unit: ""
        width: 136; height: 66
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        PlainText {
            x: 10; y: 6; width: parent.width - 20
            text: fig.caption
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Row {
            x: 10; y: 28; spacing: 3
            PlainText {
                text: fig.value
                font.pixelSize: 22
                font.bold: true
                width: Math.min(implicitWidth, fig.width - 20 - unitText.implicitWidth)
            }
            PlainText {
                id: unitText
                y: 8
                text: fig.unit
                color: Theme.inkSoft
                font.pixelSize: Theme.small
            }
        }
    }

    // A rank among all users.
    component Rank: Rectangle {
        id: rank
        property string caption: ""
        property string value: ""
        property string all: ""
        width: 212; height: 66
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        PlainText {
            x: 12; y: 6; width: parent.width - 24
            text: rank.caption
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        PlainText {
            x: 12; y: 28; width: parent.width - 24
            text: rank.value + "位 / " + rank.all + "人中"
            font.pixelSize: 20
            font.bold: true
        }
    }

    // Name and class.
    Rectangle {
        x: 16; y: 68; width: 448; height: 76
        radius: 12
        color: Theme.panel
        border.color: Theme.line
        Rectangle {
            id: classBadge
            readonly property var letters: ["S", "A", "B", "C", "D", "E"]
            readonly property var colors: ["#8a5a12", "#9c3b22", "#3f6b4a", "#355f86", "#6b5a86", "#6f665a"]
            // The badge shows the class by number, from 1 (S) to the lowest (E).
            readonly property int lowest: letters.length
            readonly property int i: Math.max(0, Math.min(lowest, panel.badge ? panel.badge.state : lowest) - 1)
            x: 12; y: 10; width: 56; height: 56; radius: 28
            color: colors[i]
            PlainText {
                anchors.centerIn: parent
                text: classBadge.letters[classBadge.i]
                color: Theme.headerInk
                font.pixelSize: Theme.big
                font.bold: true
            }
        }
        PlainText {
            x: 82; y: 10; width: 350
            text: panel.mc.nameTxt || ""
            font.pixelSize: Theme.title
            font.bold: true
        }
        PlainText {
            x: 82; y: 42; width: 350
            text: classBadge.letters[classBadge.i] + "クラス"
            color: Theme.inkSoft
        }
    }

    Grid {
        x: 16; y: 156
        columns: 3
        spacing: 20
        Figure { caption: "勝ち"; value: panel.mc.winCntTxt || "0"; unit: "勝" }
        Figure { caption: "負け"; value: panel.mc.loseCntTxt || "0"; unit: "敗" }
        Figure { caption: "レート"; value: panel.mc.ratePointTxt || "0"; unit: "点" }
        Figure { caption: "MVP"; value: panel.mc.mvpCntTxt || "0"; unit: "回" }
        Figure { caption: "投票"; value: panel.mc.voteCntTxt || "0"; unit: "回" }
        Figure { caption: "いいね"; value: panel.mc.goodCntTxt || "0"; unit: "回" }
    }
    Row {
        x: 16; y: 328
        spacing: 24
        Rank { caption: "レート順位"; value: panel.mc.rateRankTxt || "0"; all: panel.mc.allTxt1 || "0" }
        Rank { caption: "勝利数順位"; value: panel.mc.winRankTxt || "0"; all: panel.mc.allTxt2 || "0" }
    }
    Row {
        x: 16; y: 406
        spacing: 20
        Figure { caption: "コイン"; value: panel.mc.coinTxt || "0"; unit: "枚" }
        Figure { caption: "見た定跡"; value: panel.mc.standardCountTxt || "0"; unit: "個" }
        Figure { caption: "クリアした定跡"; value: panel.mc.standardClearCountTxt || "0"; unit: "個" }
    }

    Control {
        mc: panel.mc.btn_user_reload_mc
        touchInput: panel.app.touchInput
        x: 16; y: 490; width: 216; height: 52
        label: "↻ 最新の情報にする"
        accessibleName: "最新の情報にする"
    }
    Control {
        mc: panel.mc.btn_coin_mc
        touchInput: panel.app.touchInput
        x: 248; y: 490; width: 216; height: 52
        face: Theme.wood
        label: "コインを増やす"
    }
    Control {
        id: blockOpen
        mc: panel.mc.btn_block_open_mc
        touchInput: panel.app.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 16; y: 554; width: 216; height: 52
        label: "ブロックを解除する"
    }
    Control {
        mc: panel.mc.btn_user_change_mc
        touchInput: panel.app.touchInput
        x: 248; y: 554; width: 216; height: 52
        label: "名前とパスワードを変える"
    }
    PlainText {
        x: 16; y: 618; width: 448
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        color: Theme.inkSoft
        font.pixelSize: Theme.small
        text: blockOpen.disabledLook ? "ブロック解除は、ブロックしている相手がいて、サーバーが解除を受け付けているときに使えます。"
                                     : "解除すると、あなたがブロックしたすべての人のコメントがまた表示されます。"
    }
}
