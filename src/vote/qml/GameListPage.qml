pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The page of a game list: title and back control, eight rows, and paging above the ad strip
// (y 720).
Item {
    id: page
    required property GameListScreen mc
    property string title: ""
    property string sub: ""
    readonly property PageGameListMc pageLabel: mc.page_mc
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    PlainText {
        x: 20; y: 62; width: 320; height: 28
        verticalAlignment: Text.AlignVCenter
        text: page.title
        font.pixelSize: Theme.title
        font.bold: true
    }
    PlainText {
        x: 20; y: 88; width: 320; height: 18
        text: page.sub
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Control {
        mc: page.mc.btn_back_mini_mc
        touchInput: page.mc.touchInput
        x: 364; y: 62; width: 100; height: 44
        label: "戻る"
    }

    Column {
        x: 16; y: 114
        spacing: 4
        Repeater {
            model: 8
            delegate: GameUnit {
                required property int index
                unit: page.mc.units[index]
                touchInput: page.mc.touchInput
            }
        }
    }

    Control {
        mc: page.mc.btn_game_list_back_mc
        touchInput: page.mc.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 16; y: 642; width: 128; height: 42
        label: "◀ 前へ"
        accessibleName: "前のページ"
    }
    PlainText {
        x: 152; y: 642; width: 176; height: 42
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: page.pageLabel.pageTxt === "" ? "" : page.pageLabel.pageTxt + " / " + page.pageLabel.pagemaxTxt + " ページ"
    }
    Control {
        mc: page.mc.btn_game_list_next_mc
        touchInput: page.mc.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 336; y: 642; width: 128; height: 42
        label: "次へ ▶"
        accessibleName: "次のページ"
    }
}
