pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Standard

// One category of the category browser: its title; a tap opens it.
Rectangle {
    id: row
    required property StandardCategoryUnitMc unit
    property bool touchInput: false
    readonly property bool empty: !unit || unit.state !== StandardCategoryUnitMc.Shown

    width: 448; height: 54
    radius: 10
    color: empty ? "transparent" : tap.active ? Theme.accentSoft : Theme.panel
    border.color: empty ? "transparent" : Theme.line
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: empty ? "" : (unit ? unit.titleTxt : "")
    // Beneath a panel, out of a screen reader's reach as the controls are.
    Accessible.ignored: empty || !Modal.reaches(row)
    Accessible.onPressAction: if (!row.empty) row.unit.tap(0, 0)

    PlainText {
        Accessible.ignored: true
        visible: !row.empty
        x: 18; y: 0; width: 380; height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: row.unit ? row.unit.titleTxt : ""
        font.bold: true
    }
    PlainText {
        Accessible.ignored: true
        visible: !row.empty
        x: 410; y: 0; width: 24; height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: "›"
        color: Theme.inkSoft
        font.pixelSize: Theme.title
    }

    PointHandler {
        id: tap
        enabled: !row.empty
        acceptedDevices: row.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
    }
}
