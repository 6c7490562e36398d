pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// One of the top page's areas: a title with a line below it; the control's own label stays empty.
Control {
    id: area
    property string title: ""
    property string sub: ""
    x: 24; width: 432; height: 128
    radius: 14
    face: Theme.panel
    accessibleName: title
    accessibleDescription: sub
    PlainText {
        Accessible.ignored: true
        anchors.horizontalCenter: parent.horizontalCenter
        y: 28
        text: area.title
        font.pixelSize: Theme.big
        font.bold: true
    }
    PlainText {
        Accessible.ignored: true
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        text: area.sub
        color: Theme.inkSoft
        font.pixelSize: Theme.body
    }
}
