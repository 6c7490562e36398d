pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The view of one control: acts at touch-begin (or mouse-down without a touch screen),
// never on release. A control drawn as a `picture` (the tutorial's copies of screens) shows
// its resting look and takes no touches; it needs no clip.
Rectangle {
    id: control
    required property Btn mc
    property bool picture: false
    property string label: ""
    property bool touchInput: false
    property color face: Theme.panel
    property color faceInk: Theme.ink
    property int fontSize: Theme.body

    readonly property Clip inner: mc ? mc.child("anima_mc") : null
    readonly property bool pressedLook: mc !== null && (mc.state === Btn.PressedWhenAble
                                                        || (mc.state === Btn.Pressed && !disabledLook)
                                                        || (inner !== null && inner.state === Btn.Pressed))
    property bool disabledLook: false

    visible: picture || (mc !== null && mc.shown && mc.x > -5000)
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
        enabled: !control.picture
        acceptedDevices: control.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && control.mc) control.mc.press()
    }
}
