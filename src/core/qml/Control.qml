pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The view of one control: acts at touch-begin (or mouse-down without a touch screen),
// never on release. A control drawn as a `picture` (the tutorial's copies of screens) shows
// its resting look and takes no touches; it needs no clip.
//
// A screen reader and the keyboard reach the control through the same Btn::press() as a touch,
// so the control's guard decides for every way in. The disabled look is told as the disabled
// state on an inner item: the touch handler stays as it is.
Rectangle {
    id: control
    required property Btn mc
    property bool picture: false
    property string label: ""
    property bool touchInput: false
    property color face: Theme.panel
    property color faceInk: Theme.ink
    property int fontSize: Theme.body

    readonly property Clip inner: mc ? mc.anima_mc : null
    readonly property bool pressedLook: mc !== null && (mc.state === Btn.PressedWhenAble
                                                        || (mc.state === Btn.Pressed && !disabledLook)
                                                        || (inner !== null && inner.state === Btn.Pressed))
    property bool disabledLook: false
    // What a screen reader says: the label unless the control draws its words itself.
    property string accessibleName: label
    property string accessibleDescription: ""
    property int accessibleRole: Accessible.Button

    function takeFocus() {
        access.forceActiveFocus(Qt.TabFocusReason)
    }
    function activate() {
        if (control.mc && !control.picture)
            control.mc.press()
    }

    visible: picture || (mc !== null && mc.shown && mc.x > -5000)

    // While it shows, the panel it lies in (if any) is known to Modal. (Names that a screen's own
    // ids would never take: an inline component's bindings see these before the file's ids.)
    property Item a11yPanel: null
    readonly property bool a11yCovered: !Modal.reaches(access)
    function a11yTrack() {
        const on = control.visible && !control.picture
        if (on === (control.a11yPanel !== null))
            return
        if (on) {
            control.a11yPanel = Modal.panelOf(control)
            if (control.a11yPanel)
                Modal.note(control.a11yPanel, true)
        } else {
            Modal.note(control.a11yPanel, false)
            control.a11yPanel = null
        }
    }
    onVisibleChanged: control.a11yTrack()
    Component.onCompleted: control.a11yTrack()
    Component.onDestruction: if (control.a11yPanel) Modal.note(control.a11yPanel, false)
    radius: 8
    color: disabledLook ? Theme.disabled : pressedLook ? Qt.darker(face, 1.18) : face
    border.color: Theme.line
    border.width: 1
    scale: pressedLook ? 0.96 : 1.0

    Item {
        id: access
        objectName: "access"
        anchors.fill: parent
        enabled: !control.disabledLook
        // Tab skips what a finger cannot reach beneath a panel, as a reader does.
        activeFocusOnTab: !control.picture && control.visible && (!control.a11yCovered || activeFocus)
        // Beneath a panel that takes the touches, the control is out of reach for a reader too.
        Accessible.ignored: control.picture || control.a11yCovered
        Accessible.role: control.accessibleRole
        Accessible.name: control.accessibleName
        Accessible.description: control.accessibleDescription
        Accessible.focusable: !control.picture
        Accessible.onPressAction: control.activate()
        Keys.onSpacePressed: control.activate()
        Keys.onReturnPressed: control.activate()
        Keys.onEnterPressed: control.activate()
        // The focus ring: a keyboard user sees where Tab has taken them.
        Rectangle {
            visible: access.activeFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: control.radius + 3
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
        }
    }

    PlainText {
        Accessible.ignored: true
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        text: control.label
        color: control.disabledLook ? Theme.inkSoft : control.faceInk
        font.pixelSize: control.fontSize
    }

    // The control takes the press it acts on, whichever device it came from: delivery stops
    // here. A handler that only watched the press would let it go on to whatever lies beneath
    // once the control's own action has hidden the panel it stands on (a close control over a
    // screen's control), and the press would act twice.
    MouseArea {
        enabled: !control.picture
        anchors.fill: parent
        onPressed: (mouse) => {
            // A touch reaches a MouseArea as a mouse press made from it.
            const fromTouch = mouse.source !== Qt.MouseEventNotSynthesized
            if (fromTouch === control.touchInput && control.mc)
                control.mc.press()
        }
    }
}
