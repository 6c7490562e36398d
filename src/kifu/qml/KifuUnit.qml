pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Kifu

// One row of the record list: the record's number, its title and its number of moves.
Rectangle {
    id: row
    required property KifuUnitMc unit
    property bool touchInput: false
    readonly property string idTxt: unit ? unit.idTxt : ""
    readonly property string titleTxt: unit ? unit.titleTxt : ""
    readonly property string movesTxt: unit ? unit.movesTxt : ""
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
            Accessible.ignored: true // the row reads as one control
            anchors.centerIn: parent
            text: row.idTxt
            color: Theme.headerInk
            font.pixelSize: Theme.body
            font.bold: true
        }
    }
    PlainText {
        Accessible.ignored: true // the row reads as one control
        visible: !row.empty
        x: 74; y: 8; width: 266; height: 40
        verticalAlignment: Text.AlignVCenter
        text: row.titleTxt
        font.pixelSize: Theme.body
        font.bold: true
    }
    PlainText {
        Accessible.ignored: true // the row reads as one control
        visible: !row.empty
        x: 346; y: 8; width: 92; height: 40
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: (row.movesTxt || "0") + " 手"
        color: Theme.inkSoft
        font.pixelSize: Theme.body
    }

    // One control for a screen reader and the keyboard: the record's number, title and moves.
    readonly property bool a11yCovered: !Modal.reaches(row)
    function activate() {
        if (row.unit && !row.empty)
            row.unit.tap(0, 0)
    }
    Item {
        id: access
        objectName: "access"
        anchors.fill: parent
        activeFocusOnTab: !row.empty && (!row.a11yCovered || activeFocus)
        Accessible.ignored: row.empty || row.a11yCovered
        Accessible.role: Accessible.Button
        Accessible.name: "棋譜 " + row.idTxt + "、" + row.titleTxt + "、" + (row.movesTxt || "0") + "手"
        Accessible.focusable: !row.empty
        Accessible.onPressAction: row.activate()
        Keys.onSpacePressed: row.activate()
        Keys.onReturnPressed: row.activate()
        Keys.onEnterPressed: row.activate()
        Rectangle {
            visible: access.activeFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: row.radius + 3
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
        }
    }

    PointHandler {
        id: tap
        enabled: !row.empty
        acceptedDevices: row.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
    }
}
