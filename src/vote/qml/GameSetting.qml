pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The settings panel: replay, reload, tweet and give-up.
DetailPanelFrame {
    id: panel
    required property GameSettingMc mc
    property bool touchInput: false
    visible: mc.shown && mc.state === ScreenMc.Open
    cardHeight: 356

    PlainText {
        x: 24; y: 22; width: 300
        text: "設定"
        font.pixelSize: Theme.title
        font.bold: true
    }
    Control {
        mc: panel.mc.btn_close_mini_mc
        touchInput: panel.touchInput
        x: 352; y: 16; width: 48; height: 40
        label: "✕"
        accessibleName: "閉じる"
    }
    component Entry: Control {
        touchInput: panel.touchInput
        x: 24; width: 376; height: 48
    }
    Entry { mc: panel.mc.btn_reload_mc; y: 70; label: "↻ 最新の局面にする"; accessibleName: "最新の局面にする" }
    Entry { mc: panel.mc.btn_game_play_mc; y: 126; label: "棋譜を再生する" }
    Entry { mc: panel.mc.btn_twitter_middle_mc; y: 182; label: "この局面をつぶやく" }
    Entry {
        mc: panel.mc.btn_giveup_mc
        y: 238
        face: Theme.accentSoft
        faceInk: Theme.accent
        label: "投了に投票する"
    }
    Entry { mc: panel.mc.btn_back_mini_mc; y: 298; height: 40; label: "戻る" }
}
