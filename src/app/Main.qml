pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The window shows the stage scaled to fit, aspect ratio kept, with the side room beside it
// in a wide window.
Window {
    id: window
    required property Zavoni app
    required property bool webStrips
    width: 480
    height: 820
    visible: true
    color: SystemScheme.dark ? "#1f1a15" : "#e4dccd"
    title: "Zavoni"

    StageFrame {
        anchors.fill: parent
        app: window.app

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
