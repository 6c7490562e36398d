pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Standard

// The category browser: the title of its depth, nine categories a page and paging.
Item {
    id: screen
    required property StandardCategoryMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    PlainText {
        x: 20; y: 62; width: 330; height: 28
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.titleTxt
        font.pixelSize: Theme.title
        font.bold: true
    }
    PlainText {
        x: 20; y: 88; width: 330; height: 18
        text: "カテゴリを選んでください"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.mc.touchInput
        x: 364; y: 62; width: 100; height: 44
        label: "戻る"
    }

    Column {
        x: 16; y: 114
        spacing: 4
        Repeater {
            model: 9
            delegate: CategoryUnit {
                required property int index
                unit: screen.mc.units[index]
                touchInput: screen.mc.touchInput
            }
        }
    }

    StandardPaging {
        backBtn: screen.mc.btn_game_list_back_mc
        nextBtn: screen.mc.btn_game_list_next_mc
        pageTxt: screen.mc.pageTxt
        pagemaxTxt: screen.mc.pagemaxTxt
        touchInput: screen.mc.touchInput
    }
}
