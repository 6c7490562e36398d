pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Comment

// One comment over the comment list: the server's line about it, its text and goods above,
// the position it was written on at the lower left with the controls beside it. While a
// confirmation, the playback or the reply pop-up lies over it, none of it can be reached.
Item {
    id: screen
    required property CommentDetailMc mc
    required property var app
    readonly property bool starDone: mc.btn_star_mc.state === Btn.Pressed
    visible: mc.shown && mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: Theme.paper
        PanelBlock {}
    }

    Item {
        id: content
        anchors.fill: parent
        visible: !screen.mc.covered

        Control {
            mc: screen.mc.btn_back_mini_mc
            touchInput: screen.mc.touchInput
            x: 12; y: 60; width: 84; height: 44
            label: "戻る"
        }
        PlainText {
            x: 106; y: 60; width: 240; height: 44
            verticalAlignment: Text.AlignVCenter
            text: "コメント"
            font.pixelSize: Theme.title
            font.bold: true
        }
        Control {
            mc: screen.mc.btn_close_mini_mc
            touchInput: screen.mc.touchInput
            x: 384; y: 60; width: 84; height: 44
            label: "✕"
            accessibleName: "閉じる"
        }

        // ---- the comment -----------------------------------------------------------------
        Rectangle {
            x: 12; y: 112; width: 456; height: 190
            radius: 10
            color: Theme.panel
            border.color: Theme.line
            PlainText {
                x: 14; y: 10; width: parent.width - 28
                text: screen.mc.statusTxt
                color: Theme.inkSoft
                font.pixelSize: Theme.small
            }
            PlainText {
                x: 14; y: 34; width: parent.width - 28; height: parent.height - 44
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                text: screen.mc.commentTxt
                font.pixelSize: Theme.body
            }
        }
        Row {
            x: 16; y: 314; spacing: 10
            visible: screen.mc.hasComment
            PlainText {
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: "★ " + (screen.mc.goodCountTxt || "0")
                color: Theme.accent
                font.pixelSize: Theme.title
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: "いいね " + (screen.mc.goodCountTxt || "0")
                Accessible.ignored: !Modal.reaches(this)
            }
        }
        Control {
            mc: screen.mc.btn_star_mc
            touchInput: screen.mc.touchInput
            disabledLook: screen.starDone
            x: 300; y: 310; width: 168; height: 44
            face: Theme.accent
            faceInk: Theme.headerInk
            label: screen.starDone ? "★ いいね済み" : "★ いいね"
            accessibleName: screen.starDone ? "いいね済み" : "いいね"
        }

        // ---- the position it was written on -------------------------------------------------
        Board {
            mc: screen.mc
            touchInput: screen.mc.touchInput
            visible: screen.mc.hasComment
        }

        // ---- what may be done with it, beside the board ------------------------------------
        component Action: Control {
            touchInput: screen.mc.touchInput
            x: 290; width: 178; height: 48
        }
        Action { mc: screen.mc.btn_response_mc; y: 380; label: "返信する" }
        Action { mc: screen.mc.btn_block_mc; y: 438; label: "ブロック" }
        Action {
            mc: screen.mc.btn_comment_delete_mc
            y: 496
            disabledLook: mc.state === Btn.Disabled
            label: "削除"
        }
        Action {
            mc: screen.mc.btn_plan_play_mc
            y: 566
            face: Theme.wood
            label: "▶ 作戦を再生"
            accessibleName: "作戦を再生"
        }
    }

    PlanPlay { mc: screen.mc.plan_play_mc }
}
