pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core

// The moves of a board screen as a list: the start, then each move in book notation with its
// number, the move the board stands at marked. A tap on a row goes to that move; the list
// scrolls by itself to keep the marked move in view. Laid out down a column, or along one
// row as a strip where the stage has room for no more (`strip`).
ListView {
    id: list
    required property MoveList moves
    property bool strip: false
    // The ink on the list's ground: the stage's own, or a side room's.
    property color ink: Theme.ink
    property color markInk: Theme.headerInk
    property int fontSize: Theme.small

    orientation: strip ? ListView.Horizontal : ListView.Vertical
    clip: true
    spacing: strip ? 4 : 0
    boundsBehavior: Flickable.StopAtBounds
    model: moves ? moves.moves : []
    currentIndex: moves ? moves.current : -1
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List
    Accessible.name: "棋譜"
    // Beneath a panel the list is out of a reader's reach, as the board is.
    readonly property bool covered: !Modal.reaches(list)
    Accessible.ignored: covered || !visible

    // The marked move is brought into view whenever it or the list changes (the rows laid
    // out first).
    function keepInView() {
        list.forceLayout()
        if (list.currentIndex >= 0 && list.currentIndex < list.count)
            list.positionViewAtIndex(list.currentIndex, ListView.Contain)
    }
    onCurrentIndexChanged: list.keepInView()
    onCountChanged: list.keepInView()
    onHeightChanged: list.keepInView()
    onWidthChanged: list.keepInView()

    delegate: Rectangle {
        id: row
        required property int index
        required property string modelData
        readonly property bool marked: row.index === list.currentIndex
        readonly property string words: row.index === 0 ? row.modelData : row.index + " " + row.modelData
        objectName: "move" + row.index
        // Rows of one size: the list finds the marked one's place without laying out the rest.
        width: list.strip ? Math.round(list.fontSize * 8.4) : list.width
        height: list.strip ? list.height : Math.round(list.fontSize * 1.9)
        radius: list.strip ? 5 : 0
        color: row.marked ? Theme.accent : "transparent"
        Accessible.role: Accessible.ListItem
        Accessible.ignored: list.covered
        Accessible.name: row.words + (row.marked ? "、表示中" : "")
        Accessible.onPressAction: list.moves.choose(row.index)
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            x: 7
            width: row.width - 14
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: row.words
            font.family: Theme.font
            font.pixelSize: list.fontSize
            font.bold: row.marked
            color: row.marked ? list.markInk : list.ink
            Accessible.ignored: true
        }
        // A tap, not a drag: dragging scrolls the list.
        MouseArea {
            anchors.fill: parent
            onClicked: list.moves.choose(row.index)
        }
    }
}
