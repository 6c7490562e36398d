pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The shell's question before a tap that cannot be taken back: the stage dimmed, a card in
// the middle, "やめる" on the left and the action on the right, as every confirmation looks.
Item {
    id: ask
    required property ConfirmMc mc
    required property Zavoni app
    visible: mc.displayFlg && mc.state !== ConfirmMc.Hidden
    width: 480
    height: 820

    // question: [title, text, action]
    readonly property var questions: ({
        [ConfirmMc.Quit]: ["Zavoniを終了", "アプリを終了します。よろしいですか？", "終了する"],
        [ConfirmMc.GuestLogout]: ["ゲストのままログアウト",
                                  "ゲストのアカウントからログアウトすると、このアカウントには二度と戻れません。いまの成績を残すには、先に名前とパスワードを登録してください。",
                                  "ログアウトする"],
        [ConfirmMc.SkipTutorial]: ["チュートリアルを終える",
                                   "チュートリアルを終えて、はじめます。あとからヘルプの「チュートリアルをもう一度見る」でいつでも見られます。",
                                   "終える"],
        [ConfirmMc.ImportKifu]: ["棋譜の読み込み",
                                 "コピーした棋譜から、新しい棋譜をひとつ作ります。11件目からはコインを使います。よろしいですか？",
                                 "作る"]
    })
    readonly property var q: questions[mc.state] ?? ["", "", ""]

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        x: 28; y: 270; width: 424; height: 250
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        border.width: 1
        PlainText {
            x: 24; y: 22; width: 376
            text: ask.q[0]
            font.pixelSize: Theme.title
            font.bold: true
            color: Theme.accent
        }
        PlainText {
            x: 24; y: 68; width: 376; height: 100
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: ask.q[1]
        }
        Control {
            mc: ask.mc.btn_no_mc
            touchInput: ask.app.touchInput
            x: 24; y: 182; width: 180; height: 48
            label: "やめる"
        }
        Control {
            mc: ask.mc.btn_yes_mc
            touchInput: ask.app.touchInput
            x: 220; y: 182; width: 180; height: 48
            face: Theme.accent
            faceInk: Theme.headerInk
            label: ask.q[2]
        }
    }
}
