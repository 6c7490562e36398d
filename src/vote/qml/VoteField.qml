pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Vote

// The vote field: the game's title and id with the way back, the board that takes the one
// move voted for (signs and the promotion prompt come with it), and the server's four
// candidate moves under the board.
Item {
    id: screen
    required property VoteFieldMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    // ---- title and the way back ------------------------------------------------------
    PlainText {
        x: 16; y: 60; width: 340; height: 26
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.titleTxt
        font.pixelSize: Theme.title
        font.bold: true
    }
    PlainText {
        x: 16; y: 86; width: 340; height: 18
        verticalAlignment: Text.AlignVCenter
        text: screen.mc.gameTypeIdTxt === "" ? "" : "対局番号 " + screen.mc.gameTypeIdTxt
              + (screen.mc.decided ? "　この手で投票します" : "　指したい手を選んでください")
        color: screen.mc.decided ? Theme.accent : Theme.inkSoft
        font.pixelSize: Theme.small
        font.bold: screen.mc.decided
    }
    Control {
        mc: screen.mc.btn_back_mini_mc
        touchInput: screen.mc.touchInput
        x: 372; y: 62; width: 92; height: 40
        label: "戻る"
    }

    Board {
        mc: screen.mc
        board: screen.mc.board
        touchInput: screen.mc.touchInput
    }

    // ---- the server's candidates -------------------------------------------------------
    PlainText {
        x: 16; y: 698; width: 448; height: 18
        text: "みんなの候補手"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Grid {
        x: 16; y: 718
        columns: 2
        spacing: 6
        Repeater {
            model: 4
            delegate: Rectangle {
                id: candidate
                required property int index
                readonly property string move: screen.mc.candidateTxts[index]
                width: 221; height: 40
                radius: 8
                color: move === "" ? "transparent" : Theme.panel
                border.color: Theme.line
                border.width: 1
                opacity: move === "" ? 0.5 : 1
                PlainText {
                    x: 10; width: 26; height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: (candidate.index + 1) + "."
                    color: Theme.inkSoft
                    font.pixelSize: Theme.small
                }
                PlainText {
                    x: 36; width: parent.width - 46; height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: candidate.move === "" ? "―" : candidate.move
                    font.bold: candidate.move !== ""
                }
            }
        }
    }
}
