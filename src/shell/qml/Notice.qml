pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// A short line of the shell ("cannot open here"), above the screens. A tap on its card stops
// there and puts it away: the control beneath the words is not pressed by it.
Item {
    id: notice
    required property NoticeMc mc
    required property Zavoni app
    visible: mc.state === ScreenMc.Open
    readonly property string words: notice.mc.noticeTxt
    // Spoken as it comes in (see Speech.qml), read here while it shows.
    onVisibleChanged: if (visible) Speech.say(words)
    onWordsChanged: if (visible) Speech.say(words)
    width: 480
    height: 820

    Rectangle {
        objectName: "noticeCard"
        anchors.horizontalCenter: parent.horizontalCenter
        // Above the information strip (y 555), which a web view draws over the stage.
        y: 500
        width: 400
        height: 52
        radius: 14
        color: "#e63a2f25"
        // A tap on the line is taken here and puts it away.
        PanelBlock { onPressed: notice.mc.dismiss() }
        Accessible.role: Accessible.StaticText
        Accessible.name: notice.words
        Accessible.ignored: !notice.visible || !Modal.reaches(this)
        PlainText {
            Accessible.ignored: true
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: notice.mc.noticeTxt
            color: Theme.headerInk
            font.pixelSize: Theme.body
        }
    }
}
