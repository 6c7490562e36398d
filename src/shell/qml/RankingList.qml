pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The rate ranking and the win-count ranking, ten rows a page.
Item {
    id: screen
    required property RankingListMc mc
    required property Zavoni app
    readonly property bool rate: mc.state === RankingListMc.Rate
    visible: mc.state === RankingListMc.Rate || mc.state === RankingListMc.WinCount
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    PlainText {
        x: 20; y: 64; width: 300; height: 44
        verticalAlignment: Text.AlignVCenter
        text: "ランキング"
        font.pixelSize: Theme.title
        font.bold: true
    }
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.app.touchInput
        x: 364; y: 64; width: 100; height: 44
        label: "戻る"
    }

    // The two switches: the one shown is drawn as the chosen tab.
    Control {
        mc: screen.mc.btn_rate_ranking_mc
        touchInput: screen.app.touchInput
        x: 16; y: 112; width: 220; height: 44
        face: screen.rate ? Theme.accent : Theme.panel
        faceInk: screen.rate ? Theme.headerInk : Theme.ink
        label: "レート"
        accessibleDescription: screen.rate ? "表示中" : ""
        accessibleRole: Accessible.PageTab
    }
    Control {
        mc: screen.mc.btn_win_count_ranking_mc
        touchInput: screen.app.touchInput
        x: 244; y: 112; width: 220; height: 44
        face: !screen.rate ? Theme.accent : Theme.panel
        faceInk: !screen.rate ? Theme.headerInk : Theme.ink
        label: "勝利数"
        accessibleDescription: !screen.rate ? "表示中" : ""
        accessibleRole: Accessible.PageTab
    }
    PlainText {
        x: 16; y: 160; width: 448; height: 22
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.dataTxt
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }

    // The column heads and the ten row units of the state shown.
    Row {
        x: 16; y: 184
        PlainText { width: 72; text: "順位"; color: Theme.inkSoft; font.pixelSize: Theme.small; horizontalAlignment: Text.AlignHCenter }
        PlainText { width: 260; text: "名前"; color: Theme.inkSoft; font.pixelSize: Theme.small }
        PlainText { width: 116; text: screen.rate ? "レート" : "勝利数"; color: Theme.inkSoft; font.pixelSize: Theme.small; horizontalAlignment: Text.AlignRight; rightPadding: 12 }
    }
    Column {
        x: 16; y: 204
        spacing: 2
        Repeater {
            model: 10
            delegate: Rectangle {
                id: row
                required property int index
                readonly property RankingUnitMc unit: (screen.rate ? screen.mc.rateUnits : screen.mc.winUnits)[index]
                readonly property bool empty: !unit || unit.state === RankingUnitMc.Empty
                readonly property bool mine: unit !== null && unit.state === RankingUnitMc.Mine
                width: 448; height: 34
                radius: 6
                color: empty ? "transparent" : mine ? Theme.accentSoft : Theme.panel
                border.color: empty ? Theme.line : mine ? Theme.accent : Theme.line
                border.width: 1
                opacity: empty ? 0.5 : 1
                PlainText {
                    x: 0; width: 72; height: parent.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    visible: !row.empty
                    text: row.unit ? row.unit.rankTxt + "位" : ""
                    font.bold: true
                    color: row.mine ? Theme.accent : Theme.ink
                }
                PlainText {
                    x: 72; width: 260; height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    visible: !row.empty
                    text: row.unit ? row.unit.nameTxt : ""
                    font.bold: row.mine
                }
                PlainText {
                    x: 332; width: 104; height: parent.height
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    visible: !row.empty
                    text: row.unit ? row.unit.pointTxt + (screen.rate ? " 点" : " 勝") : ""
                }
            }
        }
    }

    // Paging and the jump to the user's own row.
    Control {
        mc: screen.mc.btn_game_list_back_mc
        touchInput: screen.app.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 16; y: 574; width: 128; height: 48
        label: "◀ 前へ"
        accessibleName: "前のページ"
    }
    PlainText {
        x: 152; y: 574; width: 176; height: 48
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.pageTxt === "" ? "" : screen.mc.pageTxt + " / " + screen.mc.pagemaxTxt + " ページ"
        font.pixelSize: Theme.body
    }
    Control {
        mc: screen.mc.btn_game_list_next_mc
        touchInput: screen.app.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 336; y: 574; width: 128; height: 48
        label: "次へ ▶"
        accessibleName: "次のページ"
    }
    Control {
        mc: screen.mc.btn_mine_round_mc
        touchInput: screen.app.touchInput
        x: 16; y: 630; width: 448; height: 48
        face: Theme.wood
        label: "自分の順位のページへ"
    }
}
