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
    readonly property bool wide: wideAt(width, height)
    readonly property real sideWidth: wide ? Math.min(width - 480 * k - 24 * k, 480 * k) : 0
    function wideAt(w: real, h: real): bool {
        const scale = Math.min(w / 480, h / 820)
        return w >= h && w - 480 * scale >= 240 * scale
    }
    // Whether to make the side room, from the size itself (`wide` may not have followed a new
    // size yet when this is asked); a width without a height yet, while the window gives the
    // frame its size, is no reason.
    readonly property bool showsSide: width > 0 && height > 0 && wideAt(width, height)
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

    // The side room is made the first time the window is wide (its document, the board
    // module's list view and its words are none of a narrow window's first frame), then kept.
    Loader {
        id: side
        visible: frame.wide
        width: frame.sideWidth / frame.k
        height: 820
        scale: frame.k
        transformOrigin: Item.TopLeft
        x: holder.x + 480 * frame.k + 24 * frame.k
        y: holder.y
        property bool made: false
        function makeOnceWide() {
            if (!made && frame.showsSide) {
                made = true
                setSource(Qt.resolvedUrl("SideRoom.qml"), { "app": frame.app })
            }
        }
        Component.onCompleted: makeOnceWide()
    }
    onShowsSideChanged: side.makeOnceWide()
}
