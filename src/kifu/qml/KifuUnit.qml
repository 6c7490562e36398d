pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Kifu

// One row of the record list: the record's number, its title and its number of moves.
Rectangle {
    id: row
    required property KifuUnitMc unit
    property bool touchInput: false
    readonly property var t: unit ? unit.texts : ({})
    readonly property bool empty: !unit || unit.state !== KifuUnitMc.Shown

    width: 448; height: 56
    radius: 10
    color: empty ? "transparent" : tap.active ? Theme.accentSoft : Theme.panel
    border.color: Theme.line
    border.width: 1
    opacity: empty ? 0.45 : 1

    Rectangle {
        visible: !row.empty
        x: 10; y: 10; width: 52; height: 36; radius: 8
        color: Theme.woodDark
        PlainText {
            anchors.centerIn: parent
            text: row.t.idTxt || ""
            color: Theme.headerInk
            font.pixelSize: Theme.body
            font.bold: true
        }
    }
    PlainText {
        visible: !row.empty
        x: 74; y: 8; width: 266; height: 40
        verticalAlignment: Text.AlignVCenter
        text: row.t.titleTxt || ""
        font.pixelSize: Theme.body
        font.bold: true
    }
    PlainText {
        visible: !row.empty
        x: 346; y: 8; width: 92; height: 40
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: (row.t.movesTxt || "0") + " 手"
        color: Theme.inkSoft
        font.pixelSize: Theme.body
    }

    PointHandler {
        id: tap
        enabled: !row.empty
        acceptedDevices: row.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
    }
}
