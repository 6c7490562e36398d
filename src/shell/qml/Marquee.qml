pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The news line between the information strip and the ad strip (y 688 to 720).
Item {
    id: marquee
    required property MarqueeMc mc
    required property Zavoni app
    readonly property Clip tutorial: app.tutorial_mc
    width: 480
    height: 820

    Item {
        id: line
        // The tutorial's words use the whole lower part of the stage.
        visible: marquee.mc.shown && marquee.mc.marqueeTxt !== ""
                 && !(marquee.tutorial && marquee.tutorial.state >= TutorialMc.FirstPage)
        x: 0; y: 688
        width: 480; height: 32
        clip: true
        // Read as one line when its words change; the scrolling text below is not told again.
        Accessible.role: Accessible.StaticText
        Accessible.name: "ニュース " + marquee.mc.marqueeTxt
        Accessible.ignored: !visible || !Modal.reaches(this)

        Rectangle { anchors.fill: parent; color: Theme.header; opacity: 0.92 }
        PlainText {
            Accessible.ignored: true
            x: marquee.mc.x
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideNone
            text: marquee.mc.marqueeTxt
            color: Theme.headerInk
            font.pixelSize: 15
        }
    }
}
