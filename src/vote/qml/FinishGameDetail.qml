pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The result of a finished game. The result picture is blank while the result is fetched
// and for a result the client does not know.
DetailPanelFrame {
    id: panel
    required property FinishGameDetailMc mc
    property bool touchInput: false
    readonly property int picture: mc.result_mc.state
    visible: mc.shown && mc.state === ScreenMc.Open
    cardHeight: 400

    PlainText {
        x: 24; y: 22; width: 300
        text: "対局の結果"
        font.pixelSize: Theme.title
        font.bold: true
    }
    Control {
        mc: panel.mc.btn_back_mini_mc
        touchInput: panel.touchInput
        x: 320; y: 16; width: 80; height: 40
        label: "戻る"
    }
    // The result picture, one for each of the server's result codes: the user's side won, it
    // lost, sente won and gote won (for a user who took no side).
    Rectangle {
        x: 24; y: 68; width: 376; height: 76
        radius: 12
        readonly property var looks: [
            { "text": "勝ち", "color": "#9c3b22" },
            { "text": "負け", "color": "#355f86" },
            { "text": "先手の勝ち", "color": "#6f665a" },
            { "text": "後手の勝ち", "color": "#6b5a86" }
        ]
        readonly property bool blank: panel.picture < 1 || panel.picture > looks.length
        color: blank ? Theme.paper : looks[panel.picture - 1].color
        border.color: Theme.line
        PlainText {
            anchors.centerIn: parent
            text: parent.blank ? "" : parent.looks[panel.picture - 1].text
            color: Theme.headerInk
            font.pixelSize: Theme.big
            font.bold: true
        }
    }
    component Line: Item {
        id: line
        property string caption: ""
        property string value: ""
        x: 24; width: 376; height: 34
        Rectangle { y: parent.height - 1; width: parent.width; height: 1; color: Theme.line }
        PlainText {
            width: 140; height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: line.caption
            color: Theme.inkSoft
        }
        PlainText {
            x: 140; width: 236; height: parent.height
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: line.value
            font.bold: true
        }
    }
    Line { y: 156; caption: "投票数"; value: panel.mc.voteCountTxt }
    Line { y: 190; caption: "採用された手"; value: panel.mc.tellCountTxt }
    Line { y: 224; caption: "獲得ポイント"; value: panel.mc.getRateTxt }
    Line { y: 258; caption: "MVP"; value: panel.mc.mvpTxt }
    Line { y: 292; caption: "最初の参加者"; value: panel.mc.firstTxt }
    PlainText {
        x: 24; y: 334; width: 376; height: 52
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        text: panel.mc.commentTxt
        color: Theme.inkSoft
    }
}
