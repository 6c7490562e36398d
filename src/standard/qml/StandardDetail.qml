pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core
import Zavoni.Standard

// One standard: title, number and clear mark on top, its explanation, the board with the
// automatic play beside it, and the challenge below. The ad strip lies below y 720.
Item {
    id: screen
    required property StandardDetailMc mc
    required property Clip app
    readonly property int look: mc.state
    readonly property int mark: mc.clear_mark_mc.state
    readonly property int hint: mc.hint_mc.state
    visible: mc.shown && look !== StandardDetailMc.Closed
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    // ---- title row -----------------------------------------------------------------------
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.mc.touchInput
        x: 12; y: 62; width: 72; height: 40
        label: "戻る"
    }
    PlainText {
        x: 94; y: 60; width: 294; height: 26
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: screen.look === StandardDetailMc.Waiting && screen.mc.titleTxt === "" ? "読み込み中…" : screen.mc.titleTxt
        font.pixelSize: Theme.title
        font.bold: true
    }
    Row {
        x: 94; y: 86; spacing: 8
        PlainText {
            visible: screen.mc.idTxt !== ""
            text: "No." + screen.mc.idTxt
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Rectangle {
            visible: screen.mark !== StandardDetailMc.NoMark
            width: markText.implicitWidth + 14; height: 18; radius: 9
            color: screen.mark === StandardDetailMc.PerfectMark ? Theme.accent : Theme.woodDark
            PlainText {
                id: markText
                anchors.centerIn: parent
                text: screen.mark === StandardDetailMc.PerfectMark ? "★ パーフェクト" : "✓ クリア"
                color: Theme.headerInk
                font.pixelSize: 11
                font.bold: true
            }
        }
    }

    // ---- the explanation -------------------------------------------------------------------
    ScrollText {
        x: 12; y: 106; width: 456; height: 62
        text: screen.mc.descriptionTxt
    }

    // ---- the board -------------------------------------------------------------------------
    Board {
        mc: screen.mc
        touchInput: screen.mc.touchInput
    }

    // ---- the automatic play and the ways on, beside the board ------------------------------
    component Side: Control {
        touchInput: screen.mc.touchInput
        x: 376; width: 92; height: 42
        fontSize: Theme.small
    }
    Side {
        mc: screen.mc.btn_splash_mc
        y: 172; height: 44
        face: Theme.accent
        faceInk: Theme.headerInk
        disabledLook: screen.look !== StandardDetailMc.Ready
        label: screen.look === StandardDetailMc.Playing ? "再生中" : "▶ 自動再生"
        accessibleName: "自動再生"
    }
    PlainText {
        x: 376; y: 220; width: 92; height: 22
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.speedTxt
        font.bold: true
    }
    Side {
        mc: screen.mc.btn_speed_down_mc
        y: 244; width: 44; height: 36
        label: "遅く"
        accessibleName: "再生を遅く"
    }
    Side {
        mc: screen.mc.btn_speed_up_mc
        x: 424; y: 244; width: 44; height: 36
        label: "速く"
        accessibleName: "再生を速く"
    }
    Rectangle {
        x: 376; y: 288; width: 92; height: 80
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        PlainText {
            x: 6; y: 8; width: parent.width - 12
            horizontalAlignment: Text.AlignHCenter
            text: screen.mc.progressTxt === "" ? "初期局面" : screen.mc.progressTxt
            color: Theme.inkSoft
            font.pixelSize: 12
        }
        PlainText {
            x: 4; y: 30; width: parent.width - 8; height: 40
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: screen.mc.handTxt
            font.pixelSize: 16
            font.bold: true
        }
    }
    Side {
        mc: screen.mc.btn_description_mc
        y: 378
        label: "一手ずつ解説"
    }
    Side {
        id: commentControl
        mc: screen.mc.btn_comment_mc
        y: 428; height: 56
        label: ""
        // The count as the four digit pictures show it, thousands first.
        readonly property string count: {
            let n = ""
            for (let i = 4; i >= 1; --i) {
                const num = screen.mc.comment_count_mc.nums[i - 1]
                if (num && num.state >= 2 && num.state <= 11)
                    n += String(num.state - 2)
            }
            return n
        }
        accessibleName: "コメント " + (count === "" ? "0" : count) + "件"
        PlainText {
            Accessible.ignored: true
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            text: "コメント"
            font.pixelSize: Theme.small
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 26
            Repeater {
                model: 4
                PlainText {
                    required property int index
                    // Thousands first, ones last; picture n + 2 is the digit n, 12 is blank.
                    readonly property Clip num: screen.mc.comment_count_mc.nums[3 - index]
                    readonly property int picture: num ? num.state : 12
                    Accessible.ignored: true
                    visible: picture !== 12
                    text: picture >= 2 && picture <= 11 ? String(picture - 2) : ""
                    font.pixelSize: 18
                    font.bold: true
                    elide: Text.ElideNone
                }
            }
        }
    }
    Side {
        mc: screen.mc.btn_reload_mc
        y: 494; height: 36
        label: "↻ 更新"
        accessibleName: "更新"
    }

    // ---- the challenge ---------------------------------------------------------------------
    Control {
        id: challenge
        mc: screen.mc.btn_standard_challenge_mc
        touchInput: screen.mc.touchInput
        x: 12; y: 640; width: 456; height: 42
        face: Theme.accent
        faceInk: Theme.headerInk
        disabledLook: screen.look === StandardDetailMc.Waiting
        label: screen.look === StandardDetailMc.Waiting ? "読み込み中…" : "この定跡に挑戦する"
        accessibleName: "挑戦する"
    }

    Control {
        mc: screen.mc.btn_record_out_mc
        touchInput: screen.mc.touchInput
        x: 396; y: 62; width: 72; height: 40
        fontSize: Theme.small
        label: "書き出し"
        accessibleName: "棋譜をコピー・保存"
    }

    // ---- hints: they point at a control and let every touch through ------------------------
    component Bubble: Rectangle {
        property string words: ""
        radius: 8
        color: Theme.header
        PlainText {
            anchors.fill: parent
            anchors.margins: 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: parent.words
            color: Theme.headerInk
            font.pixelSize: Theme.small
        }
    }
    Bubble {
        visible: screen.hint === StandardDetailMc.FirstHint
        x: 196; y: 170; width: 168; height: 48
        words: "まずは自動再生で手順を見てみましょう"
        Rectangle { x: parent.width - 6; y: 18; width: 12; height: 12; rotation: 45; color: Theme.header }
    }
    // Beside the hand, not over it: when a play ends the hand holds the pieces taken.
    Bubble {
        visible: screen.hint === StandardDetailMc.SecondHint
        x: 372; y: 540; width: 96; height: 90
        words: "手順を覚えたら挑戦してみましょう"
        Rectangle { x: 42; y: parent.height - 6; width: 12; height: 12; rotation: 45; color: Theme.header }
    }

    RecordOutPanel {
        mc: screen.mc.record_out_mc
        touchInput: screen.mc.touchInput
    }
}
