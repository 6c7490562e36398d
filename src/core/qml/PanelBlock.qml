import QtQuick

// What makes a panel a panel: it fills the panel (or the part of the stage the panel covers)
// beneath the panel's own content and takes every press, touch, wheel turn and hover on it,
// so that nothing the panel covers reacts. A panel's frame puts it first among its children.
// Seen stage-sized, it is also how a screen reader's view of the stage knows the panel (Modal).
MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: (wheel) => wheel.accepted = true
}
