pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// A panel over the game detail: the detail below is dimmed and takes no touches, the card
// stands in the middle of the stage above the ad strip.
Item {
    id: frame
    property real cardHeight: 260
    default property alias content: card.data
    width: 480
    height: 820

    Rectangle {
        anchors.fill: parent
        color: "#80261e16"
        PanelBlock {}
    }
    Rectangle {
        id: card
        x: 28
        y: Math.max(70, 390 - frame.cardHeight / 2)
        width: 424
        height: frame.cardHeight
        radius: 14
        color: Theme.panel
        border.color: Theme.line
        border.width: 1
    }
}
