pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The window's content: the stage scaled to fit, its aspect ratio kept, on a ground in the
// system's colour scheme. In a window much wider than tall the stage keeps its layout and the
// room beside it holds the side room instead of an empty band. What is put in the frame (the
// web strips) lies over the stage, in stage units.
Item {
    id: frame
    required property Zavoni app
    default property alias stageItems: holder.data

    readonly property real k: Math.min(width / 480, height / 820)
    // Room beside the stage for a side room of at least half its width.
    readonly property bool wide: width >= height && width - 480 * k >= 240 * k
    readonly property real sideWidth: wide ? Math.min(width - 480 * k - 24 * k, 480 * k) : 0
    readonly property real pairWidth: 480 * k + (wide ? 24 * k + sideWidth : 0)

    Rectangle {
        objectName: "ground"
        anchors.fill: parent
        color: SystemScheme.dark ? "#1f1a15" : "#e4dccd"
    }

    Item {
        id: holder
        width: 480; height: 820
        scale: frame.k
        transformOrigin: Item.TopLeft
        x: (frame.width - frame.pairWidth) / 2
        y: (frame.height - 820 * frame.k) / 2

        Stage { app: frame.app }
    }

    SideRoom {
        objectName: "sideRoom"
        visible: frame.wide
        app: frame.app
        width: frame.sideWidth / frame.k
        height: 820
        scale: frame.k
        transformOrigin: Item.TopLeft
        x: holder.x + 480 * frame.k + 24 * frame.k
        y: holder.y
    }
}
