pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Kifu

// Record entry: the turn mark, the record's number and title and the move number, the board
// that takes moves for both sides (signs and the promotion prompt come with it), the four
// stepping controls, settings and the way back, and the neighbouring records under the news
// line. The settings panel stands over it all.
Item {
    id: screen
    required property KifuRegistMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Board {
        mc: screen.mc
        touchInput: screen.mc.touchInput
    }

    // ---- turn mark, the record's number and title, and the move number, between gote's hand
    // and the board ------------------------------------------------------------------------
    Rectangle {
        readonly property bool sente: screen.mc.teban_mc.state === KifuRegistMc.Sente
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
    // While the record is played back, a calm mark before the title says so.
    Rectangle {
        id: playMark
        objectName: "playMark"
        visible: screen.mc.playing
        x: 116; y: 95; width: 82; height: 13
        radius: 6.5
        color: Theme.accentSoft
        border.color: Theme.accent
        border.width: 1
        PlainText {
            anchors.centerIn: parent
            text: "▶ 再生中"
            color: Theme.accent
            font.pixelSize: 11
            font.bold: true
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: "再生モード"
        Accessible.ignored: !visible || !Modal.reaches(this)
    }
    PlainText {
        x: playMark.visible ? 206 : 116; y: 95; width: playMark.visible ? 136 : 226; height: 13
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: screen.mc.titleTxt
        font.pixelSize: 11
        font.bold: true
    }
    PlainText {
        x: 344; y: 95; width: 120; height: 13
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.progress === 0 ? "開始局面" + (screen.mc.maxProgress > 0 ? "　全 " + screen.mc.maxProgress + " 手" : "")
                                       : screen.mc.progress + " / " + screen.mc.maxProgress + " 手目"
        color: Theme.inkSoft
        font.pixelSize: 11
    }

    // ---- stepping, settings and the way back, above the news line ---------------------------
    component Step: Control {
        touchInput: screen.mc.touchInput
        disabledLook: mc !== null && mc.state === Btn.Disabled
        face: screen.mc.playing ? Theme.accentSoft : Theme.panel
        faceInk: screen.mc.playing ? Theme.accent : Theme.ink
        y: 638; width: 66; height: 44
        fontSize: Theme.small
    }
    Step { mc: screen.mc.btn_play_first_mc; x: 8; label: "≪ 初手" }
    Step { mc: screen.mc.btn_play_back_mc; x: 80; label: "◀ 一手" }
    Step { mc: screen.mc.btn_play_next_mc; x: 152; label: "一手 ▶" }
    Step { mc: screen.mc.btn_play_finish_mc; x: 224; label: "最終 ≫" }
    Control {
        mc: screen.mc.btn_setting_mc
        touchInput: screen.mc.touchInput
        x: 300; y: 638; width: 86; height: 44
        face: Theme.header
        faceInk: Theme.headerInk
        label: "設定"
    }
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.mc.touchInput
        x: 392; y: 638; width: 80; height: 44
        label: "戻る"
    }

    // ---- the neighbouring records, below the news line: the ad strip is away on this screen ---
    component Neighbour: Control {
        touchInput: screen.mc.touchInput
        disabledLook: mc !== null && mc.state === Btn.Disabled
        y: 736; width: 150; height: 44
    }
    Neighbour { mc: screen.mc.btn_kifu_back_mc; x: 12; label: "◀ 前の棋譜" }
    Neighbour { mc: screen.mc.btn_kifu_next_mc; x: 318; label: "次の棋譜 ▶" }

    // ---- the record's moves along the foot of the screen: a tap on one goes there ----------
    MoveListView {
        objectName: "moveStrip"
        x: 12; y: 786; width: 456; height: 28
        moves: screen.mc.moveList
        strip: true
    }

    KifuSetting {
        mc: screen.mc.setting
        touchInput: screen.mc.touchInput
        playing: screen.mc.playing
    }
}
