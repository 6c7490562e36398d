pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The one-time request for a review, over whatever screen is shown.
Item {
    id: prompt
    required property ReviewMc mc
    required property Zavoni app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    PanelBlock {} // nothing below reacts while it is open
    Rectangle { anchors.fill: parent; color: "#99000000" }
    Rectangle {
        x: 40; y: 200; width: 400; height: 300
        radius: 16
        color: Theme.panel
        border.color: Theme.line
        PlainText {
            x: 24; y: 24; width: 352
            text: "いつもご利用ありがとうございます"
            font.pixelSize: Theme.title
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        PlainText {
            x: 24; y: 70; width: 352; height: 100
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: "定跡クリアおめでとうございます。たくさんの定跡をクリアしてきましたね。アプリを気に入っていただけたら、ストアでレビューを書いていただけると励みになります。"
            color: Theme.inkSoft
        }
        Control {
            mc: prompt.mc.btn_review_mc
            touchInput: prompt.app.touchInput
            x: 24; y: 180; width: 352; height: 48
            face: Theme.accent; faceInk: Theme.headerInk
            label: "レビューを書く"
        }
        Control {
            mc: prompt.mc.btn_close_mini_mc
            touchInput: prompt.app.touchInput
            x: 24; y: 238; width: 352; height: 44
            label: "閉じる"
        }
    }
}
