pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The node that speaks what Speech is told (see Speech.qml): hidden, then shown with the new
// words, so that every saying is one notification coming into view. It draws nothing and takes
// no touches; it goes out of view again after a while so that it is not read as a stale line.
Item {
    id: announcer
    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: announcer.spoken
    property string spoken: ""

    Connections {
        target: Speech
        function onSerialChanged() {
            announcer.visible = false
            announcer.spoken = Speech.words
            announcer.visible = true
            away.restart()
        }
    }
    Timer {
        id: away
        interval: 10000
        onTriggered: announcer.visible = false
    }
}
