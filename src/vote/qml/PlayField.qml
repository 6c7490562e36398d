pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Vote

// The replay of a game's record: the board at the move shown with the last move marked,
// the four stepping controls under it, the move number, and the way back. A tap on the
// board jumps to the last move.
Item {
    id: screen
    required property PlayFieldMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Board {
        mc: screen.mc
        board: screen.mc.board
        touchInput: screen.mc.touchInput
    }

    // ---- stepping ----------------------------------------------------------------------
    component Step: Control {
        touchInput: screen.mc.touchInput
        disabledLook: mc !== null && mc.state === Btn.Disabled
        y: 638; width: 72; height: 44
        fontSize: Theme.body
    }
    Step { mc: screen.mc.btn_play_first_mc; x: 12; label: "≪ 初手"; accessibleName: "初手へ" }
    Step { mc: screen.mc.btn_play_back_mc; x: 88; label: "◀ 一手"; accessibleName: "一手戻る" }
    Step { mc: screen.mc.btn_play_next_mc; x: 164; label: "一手 ▶"; accessibleName: "一手進む" }
    Step { mc: screen.mc.btn_play_finish_mc; x: 240; label: "最終 ≫"; accessibleName: "最終手へ" }
    Control {
        mc: screen.mc.btn_record_out_mc
        touchInput: screen.mc.touchInput
        x: 316; y: 638; width: 72; height: 44
        fontSize: Theme.small
        label: "書き出し"
        accessibleName: "棋譜をコピー・保存"
    }

    // ---- title and move number between gote's hand and the board; the way back in the row ---
    PlainText {
        x: 16; y: 95; width: 250; height: 13
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: screen.mc.titleTxt
        font.pixelSize: 11
        font.bold: true
    }
    PlainText {
        x: 270; y: 95; width: 194; height: 13
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: (screen.mc.gameTypeIdTxt === "" ? "" : "対局番号 " + screen.mc.gameTypeIdTxt + "　")
              + (screen.mc.maxProgress > 0 ? screen.mc.progress + " / " + screen.mc.maxProgress + " 手目" : "開始局面")
        color: Theme.inkSoft
        font.pixelSize: 11
    }
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.mc.touchInput
        x: 394; y: 638; width: 74; height: 44
        label: "閉じる"
    }


    // ---- the loading picture, over the board while the positions are built --------------
    Rectangle {
        visible: screen.mc.loading.state === PlayFieldMc.Building
        x: 140; y: 290; width: 200; height: 96
        radius: 14
        color: "#cc3a2f25"
        PlainText {
            anchors.centerIn: parent
            text: "棋譜を読み込み中…"
            color: Theme.headerInk
            font.bold: true
        }
    }

    RecordOutPanel {
        mc: screen.mc.record_out_mc
        touchInput: screen.mc.touchInput
    }
}
