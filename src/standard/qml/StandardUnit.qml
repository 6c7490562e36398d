pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Standard

// One standard of a list: its number, its title and the user's clear mark; a tap opens it.
Rectangle {
    id: row
    required property StandardUnitMc unit
    property bool touchInput: false
    readonly property bool empty: !unit || unit.state !== StandardUnitMc.Shown
    readonly property int mark: unit && unit.mark_mc ? unit.mark_mc.state : StandardUnitMc.NoMark
    readonly property string markWords: mark === StandardUnitMc.PerfectMark ? "パーフェクト"
                                        : mark === StandardUnitMc.ClearMark ? "クリア" : ""

    width: 448; height: 54
    radius: 10
    color: empty ? "transparent" : tap.active ? Theme.accentSoft : Theme.panel
    border.color: empty ? "transparent" : Theme.line
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: empty ? "" : (unit ? unit.titleTxt : "") + (markWords === "" ? "" : " " + markWords)
    // Beneath a panel, out of a screen reader's reach as the controls are.
    Accessible.ignored: empty || !Modal.reaches(row)
    Accessible.onPressAction: if (!row.empty) row.unit.tap(0, 0)

    Rectangle {
        visible: !row.empty
        x: 10; y: 9; width: 52; height: 36; radius: 8
        color: Theme.woodDark
        PlainText {
            Accessible.ignored: true
            anchors.centerIn: parent
            text: row.unit ? row.unit.idTxt : ""
            color: Theme.headerInk
            font.bold: true
        }
    }
    PlainText {
        Accessible.ignored: true
        visible: !row.empty
        x: 74; y: 0; width: row.markWords === "" ? 360 : 262; height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: row.unit ? row.unit.titleTxt : ""
        font.bold: true
    }
    Rectangle {
        visible: !row.empty && row.markWords !== ""
        x: 344; y: 15; width: 94; height: 24; radius: 12
        color: row.mark === StandardUnitMc.PerfectMark ? Theme.accent : Theme.woodDark
        PlainText {
            Accessible.ignored: true
            anchors.centerIn: parent
            text: (row.mark === StandardUnitMc.PerfectMark ? "★ " : "✓ ") + row.markWords
            color: Theme.headerInk
            font.pixelSize: 12
            font.bold: true
        }
    }

    PointHandler {
        id: tap
        enabled: !row.empty
        acceptedDevices: row.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
    }
}
