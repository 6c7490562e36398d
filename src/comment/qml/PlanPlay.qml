pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Comment

// The playback of a plan over the comment detail: the entry shown, the board of the plan's
// positions, and stepping with the way back above the news line.
Item {
    id: panel
    required property PlanPlayMc mc
    visible: mc.shown && mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: Theme.paper
        PanelBlock {}
    }

    Board {
        mc: panel.mc
        touchInput: panel.mc.touchInput
    }

    PlainText {
        x: 16; y: 95; width: 220; height: 13
        verticalAlignment: Text.AlignVCenter
        text: "作戦の再生"
        font.pixelSize: 11
        font.bold: true
    }
    PlainText {
        x: 244; y: 95; width: 220; height: 13
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: panel.mc.progress === 1 ? "はじめの局面" : (panel.mc.progress - 1) + " / " + (panel.mc.maxProgress - 1) + " 手目"
        color: Theme.inkSoft
        font.pixelSize: 11
    }

    component Step: Control {
        touchInput: panel.mc.touchInput
        disabledLook: mc !== null && mc.state === Btn.Disabled
        y: 638; width: 120; height: 44
    }
    Step { mc: panel.mc.btn_play_back_mc; x: 16; label: "◀ 一手"; accessibleName: "一手戻る" }
    Step { mc: panel.mc.btn_play_next_mc; x: 144; label: "一手 ▶"; accessibleName: "一手進む" }
    Control {
        mc: panel.mc.btn_back_mini_mc
        touchInput: panel.mc.touchInput
        x: 372; y: 638; width: 92; height: 44
        label: "戻る"
        accessibleName: "再生をやめる"
    }
}
