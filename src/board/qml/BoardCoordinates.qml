pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The coordinates of a board as printed boards show them from sente's side: the files １ to ９
// above the board from right to left, the ranks 一 to 九 down its right side. They sit just off
// the grid, over the picture's rim where the stage leaves no more room (a board that fills the
// stage's width), at a size that leaves the squares alone. Placed in the board's own units:
// the middle of square 1一 at (x1, y1), squares dx by dy.
Item {
    id: coords
    required property real x1
    required property real y1
    required property real dx
    required property real dy
    // The picture's rim around the grid.
    property real rim: 0.12 * dy
    // Room right of the grid before the stage's edge.
    property real room: 40

    readonly property real gridRight: x1 + 0.5 * dx
    readonly property real gridTop: y1 - 0.5 * dy
    readonly property int size: Math.max(8, Math.min(11, Math.round(dx * 0.24)))
    readonly property real rankBand: Math.max(8, Math.min(size + 6, room))
    readonly property var fileDigits: ["１", "２", "３", "４", "５", "６", "７", "８", "９"]
    readonly property var rankKanji: ["一", "二", "三", "四", "五", "六", "七", "八", "九"]

    Repeater {
        model: 9
        PlainText {
            required property int index
            objectName: "file" + (index + 1)
            Accessible.ignored: true
            x: coords.x1 - index * coords.dx - width / 2
            y: coords.gridTop - coords.rim * 0.4 - height
            width: coords.dx
            height: coords.size + 1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            elide: Text.ElideNone
            text: coords.fileDigits[index]
            color: Theme.inkSoft
            font.pixelSize: coords.size
        }
    }
    Repeater {
        model: 9
        PlainText {
            required property int index
            objectName: "rank" + (index + 1)
            Accessible.ignored: true
            x: coords.gridRight + (coords.rankBand - width) / 2
            y: coords.y1 + index * coords.dy - height / 2
            width: Math.min(coords.size + 2, coords.rankBand)
            height: coords.dy
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideNone
            text: coords.rankKanji[index]
            color: Theme.inkSoft
            font.pixelSize: Math.min(coords.size, coords.rankBand - 1)
        }
    }
}
