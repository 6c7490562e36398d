pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core
import Zavoni.Standard

// A standard move by move: the board on top, then the move and its explanation, and the
// controls above the news line (y 688). The description layout puts gote's hand at the top
// of the stage, under the header; the board is drawn a little smaller and lower so that both
// hands show. It takes no taps, so nothing maps a touch through this.
Item {
    id: screen
    required property StandardDescriptionMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Item {
        x: 36; y: 58
        width: 480; height: 820
        scale: 0.868
        transformOrigin: Item.TopLeft
        Board {
            mc: screen.mc
            touchInput: screen.mc.touchInput
        }
    }

    PlainText {
        x: 16; y: 504; width: 448; height: 18
        text: screen.mc.titleTxt
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Row {
        x: 16; y: 522; spacing: 12
        PlainText {
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.progressTxt
            font.bold: true
        }
        PlainText {
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.handTxt
            font.pixelSize: Theme.title
            font.bold: true
            color: Theme.accent
        }
    }
    ScrollText {
        x: 12; y: 556; width: 456; height: 80
        text: screen.mc.descriptionTxt
    }

    component Step: Control {
        touchInput: screen.mc.touchInput
        y: 642; height: 42
        disabledLook: mc.state === Btn.Disabled
    }
    Step {
        mc: screen.mc.btn_back_mini_mc
        x: 12; width: 72
        label: "戻る"
    }
    Step {
        mc: screen.mc.btn_play_back_mc
        x: 92; width: 112
        label: "◀ 前の手"
        accessibleName: "前の手"
    }
    Step {
        mc: screen.mc.btn_play_next_mc
        x: 212; width: 112
        label: "次の手 ▶"
        accessibleName: "次の手"
    }
    Step {
        mc: screen.mc.btn_description_write_mc
        x: 332; width: 136
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "この手にコメント"
    }
}
