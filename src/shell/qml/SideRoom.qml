pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core
import Zavoni.Shell

// The room beside the stage in a window much wider than tall, in stage units: the facts of
// the game or line on the board screen shown last (title, move, side to move) and its moves,
// a tap on one going there as on the screen itself. In the system's colour scheme.
Rectangle {
    id: room
    objectName: "sideRoom"
    required property Zavoni app
    readonly property MoveList moves: app.moveShelf.top
    readonly property bool dark: SystemScheme.dark
    readonly property color ink: dark ? "#efe6d6" : Theme.ink
    readonly property color inkSoft: dark ? "#b3a691" : Theme.inkSoft
    color: dark ? "#2a231c" : Theme.panel
    border.color: dark ? "#3d342a" : Theme.line
    radius: 12
    Accessible.role: Accessible.Pane
    Accessible.name: "棋譜と対局の情報"

    Column {
        id: facts
        objectName: "sideFacts"
        x: 20; y: 20
        width: room.width - 40
        spacing: 6
        Repeater {
            model: room.moves ? room.moves.facts : []
            PlainText {
                required property int index
                required property string modelData
                width: facts.width
                text: modelData
                color: index === 0 ? room.ink : room.inkSoft
                font.pixelSize: index === 0 ? Theme.title : Theme.body
                font.bold: index === 0
            }
        }
    }
    Rectangle {
        visible: room.moves !== null
        x: 20; y: facts.y + facts.height + 12
        width: room.width - 40; height: 1
        color: room.dark ? "#3d342a" : Theme.line
    }
    MoveListView {
        objectName: "sideMoves"
        visible: room.moves !== null
        x: 12; y: facts.y + facts.height + 20
        width: room.width - 24
        height: room.height - y - 12
        moves: room.moves
        ink: room.ink
        fontSize: Theme.body
    }
    PlainText {
        visible: room.moves === null
        x: 24; y: 24; width: room.width - 48
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: "棋譜や作戦、定跡を開くと、ここに指し手と対局の情報が並びます。"
        color: room.inkSoft
    }
}
