pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The header: the account control with the user's name, the top control and the close control.
// Drawn as a `picture` (the tutorial's copies of screens) it shows `name` and takes no touches.
Rectangle {
    id: header
    required property Zavoni app
    property bool picture: false
    property string name: ""
    width: 480
    height: Theme.headerHeight
    color: Theme.header

    component HeaderControl: Control {
        picture: header.picture
        touchInput: header.app.touchInput
        y: 8; height: 40
        face: "#4d4034"; faceInk: Theme.headerInk
    }
    HeaderControl {
        id: account
        // Text fields are the clip's data, looked up by name.
        readonly property var texts: mc ? mc.texts : ({})
        mc: header.picture ? null : header.app.child("btn_acount_mc") as Btn
        x: 8; width: 250
        label: header.picture ? header.name : account.texts.nameTxt ?? ""
        accessibleName: "アカウント " + label
    }
    HeaderControl {
        mc: header.picture ? null : header.app.child("btn_top_mc") as Btn
        x: 300; width: 100
        label: "トップ"
    }
    HeaderControl {
        mc: header.picture ? null : header.app.child("btn_game_close_mc") as Btn
        x: 412; width: 60
        label: "✕"
        accessibleName: "閉じる"
        fontSize: Theme.title
    }
}
