import QtQuick
import Zavoni.Core

// The header: the account control with the user's name, the top control and the close control.
Rectangle {
    id: header
    required property QtObject app
    width: 480
    height: Theme.headerHeight
    color: Theme.header

    Control {
        mc: header.app.child("btn_acount_mc")
        touchInput: header.app.touchInput
        x: 8; y: 8; width: 250; height: 40
        face: "#4d4034"; faceInk: Theme.headerInk
        label: mc ? mc.texts.nameTxt : ""
    }
    Control {
        mc: header.app.child("btn_top_mc")
        touchInput: header.app.touchInput
        x: 300; y: 8; width: 100; height: 40
        face: "#4d4034"; faceInk: Theme.headerInk
        label: "トップ"
    }
    Control {
        mc: header.app.child("btn_game_close_mc")
        touchInput: header.app.touchInput
        x: 412; y: 8; width: 60; height: 40
        face: "#4d4034"; faceInk: Theme.headerInk
        label: "✕"
        fontSize: Theme.title
    }
}
