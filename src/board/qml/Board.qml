pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core

// The board of a board screen, in stage units: the board picture, both hands with their
// counts, the movable signs, the marker, the 40 pieces and the promotion prompt. It draws
// only what the screen's clips say (the screen's position view places everything by its
// layout code); each screen view just puts a Board over its stage.
//
// Pieces, signs, the board picture and a marker that reports taps act when the touch begins
// (or the mouse button goes down); the topmost of them under the point takes the press.
Item {
    id: root
    required property Clip mc
    property bool touchInput: false

    readonly property ShogiBoard board: mc ? mc.child("shogi_board") as ShogiBoard : null
    readonly property real dx: board ? board.komaDx : 38
    readonly property real dy: board ? board.komaDy : 38
    readonly property real x0: board ? board.komaXStart : 0
    readonly property real y0: board ? board.komaYStart : 0
    readonly property ShogibanBaseMc picture: mc ? mc.child("shogiban_mc") as ShogibanBaseMc : null
    readonly property SelectionMarkerMc marker: mc ? mc.child("selection_mc") as SelectionMarkerMc : null
    readonly property NariAlertMc alert: mc ? mc.child("nari_alert_mc") as NariAlertMc : null

    width: 480
    height: 820
    visible: board !== null

    // ---- board picture ---------------------------------------------------------------
    BoardPicture {
        id: ban
        dx: root.dx
        dy: root.dy
        x: root.x0 - 8.5 * root.dx - ban.mx
        y: root.y0 - 0.5 * root.dy - ban.my

        // A tap is reported in the picture's own coordinates.
        MouseArea {
            id: picked
            anchors.fill: parent
            enabled: root.picture !== null
            onPressed: (mouse) => {
                const p = picked.mapToItem(root, mouse.x, mouse.y)
                root.picture.tap((p.x - root.picture.originX) / root.picture.scaleX,
                                 (p.y - root.picture.originY) / root.picture.scaleY)
            }
        }
    }

    // ---- hands -----------------------------------------------------------------------
    component Hand: Rectangle {
        property real row
        x: root.x0 - 8.5 * root.dx
        y: row - 0.48 * root.dy
        width: 9 * root.dx
        height: 0.96 * root.dy
        radius: 6
        color: "#efe2c4"
        border.color: Theme.line
    }
    Hand { row: root.board ? root.board.komadaiGote : 0 }
    Hand { row: root.board ? root.board.komadaiSente : 0 }

    // ---- movable signs (under the pieces: a tap on a piece is the piece's) -------------
    Repeater {
        model: root.board && root.board.movesTaken ? 81 : 0
        Item {
            id: sign
            required property int index
            readonly property MovableSignMc ms: root.mc.child("ms" + (Math.floor(index / 9) + 1) + (index % 9 + 1)) as MovableSignMc
            x: ms ? ms.x - root.dx / 2 : 0
            y: ms ? ms.y - root.dy / 2 : 0
            width: root.dx
            height: root.dy
            SquareSign {
                anchors.fill: parent
                dx: root.dx
                look: sign.ms !== null ? sign.ms.state : MovableSignMc.NoSign
            }
            MouseArea {
                anchors.fill: parent
                onPressed: sign.ms.tap(0, 0)
            }
        }
    }

    // ---- marker (under the pieces; the square's rim around a piece takes its taps) ----
    Marker {
        id: markerView
        readonly property int effects: root.marker ? root.marker.effectCount : 0
        visible: root.marker !== null && root.marker.x < 480
        x: root.marker ? root.marker.x : 0
        y: root.marker ? root.marker.y : 0
        width: root.marker ? root.marker.dx : 0
        height: root.marker ? root.marker.dy : 0
        onEffectsChanged: if (effects > 0) pulse.restart()
        SequentialAnimation {
            id: pulse
            NumberAnimation { target: markerView; property: "scale"; to: 1.25; duration: 120; easing.type: Easing.OutQuad }
            NumberAnimation { target: markerView; property: "scale"; to: 1.0; duration: 180; easing.type: Easing.InQuad }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.marker !== null && root.marker.reportsTaps
            onPressed: root.marker.tap(0, 0)
        }
    }

    // ---- pieces ------------------------------------------------------------------------
    Repeater {
        model: 40
        Piece {
            id: piece
            required property int index
            readonly property KomaMc km: root.mc.child("km" + (index + 1)) as KomaMc
            dx: root.dx
            dy: root.dy
            picture: km ? km.state : 1
            visible: km !== null && km.shown && km.xybn !== ""
            x: km ? km.x - root.dx / 2 : 0
            y: km ? km.y - root.dy / 2 : 0
            // The piece's face takes the press; the rim of its square is left to the marker.
            MouseArea {
                anchors.centerIn: parent
                width: piece.bodyWidth
                height: piece.bodyHeight
                onPressed: piece.km.tap(0, 0)
            }
        }
    }

    // ---- hand counts, over the pieces at the lower right of each slot; upright for both --
    component Counts: Item {
        id: counts
        property real row
        property string prefix
        Repeater {
        model: 7
        Rectangle {
            required property int index
            id: badge
            readonly property string count: root.mc && root.mc.texts[counts.prefix + (index + 1)] !== undefined
                                            ? root.mc.texts[counts.prefix + (index + 1)] : ""
            visible: count !== ""
            width: Math.max(14, root.dy * 0.42)
            height: width
            radius: width / 2
            x: root.x0 - index * root.dx + 0.36 * root.dx - width / 2
            y: counts.row + 0.3 * root.dy - height / 2
            color: Theme.accent
            border.color: Theme.panel
            border.width: 1
            PlainText {
                anchors.centerIn: parent
                text: badge.count
                color: Theme.headerInk
                font.pixelSize: badge.width * 0.7
                font.bold: true
                elide: Text.ElideNone
            }
        }
        }
    }
    Counts { row: root.board ? root.board.komadaiGote : 0; prefix: root.board ? root.board.goteTextPrefix : "gmTxt" }
    Counts { row: root.board ? root.board.komadaiSente : 0; prefix: "smTxt" }

    // ---- promotion prompt --------------------------------------------------------------
    Rectangle {
        id: prompt
        visible: root.alert !== null && root.alert.shown
        width: root.alert ? root.alert.width : 0
        height: root.alert ? root.alert.height : 0
        x: root.alert ? root.alert.x - width / 2 : 0
        y: root.alert ? root.alert.y - height / 2 : 0
        radius: 10
        color: Theme.panel
        border.color: Theme.woodDark
        border.width: 1.5
        // Swallows presses around the buttons: nothing under the prompt reacts.
        MouseArea { anchors.fill: parent }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: prompt.height * 0.1
            text: "成りますか？"
            font.pixelSize: Math.max(14, root.dy * 0.4)
            font.bold: true
        }
        component PromptButton: Control {
            id: pb
            touchInput: root.touchInput
            width: root.dx * 2.3
            height: root.dy * 0.95
            x: (mc ? mc.x : 0) + prompt.width / 2 - width / 2
            y: (mc ? mc.y : 0) + prompt.height / 2 - height / 2
            fontSize: Math.max(14, root.dy * 0.4)
        }
        PromptButton {
            mc: root.alert ? root.alert.child("btn_nari_mc") as Btn : null
            label: "成る"
            face: Theme.accent
            faceInk: Theme.headerInk
        }
        PromptButton {
            mc: root.alert ? root.alert.child("btn_funari_mc") as Btn : null
            label: "成らない"
        }
    }
}
