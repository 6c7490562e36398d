pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Comment

// The confirmation of a post over the list or the write pop-up: the text with yes and no, or
// the too-long or already-written notice with its close. What lies beneath takes no touches and
// is hidden from a screen reader while it shows.
Item {
    id: panel
    required property CommentConfirmMc mc
    property bool touchInput: false
    readonly property int look: mc.state
    readonly property bool confirming: look === CommentConfirmMc.Confirm
    visible: mc.shown && mc.displayFlg && look !== CommentConfirmMc.Hidden
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        x: 28; y: 170; width: 424; height: panel.confirming ? 340 : 220
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        Accessible.role: Accessible.Dialog
        Accessible.name: heading.text
        Accessible.ignored: !panel.visible || !Modal.reaches(this)

        PlainText {
            id: heading
            x: 24; y: 22; width: 376
            text: panel.confirming ? "このコメントを投稿しますか？"
                : panel.look === CommentConfirmMc.TooLong ? "コメントが長すぎます" : "続けて投稿できません"
            font.pixelSize: Theme.title
            font.bold: true
        }
        Rectangle {
            visible: panel.confirming
            x: 24; y: 64; width: 376; height: 180
            radius: 8
            color: Theme.paper
            border.color: Theme.line
            PlainText {
                anchors.fill: parent
                anchors.margins: 10
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !Modal.reaches(this)
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                text: panel.mc.commentTxt
                font.pixelSize: Theme.body
            }
        }
        PlainText {
            visible: !panel.confirming
            x: 24; y: 64; width: 376
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !Modal.reaches(this)
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: panel.look === CommentConfirmMc.TooLong ? "コメントは 140 文字までです。短くしてから投稿してください。"
                                                          : "コメントは続けて投稿できません。しばらくたってから投稿してください。"
            font.pixelSize: Theme.body
        }
        Control {
            mc: panel.mc.btn_no_mc
            touchInput: panel.touchInput
            x: panel.confirming ? 24 : 122; y: panel.confirming ? 264 : 148; width: 180; height: 48
            label: panel.confirming ? "やめる" : "閉じる"
        }
        Control {
            mc: panel.mc.btn_yes_mc
            touchInput: panel.touchInput
            visible: panel.confirming
            x: 220; y: 264; width: 180; height: 48
            face: Theme.accent
            faceInk: Theme.headerInk
            label: "投稿する"
        }
    }
}
