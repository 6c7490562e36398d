pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Comment

// A yes-or-no question over the comment screens: the stage below is dimmed and takes no
// touches, the card stands in the middle above the news line.
Item {
    id: frame
    required property CommentQuestionMc mc
    property bool touchInput: false
    property string heading: ""
    property string question: ""
    property string yesLabel: ""
    visible: mc.shown && mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        x: 28; y: 240; width: 424; height: 256
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        border.width: 1
        Accessible.role: Accessible.Dialog
        Accessible.name: frame.heading
        Accessible.ignored: !Modal.reaches(this)

        PlainText {
            x: 24; y: 22; width: 376
            text: frame.heading
            font.pixelSize: Theme.title
            font.bold: true
            color: Theme.accent
        }
        PlainText {
            x: 24; y: 64; width: 376
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: frame.question
        }
        Control {
            mc: frame.mc.btn_no_mc
            touchInput: frame.touchInput
            x: 24; y: 186; width: 180; height: 48
            label: "やめる"
        }
        Control {
            mc: frame.mc.btn_yes_mc
            touchInput: frame.touchInput
            x: 220; y: 186; width: 180; height: 48
            face: Theme.accent
            faceInk: Theme.headerInk
            label: frame.yesLabel
        }
    }
}
