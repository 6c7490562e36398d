pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// One entry of the vote-shogi page: a title with a line below it; the control's own label stays empty.
Control {
    id: entry
    property string title: ""
    property string sub: ""
    x: 24; width: 432; height: 92
    radius: 12
    PlainText {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        text: entry.title
        font.pixelSize: Theme.title
        color: entry.disabledLook ? Theme.inkSoft : Theme.ink
    }
    PlainText {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 54
        text: entry.sub
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
}
