pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core
import Zavoni.Vote

// The detail of one vote game: the board in the middle, the side to move, the user's side,
// the time left and the counts beside it, the server's text above and the controls of the
// state below. The ad strip lies below y 720, so nothing stands there.
Item {
    id: screen
    required property GameDetailMc mc
    // The application object belongs to the shell, a floor above this room: only its touch
    // mode is read here.
    required property var app
    readonly property bool touchInput: app ? app.touchInput === true : false
    readonly property int frame: mc.state
    readonly property Clip turn: mc.turn_mc
    readonly property Clip userTurn: mc.user_turn_mc
    readonly property Clip mark: mc.mark_mc
    readonly property Clip prompt: mc.prompt_mc
    readonly property RemaindTimeMc remaind: mc.remaind_time_mc
    readonly property bool overdue: remaind !== null && remaind.state === RemaindTimeMc.Overdue
    visible: mc.shown && frame !== GameDetailMc.Closed
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    // ---- title row ---------------------------------------------------------------------
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.touchInput
        x: 12; y: 62; width: 72; height: 40
        label: "戻る"
    }
    PlainText {
        x: 94; y: 60; width: 282; height: 26
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.titleTxt
        font.pixelSize: Theme.title
        font.bold: true
    }
    Row {
        x: 94; y: 86; spacing: 8
        PlainText {
            text: "No." + screen.mc.gameTypeIdTxt
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Rectangle {
            readonly property var names: ["", "初心者", "闇", "先手"]
            readonly property int look: screen.mark ? screen.mark.state : GameDetailMc.NoMark
            visible: look !== GameDetailMc.NoMark
            width: markText.implicitWidth + 12; height: 18; radius: 9
            color: look === GameDetailMc.BeginnerMark ? "#3f6b4a" : look === GameDetailMc.YamiMark ? "#3a2f25" : Theme.accent
            PlainText {
                id: markText
                anchors.centerIn: parent
                text: parent.look >= 2 && parent.look <= 4 ? parent.names[parent.look - 1] : ""
                color: Theme.headerInk
                font.pixelSize: 11
                font.bold: true
            }
        }
    }
    Control {
        mc: screen.mc.btn_game_setting_mc
        touchInput: screen.touchInput
        x: 388; y: 62; width: 80; height: 40
        label: "設定"
    }

    // ---- the server's text about the game ----------------------------------------------
    Rectangle {
        x: 12; y: 108; width: 456; height: 58
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        // Two lines have room in the box; a longer text ends in "…" on the second, and a
        // screen reader reads it whole.
        PlainText {
            x: 12; y: 4; width: parent.width - 24; height: parent.height - 8
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            lineHeight: 0.95
            text: screen.mc.displayTxt
            Accessible.name: text
        }
    }

    // ---- the board -----------------------------------------------------------------------
    Board {
        mc: screen.mc
        board: screen.mc.board
        touchInput: screen.touchInput
    }

    // ---- beside the board ------------------------------------------------------------------
    component Fact: Rectangle {
        id: fact
        property string caption: ""
        default property alias content: body.data
        x: 378; width: 90; height: 58
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        PlainText {
            x: 8; y: 4; width: parent.width - 16
            text: fact.caption
            color: Theme.inkSoft
            font.pixelSize: 12
        }
        Item { id: body; x: 8; y: 22; width: parent.width - 16; height: parent.height - 26 }
    }
    component Side: PlainText {
        property int side: 0
        text: side === 2 ? "☖ 後手" : side === 1 ? "☗ 先手" : "未参加"
        font.pixelSize: 18
        font.bold: true
    }
    Fact {
        y: 172; caption: "手番"
        Side { side: screen.turn && screen.turn.state === GameDetailMc.TurnGote ? 2 : 1 }
    }
    Fact {
        y: 236; caption: "あなた"
        color: screen.userTurn && screen.userTurn.state !== GameDetailMc.NotJoined ? Theme.accentSoft : Theme.panel
        Side {
            side: !screen.userTurn ? 0 : screen.userTurn.state === GameDetailMc.JoinedGote ? 2
                  : screen.userTurn.state === GameDetailMc.JoinedSente ? 1 : 0
            color: side === 0 ? Theme.inkSoft : Theme.ink
        }
    }
    Fact {
        y: 300; caption: "残り時間"
        Row {
            visible: !screen.overdue
            spacing: 2
            DigitCount { mc: screen.remaind; fontSize: 20 }
            PlainText { y: 6; text: "分"; font.pixelSize: Theme.small; color: Theme.inkSoft }
        }
        PlainText {
            visible: screen.overdue
            text: "集計中"
            color: Theme.accent
            font.pixelSize: 16
            font.bold: true
        }
    }
    Fact {
        y: 364; caption: "投票数"
        DigitCount { mc: screen.mc.vote_count_mc; fontSize: 20 }
    }
    Fact {
        y: 428; caption: "コメント"
        DigitCount { mc: screen.mc.comment_count_mc; fontSize: 20 }
    }
    Fact {
        y: 492; height: 100; caption: "あなたの投票"
        PlainText {
            width: parent.width; height: parent.height
            wrapMode: Text.Wrap
            maximumLineCount: 3
            text: screen.mc.userHandTxt === "" ? "—" : screen.mc.userHandTxt
            font.pixelSize: 15
            font.bold: screen.mc.userHandTxt !== ""
        }
    }

    // ---- the control of the state -----------------------------------------------------
    // The prompt of the join and vote states breathes around the main control.
    Rectangle {
        id: halo
        readonly property bool playing: screen.prompt !== null && screen.prompt.state !== GameDetailMc.NoPrompt
        x: 8; y: 636; width: 464; height: 48
        radius: 12
        color: "transparent"
        border.color: Theme.accent
        border.width: 3
        visible: playing
        SequentialAnimation on opacity {
            running: halo.playing
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.25; duration: 700; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.25; to: 1; duration: 700; easing.type: Easing.InOutQuad }
        }
    }
    Control {
        mc: screen.mc.btn_sente_mc
        touchInput: screen.touchInput
        x: 12; y: 640; width: 224; height: 40
        face: Theme.accent
        faceInk: Theme.headerInk
        label: "☗ 先手で参加"
        accessibleName: "先手で参加"
    }
    Control {
        mc: screen.mc.btn_gote_mc
        touchInput: screen.touchInput
        x: 244; y: 640; width: 224; height: 40
        face: Theme.header
        faceInk: Theme.headerInk
        label: "☖ 後手で参加"
        accessibleName: "後手で参加"
    }
    Control {
        mc: screen.mc.btn_vote_mc
        touchInput: screen.touchInput
        x: 12; y: 640; width: 456; height: 40
        disabledLook: screen.frame !== GameDetailMc.Vote
        face: Theme.accent
        faceInk: Theme.headerInk
        label: screen.frame === GameDetailMc.Vote ? "投票する" : "相手の手番です"
    }
    Control {
        mc: screen.mc.btn_finish_game_detail_mc
        touchInput: screen.touchInput
        x: 12; y: 640; width: 456; height: 40
        face: Theme.wood
        label: "対局の結果を見る"
    }

    // ---- the other controls: between gote's hand and the board, clear of the news line ----
    component Small: Control {
        touchInput: screen.touchInput
        y: 208; width: 66; height: 25
        fontSize: Theme.small
    }
    Small { mc: screen.mc.btn_comment_mc; x: 20; label: "コメント" }
    Small {
        mc: screen.mc.btn_plan_mc
        x: 90
        disabledLook: mc.state === Btn.Disabled
        label: "作戦"
    }
    Small { mc: screen.mc.btn_reload_mc; x: 160; label: "↻ 更新"; accessibleName: "更新" }
    Small { mc: screen.mc.btn_game_play_mc; x: 230; label: "棋譜" }
    Small { mc: screen.mc.btn_twitter_mc; x: 300; label: "つぶやく" }

    // ---- panels over the detail ----------------------------------------------------------
    ParticipantConfirm {
        mc: screen.mc.participant_confirm_mc
        touchInput: screen.touchInput
    }
    AddPlanConfirm {
        mc: screen.mc.add_plan_confirm_mc
        touchInput: screen.touchInput
    }
    GameSetting {
        mc: screen.mc.game_setting_mc
        touchInput: screen.touchInput
    }
    // Over the settings panel that opens it.
    GiveupConfirm {
        mc: screen.mc.game_setting_mc.giveup_confirm_mc
        touchInput: screen.touchInput
    }
    FinishGameDetail {
        mc: screen.mc.finish_game_detail_mc
        touchInput: screen.touchInput
    }
}
