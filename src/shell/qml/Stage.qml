pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The stage: 480 x 820 stage units. Every screen view that exists is drawn in the
// application object's drawing order; the header, the loading indicator and the effect
// notices lie above them. The header comes first among the items, so a screen reader and Tab
// meet it before the screen, and is lifted over the screens by z.
Item {
    id: stage
    required property Zavoni app
    width: 480
    height: 820
    clip: true

    // The keyboard: arrows step, Enter sends a form, Escape closes the top panel. A key the
    // focused item does not take (a text field passes on Enter and Escape) comes up to here,
    // and the application object hands it to the topmost screen that takes keys.
    focus: true
    Keys.onPressed: (event) => {
        const keys = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Escape, Qt.Key_Return, Qt.Key_Enter]
        if (keys.includes(event.key) && event.modifiers === Qt.NoModifier)
            event.accepted = stage.app.keyPress(event.key)
    }

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Header { app: stage.app; z: 1 }

    // The tutorial covers the whole stage: a view beneath it cannot be seen while it shows, so
    // it is made when the tutorial closes (on a first start, the top page).
    readonly property var views: stage.app.views()
    readonly property ScreenMc cover: stage.app.tutorial_mc
    readonly property int coverIndex: views.findIndex(v => v.mc === stage.cover)

    // Two overlays are shown from the start but draw nothing until they play: the effect overlay
    // until its first notice, the marquee until its first news. Their views are made when that
    // comes, in the same change, so what they play is drawn from its first frame.
    function idle(mc: ScreenMc): bool {
        if (mc.objectName === "effect_mc")
            return mc.state === EffectMc.NoNotice
        if (mc.objectName === "marquee_mc")
            return (mc as MarqueeMc).marqueeTxt === ""
        return false
    }

    Repeater {
        model: stage.views
        // A screen's view is made the first time the screen shows and then kept, so the
        // first frame pays only for the screens it draws.
        delegate: Loader {
            id: loader
            required property var modelData
            required property int index
            readonly property ScreenMc mc: modelData.mc
            readonly property bool covered: loader.index < stage.coverIndex && stage.cover.shown
            property bool made: false
            width: stage.width
            height: stage.height
            function makeOnceShown() {
                if (!loader.made && loader.mc.shown && !loader.covered && !stage.idle(loader.mc)) {
                    loader.made = true
                    loader.setSource(loader.modelData.url, { "mc": loader.mc, "app": stage.app })
                }
            }
            Component.onCompleted: makeOnceShown()
            onCoveredChanged: makeOnceShown()
            Connections {
                target: loader.made ? null : loader.mc
                function onChanged() { loader.makeOnceShown() }
            }
        }
    }

    // Speaks notices and readings to a screen reader.
    Announcer {}

    // The loading indicator, shown while busy.
    Rectangle {
        z: 1
        readonly property Clip loading: stage.app.loading_mc
        visible: loading.state === Zavoni.Busy
        anchors.centerIn: parent
        width: 96; height: 96; radius: 18
        color: "#cc3a2f25"
        Rectangle {
            id: spinner
            anchors.centerIn: parent
            width: 44; height: 44; radius: 22
            color: "transparent"
            border.width: 5
            border.color: Theme.headerInk
            Rectangle { width: 12; height: 12; radius: 6; color: Theme.accent; x: 16; y: -4 }
            RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: spinner.visible }
        }
    }
}
