import QtQuick
import Zavoni.Core

// The view of one control: acts at touch-begin (or mouse-down without a touch screen),
// never on release. State 1 normal, 2 pressed or disabled, 3 pressed from disabled-able.
Rectangle {
    id: control
    required property Clip mc
    property string label: ""
    property bool touchInput: false
    property color face: Theme.panel
    property color faceInk: Theme.ink
    property int fontSize: Theme.body

    readonly property Clip inner: mc ? mc.child("anima_mc") : null
    readonly property bool pressedLook: mc && (mc.state === 3 || (mc.state === 2 && !disabledLook)
                                        || (inner && inner.state === 2))
    property bool disabledLook: false

    visible: mc !== null && mc.shown && mc.x > -5000
    radius: 8
    color: disabledLook ? Theme.disabled : pressedLook ? Qt.darker(face, 1.18) : face
    border.color: Theme.line
    border.width: 1
    scale: pressedLook ? 0.96 : 1.0

    PlainText {
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        text: control.label
        color: control.disabledLook ? Theme.inkSoft : control.faceInk
        font.pixelSize: control.fontSize
    }

    PointHandler {
        acceptedDevices: control.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && control.mc) control.mc.press()
    }
}
