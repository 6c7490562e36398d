pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Shell

// The window shows the stage scaled to fit, aspect ratio kept.
Window {
    id: window
    required property Zavoni app
    required property bool webStrips
    width: 480
    height: 820
    visible: true
    color: "#1f1a15"
    title: "Zavoni"

    Item {
        id: holder
        readonly property real k: Math.min(window.width / 480, window.height / 820)
        width: 480; height: 820
        scale: k
        transformOrigin: Item.TopLeft
        x: (window.width - 480 * k) / 2
        y: (window.height - 820 * k) / 2

        Stage { app: window.app }

        // The web strips lie over the stage; they are made once the first frame is shown so
        // that Chromium never delays it.
        Loader { id: infoStrip }
        Loader { id: adStrip }
    }

    // Set by the program once the first frame has been shown.
    property bool firstFrameShown: false
    onFirstFrameShownChanged: {
        if (!webStrips)
            return
        infoStrip.setSource("qrc:/Zavoni/Platform/WebStripView.qml", { "strip": window.app.infoStrip })
        adStrip.setSource("qrc:/Zavoni/Platform/WebStripView.qml", { "strip": window.app.adStrip })
    }
}
