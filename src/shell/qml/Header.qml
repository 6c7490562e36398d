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
    // One stroke of the close control's cross.
    component Stroke: Rectangle {
        anchors.centerIn: parent
        width: 17; height: 2; radius: 1
        antialiasing: true
    }
    HeaderControl {
        id: account
        mc: header.picture ? null : header.app.btn_acount_mc
        x: 8; width: 250
        label: header.picture ? header.name : header.app.acountNameTxt
        accessibleName: "アカウント " + label
    }
    HeaderControl {
        mc: header.picture ? null : header.app.btn_top_mc
        x: 300; width: 100
        label: "トップ"
    }
    HeaderControl {
        id: close
        mc: header.picture ? null : header.app.btn_game_close_mc
        x: 412; width: 60
        // It quits the client: named for that, not like the panels' close controls.
        accessibleName: "Zavoniを終了"
        // The cross is drawn rather than written: the Japanese face has no "✕", and a second
        // face would be opened for this one sign on every start.
        Stroke { rotation: 45; color: close.faceInk }
        Stroke { rotation: -45; color: close.faceInk }
    }
}
