pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The plan confirmation: the cost of a plan, or that the coins fall short.
DetailPanelFrame {
    id: panel
    required property AddPlanConfirmMc mc
    property bool touchInput: false
    readonly property bool enough: mc.state === AddPlanConfirmMc.UseCoins
    visible: mc.shown && mc.state !== AddPlanConfirmMc.Hidden
    cardHeight: 262

    PlainText {
        x: 24; y: 22; width: 300
        text: "作戦を投稿する"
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
    PlainText {
        x: 24; y: 70; width: 376
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: panel.enough ? "今日の無料の作戦は使いました。この作戦の投稿にはコイン10枚を使います。よろしいですか？"
                           : "今日の無料の作戦は使いました。作戦の投稿にはコイン10枚が必要ですが、コインが足りません。"
    }
    Control {
        mc: panel.mc.btn_coin_mc
        touchInput: panel.touchInput
        visible: panel.enough
        x: 24; y: 140; width: 376; height: 40
        face: Theme.wood
        label: "コインを増やす"
    }
    Control {
        mc: panel.mc.btn_big_coin_mc
        touchInput: panel.touchInput
        visible: !panel.enough
        x: 24; y: 140; width: 376; height: 48
        face: Theme.wood
        label: "コインを増やす"
        fontSize: Theme.title
    }
    Control {
        mc: panel.mc.btn_no_mc
        touchInput: panel.touchInput
        x: 24; y: 196; width: panel.enough ? 180 : 376; height: 48
        label: panel.enough ? "やめる" : "閉じる"
    }
    Control {
        mc: panel.mc.btn_yes_mc
        touchInput: panel.touchInput
        visible: panel.enough
        x: 220; y: 196; width: 180; height: 48
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "コイン10枚で作る"
    }
}
