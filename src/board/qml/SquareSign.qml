pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board

// The sign on one square: shaded where the piece cannot go, lit with a dot where it can.
// `look` is a MovableSignMc look.
Item {
    id: sign
    required property int look
    required property real dx
    Rectangle {
        visible: sign.look === MovableSignMc.Unmovable
        anchors.fill: parent
        anchors.margins: 1
        color: "#5a3a1a"
        opacity: 0.2
    }
    Rectangle {
        visible: sign.look === MovableSignMc.Movable
        anchors.fill: parent
        anchors.margins: 1
        color: "#fff6d8"
        opacity: 0.55
    }
    Rectangle {
        visible: sign.look === MovableSignMc.Movable
        anchors.centerIn: parent
        width: sign.dx * 0.3; height: width; radius: width / 2
        color: "#2e7d4f"
        opacity: 0.85
    }
}
