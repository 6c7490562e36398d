pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The coin panel: earn coins through the offerwall or on the coin page.
Item {
    id: panel
    required property CoinGetMc mc
    required property Zavoni app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    PanelBlock {}
    Rectangle { anchors.fill: parent; color: "#99000000" }
    Rectangle {
        x: 40; y: 150; width: 400; height: 380
        radius: 16
        color: Theme.panel
        border.color: Theme.line
        Row {
            x: 24; y: 24; spacing: 10
            Rectangle {
                width: 34; height: 34; radius: 17
                color: Theme.wood; border.color: Theme.woodDark; border.width: 2
                PlainText { anchors.centerIn: parent; text: "C"; font.bold: true; color: Theme.accent }
            }
            PlainText { height: 34; verticalAlignment: Text.AlignVCenter; text: "コインを手に入れる"; font.pixelSize: Theme.title; font.bold: true }
        }
        PlainText {
            x: 24; y: 74; width: 352
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: "コインは作戦の投稿や棋譜の追加に使えます。手に入れたコインは、次のログインや、ユーザー情報の「最新の情報にする」で残高に反映されます。"
            color: Theme.inkSoft
            font.pixelSize: 15
        }
        Control {
            mc: panel.mc.btn_reward_coin_mc
            touchInput: panel.app.touchInput
            x: 24; y: 170; width: 352; height: 56
            face: Theme.accent; faceInk: Theme.headerInk
            label: "無料でコインをもらう"
        }
        Control {
            mc: panel.mc.btn_game_for_coin_mc
            touchInput: panel.app.touchInput
            x: 24; y: 238; width: 352; height: 56
            label: "コインのページを開く"
        }
        Control {
            mc: panel.mc.btn_close_mini_mc
            touchInput: panel.app.touchInput
            x: 24; y: 312; width: 352; height: 44
            label: "閉じる"
        }
    }
}
