pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Comment

// The write pop-up over the comment detail, a standard or the plan composer: its mode's title,
// the input with its count, write and close, and its confirmation on top. What lies beneath
// takes no touches and is hidden from a screen reader.
Item {
    id: pop
    required property CommentPopMc mc
    property Clip app: null
    readonly property int length: mc.commentTxt.length
    readonly property bool covered: mc.standard_comment_confirm_mc.displayFlg
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820
    function send(event: KeyEvent) {
        if (event.modifiers & Qt.ShiftModifier)
            event.accepted = false
        else
            pop.mc.keyPress(Qt.Key_Return)
    }

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    // Beneath its confirmation the card is out of reach for touch and a screen reader: a
    // still picture of it stands in its place. The picture is drawn under the card all the
    // while the card shows (an item that is not visible is never drawn into its texture), so
    // when the card hides the last frame of it is already there to keep.
    ShaderEffectSource {
        x: card.x; y: card.y; width: card.width; height: card.height
        sourceItem: card
        live: !pop.covered
    }
    Rectangle {
        id: card
        x: 20; y: 110; width: 440; height: 400
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        visible: !pop.covered

        PlainText {
            x: 22; y: 20; width: 300
            text: pop.mc.commentCode === 1 ? "定跡にコメント" : pop.mc.commentCode === 2 ? "作戦にコメント" : "返信を書く"
            font.pixelSize: Theme.title
            font.bold: true
        }
        Control {
            mc: pop.mc.btn_back_mini_mc
            touchInput: pop.mc.touchInput
            x: 332; y: 12; width: 88; height: 44
            label: "閉じる"
        }
        Rectangle {
            x: 22; y: 66; width: 396; height: 230
            radius: 8
            color: "#ffffff"
            border.color: edit.activeFocus ? Theme.accent : Theme.line
            border.width: edit.activeFocus ? 2 : 1
            TextEdit {
                id: edit
                objectName: "commentEdit"
                anchors.fill: parent
                anchors.margins: 10
                font.family: Theme.font
                font.pixelSize: Theme.body
                color: Theme.ink
                wrapMode: TextEdit.Wrap
                clip: true
                activeFocusOnPress: true
                activeFocusOnTab: Modal.reaches(this) || activeFocus
                Accessible.role: Accessible.EditableText
                Accessible.name: "コメント入力"
                Accessible.ignored: !Modal.reaches(this)
                inputMethodHints: Qt.ImhMultiLine | Qt.ImhNoAutoUppercase
                text: pop.mc.commentTxt
                onTextChanged: if (text !== pop.mc.commentTxt) pop.mc.typed("commentTxt", text)
                // Enter sends the comment, as the write control does; Shift+Enter starts a new line.
                Keys.onReturnPressed: (event) => pop.send(event)
                Keys.onEnterPressed: (event) => pop.send(event)
            }
        }
        PlainText {
            x: 22; y: 302; width: 396; height: 20
            horizontalAlignment: Text.AlignRight
            text: pop.length + " / 140"
            color: pop.length > 140 ? Theme.accent : Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Control {
            mc: pop.mc.btn_write_mc
            touchInput: pop.mc.touchInput
            x: 120; y: 330; width: 200; height: 50
            face: Theme.accent
            faceInk: Theme.headerInk
            label: "投稿を確認"
            fontSize: Theme.title
        }
    }

    CommentConfirm {
        mc: pop.mc.standard_comment_confirm_mc
        touchInput: pop.mc.touchInput
    }
}
