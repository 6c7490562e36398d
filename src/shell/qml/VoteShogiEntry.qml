pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// One entry of the vote-shogi page: a title with a line below it; the control's own label stays empty.
Control {
    id: entry
    property string title: ""
    property string sub: ""
    // Titled like the top page's areas, on a lower card.
    x: 24; width: 432; height: 92
    radius: 14
    face: Theme.panel
    accessibleName: title
    accessibleDescription: sub
    PlainText {
        Accessible.ignored: true
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        text: entry.title
        font.pixelSize: Theme.big
        font.bold: true
        color: entry.disabledLook ? Theme.inkSoft : Theme.ink
    }
    PlainText {
        Accessible.ignored: true
        anchors.horizontalCenter: parent.horizontalCenter
        y: 56
        text: entry.sub
        color: Theme.inkSoft
        font.pixelSize: Theme.body
    }
}
