pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Kifu

// The user's records, eight a page: add and reload on top, paging above the news line (y 688).
Item {
    id: screen
    required property KifuTopMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    PlainText {
        x: 20; y: 62; width: 320; height: 28
        verticalAlignment: Text.AlignVCenter
        text: "棋譜"
        font.pixelSize: Theme.title
        font.bold: true
    }
    PlainText {
        visible: !screen.mc.kept_mc.shown
        x: 20; y: 88; width: 320; height: 18
        text: "自分の棋譜を残して見返せます"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    // Moves of an earlier run that no save carried yet: said beside the title, in place of
    // the subtitle, at the size of the other hints.
    PlainText {
        id: kept
        objectName: "keptHint"
        visible: screen.mc.kept_mc.shown
        x: 68; y: 58; width: 288; height: 52
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.keptTxt
        color: Theme.accent
        font.pixelSize: Theme.small
        font.bold: true
        wrapMode: Text.Wrap
        maximumLineCount: 3
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible || !Modal.reaches(this)
        onTextChanged: if (kept.visible) Speech.say(kept.text)
        onVisibleChanged: if (kept.visible) Speech.say(kept.text)
    }
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.mc.touchInput
        x: 364; y: 62; width: 100; height: 44
        label: "戻る"
    }
    Control {
        id: add
        mc: screen.mc.btn_add_kifu_mc
        touchInput: screen.mc.touchInput
        x: 16; y: 112; width: 300; height: 44
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "＋ 棋譜を追加"
    }
    Control {
        mc: screen.mc.btn_reload_mc
        touchInput: screen.mc.touchInput
        x: 328; y: 112; width: 136; height: 44
        label: "更新"
    }

    Column {
        x: 16; y: 164
        spacing: 4
        Repeater {
            model: 8
            delegate: KifuUnit {
                required property int index
                unit: screen.mc.units[index]
                touchInput: screen.mc.touchInput
            }
        }
    }

    Control {
        mc: screen.mc.btn_kifu_back_mc
        touchInput: screen.mc.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 16; y: 640; width: 128; height: 42
        label: "◀ 前へ"
    }
    PlainText {
        x: 152; y: 640; width: 176; height: 42
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.pageTxt === "" ? "" : screen.mc.pageTxt + " / " + screen.mc.pagemaxTxt + " ページ"
    }
    Control {
        mc: screen.mc.btn_kifu_next_mc
        touchInput: screen.mc.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 336; y: 640; width: 128; height: 42
        label: "次へ ▶"
    }

    // The hint under the add control until it was used once; touches pass through it.
    Rectangle {
        visible: screen.mc.hint_mc.shown
        x: 16; y: add.y + add.height + 8; width: 300; height: 40
        radius: 8
        color: Theme.header
        Rectangle {
            x: 40; y: -6; width: 12; height: 12; rotation: 45
            color: Theme.header
        }
        PlainText {
            anchors.fill: parent
            anchors.margins: 6
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: "ここから新しい棋譜を作れます"
            color: Theme.headerInk
            font.pixelSize: Theme.body
        }
    }

    AddConfirm {
        mc: screen.mc.add_confirm_mc
        touchInput: screen.mc.touchInput
    }
}
