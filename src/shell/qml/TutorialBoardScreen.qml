pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core

// The tutorial's copies of the screens with a board (a game's detail, the vote field), loaded
// only when the tutorial reaches them: the board's pictures and module cost its first page
// nothing.
Item {
    id: screen
    // The page's screen: "detail", "detailVote" or "voted" (a game's detail), "field" or
    // "field2" (the vote field before and after a piece is chosen).
    property string kind: ""
    readonly property bool field: kind === "field" || kind === "field2"
    width: 480; height: 660

    Repeater { model: screen.field ? 0 : 1; MockDetail { kind: screen.kind } }
    Repeater { model: screen.field ? 1 : 0; MockField { chosen: screen.kind === "field2" } }

    // A control drawn as it looks, taking no touches.
    component Still: Control { mc: null; picture: true }

    // The starting position on the real board picture and pieces; 44 units a square from (42, 110).
    component MockBoard: Item {
        id: board
        property var marks: []   // squares [file, rank] marked as reachable
        property var chosen: null // [file, rank] of the piece picked up
        readonly property real cell: 44
        x: 42; y: 110
        width: 9 * cell; height: 9 * cell
        // Kinds by file on the back ranks: lance, knight, silver, gold, king, ...
        readonly property var back: [2, 3, 4, 5, 8, 5, 4, 3, 2]
        function kindAt(file, rank) {
            if (rank === 1 || rank === 9) return back[9 - file]
            if (rank === 3 || rank === 7) return 1
            if (rank === 2) return file === 8 ? 6 : file === 2 ? 7 : 0
            if (rank === 8) return file === 8 ? 7 : file === 2 ? 6 : 0
            return 0
        }
        BoardPicture { id: ban; dx: board.cell; dy: board.cell; x: -ban.mx; y: -ban.my; lineWidth: 480 / 340 }
        // The coordinates the tutorial's words name ("７七の歩").
        BoardCoordinates { x1: 8.5 * board.cell; y1: 0.5 * board.cell; dx: board.cell; dy: board.cell; rim: ban.my }
        Repeater {
            model: 81
            delegate: Item {
                id: sq
                required property int index
                readonly property int file: 9 - index % 9
                readonly property int rank: Math.floor(index / 9) + 1
                readonly property int kind: board.kindAt(file, rank)
                x: (9 - file) * board.cell; y: (rank - 1) * board.cell
                width: board.cell; height: board.cell
                SquareSign {
                    anchors.fill: parent
                    dx: board.cell
                    look: board.marks.some(m => m[0] === sq.file && m[1] === sq.rank) ? MovableSignMc.Movable : MovableSignMc.NoSign
                }
                Marker {
                    anchors.fill: parent
                    visible: board.chosen !== null && board.chosen[0] === sq.file && board.chosen[1] === sq.rank
                }
                Piece {
                    visible: sq.kind > 0
                    dx: board.cell; dy: board.cell
                    picture: sq.kind + (sq.rank <= 3 ? KomaMc.Gote : 0)
                }
            }
        }
    }

    component MockDetail: Item {
        id: detail
        property string kind: ""
        width: 480; height: 660
        PlainText { x: 24; y: 66; text: "第12局　先手の番"; font.pixelSize: Theme.title; font.bold: true }
        PlainText { x: 300; y: 70; width: 156; horizontalAlignment: Text.AlignRight; text: "残り12分"; color: Theme.accent; font.bold: true }
        MockBoard {}
        PlainText { x: 24; y: 520; text: "投票 128票　コメント 46件"; color: Theme.inkSoft }
        Still { visible: detail.kind === "detail"; x: 24; y: 574; width: 208; height: 52; label: "先手で参加" }
        Still { visible: detail.kind === "detail"; x: 248; y: 574; width: 208; height: 52; label: "後手で参加" }
        Still { visible: detail.kind === "detailVote"; x: 24; y: 574; width: 432; height: 52; face: Theme.accent; faceInk: Theme.headerInk
                label: "投票する"; fontSize: Theme.title }
        // After the vote the screen shows it in its "あなたの投票" box, beside the small controls.
        PlainText { visible: detail.kind === "voted"; x: 24; y: 562; text: "あなたの投票"; color: Theme.inkSoft; font.pixelSize: Theme.small }
        PlainText { visible: detail.kind === "voted"; x: 24; y: 586; text: "▲７六歩"; font.pixelSize: Theme.title; font.bold: true }
        Still { visible: detail.kind === "voted"; x: 318; y: 582; width: 80; height: 36; label: "コメント" }
    }

    component MockField: Item {
        id: field
        property bool chosen: false
        width: 480; height: 660
        PlainText { x: 24; y: 66; text: "投票する手を選んでください"; font.pixelSize: Theme.title; font.bold: true }
        MockBoard {
            chosen: field.chosen ? [7, 7] : null
            marks: field.chosen ? [[7, 6]] : []
        }
        PlainText { x: 24; y: 520; width: 432; wrapMode: Text.WordWrap; elide: Text.ElideNone
            text: field.chosen ? "緑の印のマスへ動かせます。" : "動かす駒に触れてください。"; color: Theme.inkSoft }
    }
}
