pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The tutorial's pages, made the first time the tutorial opens (see Tutorial.qml).
Item {
    id: view
    required property Tutorial tutorial
    width: 480
    height: 820

    PanelBlock {} // the screens below do not react while it is open
    Rectangle { anchors.fill: parent; color: Theme.header }

    // Progress.
    PlainText {
        x: 20; y: 64; width: 200; height: 32
        verticalAlignment: Text.AlignVCenter
        text: "チュートリアル"
        color: Theme.headerInk
        font.bold: true
    }
    Row {
        x: 220; y: 74
        spacing: 5
        Repeater {
            model: 16
            delegate: Rectangle {
                required property int index
                width: 10; height: 10; radius: 5
                color: index < view.tutorial.pageNo ? Theme.wood : "#5d4f42"
            }
        }
    }

    // The copied screen, drawn at its real size and scaled down.
    Rectangle {
        id: frame
        x: 66; y: 104; width: 348; height: 478
        radius: 14
        color: "#1f1a15"
        Item {
            id: screen
            // A picture: its texts are not read; the marker is, as the control that goes on.
            objectName: "picture"
            x: 4; y: 4
            width: 480; height: 660
            scale: 340 / 480
            transformOrigin: Item.TopLeft

            Item {
            anchors.fill: parent
            clip: true
            Rectangle { anchors.fill: parent; color: Theme.paper }
            Header { app: view.tutorial.app; picture: true; name: view.tutorial.page ? view.tutorial.page.name : "" }
            // Only the page's own picture is made, so opening the tutorial stays quick (a
            // Repeater of one rather than a Loader, which cannot make bound components here).
            Item {
                id: mock
                readonly property string kind: view.tutorial.page ? view.tutorial.page.screen : ""
                anchors.fill: parent
                Repeater { model: mock.kind === "top" ? 1 : 0; MockTop {} }
                // The other pages' copies are documents of their own, loaded when the tutorial
                // reaches them: its first page loads none of them (nor the board's module).
                Loader {
                    id: copy
                    readonly property bool board: mock.kind === "detail" || mock.kind === "detailVote"
                                                  || mock.kind === "voted" || mock.kind === "field" || mock.kind === "field2"
                    active: mock.kind !== "top" && mock.kind !== ""
                    source: board ? "TutorialBoardScreen.qml" : "TutorialScreen.qml"
                }
                Binding {
                    target: copy.item
                    when: copy.status === Loader.Ready
                    property: "kind"
                    value: mock.kind
                }
            }
            }

            // The focus marker: a ring around the control it points at, never over its label;
            // it pulses, and shows its press once pressed. Wide controls get a ring of their
            // own shape (by page number: the control's width and height); the rest a circle.
            Item {
                id: marker
                readonly property var around: ({ 3: [432, 128], 4: [432, 92], 5: [448, 84],
                                                 13: [432, 92], 14: [432, 128], 15: [432, 128] })
                readonly property var shape: around[view.tutorial.pageNo] ?? null
                readonly property int s: view.tutorial.focusMc ? view.tutorial.focusMc.state : 1
                readonly property bool pressing: s >= FocusMc.FirstPress
                readonly property color ink: "#f0a020" // stands out on paper, wood and red alike
                readonly property real pulse: pressing ? 1 : Math.sin(Math.PI * (s - 1) / FocusMc.LastPulse)
                x: (view.tutorial.page ? view.tutorial.page.fx : 0) - width / 2
                y: (view.tutorial.page ? view.tutorial.page.fy : 0) - height / 2
                width: shape ? shape[0] + 24 : 132
                height: shape ? shape[1] + 24 : 132
                readonly property real innerW: shape ? shape[0] + 12 : 84
                readonly property real innerH: shape ? shape[1] + 12 : 84
                readonly property real corner: shape ? 18 : innerW / 2
                Rectangle {
                    anchors.centerIn: parent
                    width: marker.innerW + 4 + (marker.shape ? 14 : 36) * marker.pulse
                    height: marker.innerH + 4 + (marker.shape ? 14 : 36) * marker.pulse
                    radius: marker.shape ? marker.corner + 4 : width / 2
                    color: "transparent"
                    border.color: marker.ink
                    border.width: 4
                    opacity: 1 - 0.6 * marker.pulse
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: marker.innerW; height: marker.innerH; radius: marker.corner
                    color: "transparent"
                    border.color: marker.ink
                    border.width: marker.pressing ? 7 : 5
                    Rectangle { anchors.fill: parent; anchors.margins: -2; radius: marker.corner + 2; color: "transparent"; border.color: "white"; border.width: 2 }
                }
                PointHandler {
                    acceptedDevices: view.tutorial.app.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
                    onActiveChanged: if (active && view.tutorial.focusMc) view.tutorial.focusMc.press()
                }
                // Without sight the marker is the page's one control: a reader presses it, the
                // keyboard reaches it first, and Space or Return go on as a touch does.
                function goOn() {
                    if (view.tutorial.focusMc)
                        view.tutorial.focusMc.press()
                }
                focus: view.tutorial.visible
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: view.tutorial.pageNo === view.tutorial.pages.length ? "チュートリアルを終了" : "次へ"
                Accessible.description: view.tutorial.page ? view.tutorial.page.title : ""
                Accessible.focusable: true
                Accessible.onPressAction: marker.goOn()
                Keys.onSpacePressed: marker.goOn()
                Keys.onReturnPressed: marker.goOn()
                Keys.onEnterPressed: marker.goOn()
            }
        }
    }

    // The words of the page.
    Rectangle {
        x: 16; y: 596; width: 448; height: 208
        radius: 14
        color: Theme.panel
        PlainText {
            x: 20; y: 16; width: 408
            text: view.tutorial.page ? view.tutorial.pageNo + ". " + view.tutorial.page.title : ""
            font.pixelSize: Theme.title
            font.bold: true
            color: Theme.accent
        }
        PlainText {
            x: 20; y: 54; width: 408; height: 100
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            lineHeight: 1.2
            text: view.tutorial.page ? view.tutorial.page.text : ""
        }
        // The way out on every page; it asks once before the tutorial ends.
        Control {
            mc: view.tutorial.mc.btn_skip_tutorial_mc
            touchInput: view.tutorial.app.touchInput
            x: 16; y: 156; width: 132; height: 40
            label: "スキップ"
            accessibleName: "チュートリアルをスキップ"
        }
        PlainText {
            x: 160; y: 170; width: 268
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            text: view.tutorial.pageNo === view.tutorial.pages.length ? "黄色い丸に触れると、チュートリアルを終了します" : "黄色い丸に触れて次へ"
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
    }

    // ---- pictures of the real screens (480 wide, below the 56-high header) ----

    // A control drawn as it looks, taking no touches.
    component Still: Control { mc: null; picture: true }

    component MockTop: Item {
        width: 480; height: 660
        TopPageArea { mc: null; picture: true; y: 72; title: "投票将棋"; sub: "みんなで一手を決める対局" }
        TopPageArea { mc: null; picture: true; y: 212; title: "定跡"; sub: "定跡を学んで、覚えて、挑戦する" }
        TopPageArea { mc: null; picture: true; y: 352; title: "棋譜"; sub: "自分の対局を記録する" }
        Still { x: 356; y: 494; width: 100; height: 44; label: "ヘルプ" }
    }
}
