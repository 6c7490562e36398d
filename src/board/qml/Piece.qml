pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zavoni.Board
import Zavoni.Core

// One piece on a square dx by dy: its five-sided body and its kanji, gote's turned 180°.
// `picture` is the piece view's picture number (kind, + promoted, + gote).
Item {
    id: piece
    required property real dx
    required property real dy
    required property int picture
    readonly property int face: picture > KomaMc.Gote ? picture - KomaMc.Gote : picture
    // The body, where a touch takes the piece (the rim of its square is left to the marker).
    readonly property real bodyWidth: dx * 0.84
    readonly property real bodyHeight: dy * 0.9

    // Kanji by picture number less the gote offset: 1-8 unpromoted, 11-17 promoted.
    readonly property var kanji: ({ 1: "歩", 2: "香", 3: "桂", 4: "銀", 5: "金", 6: "飛", 7: "角", 8: "玉",
                                    11: "と", 12: "杏", 13: "圭", 14: "全", 16: "龍", 17: "馬" })
    readonly property color promotedInk: "#b3261e"

    width: dx
    height: dy
    rotation: picture > KomaMc.Gote ? 180 : 0

    Shape {
        id: body
        readonly property real bx: (piece.dx - piece.bodyWidth) / 2
        readonly property real by: (piece.dy - piece.bodyHeight) / 2
        anchors.fill: parent
        ShapePath {
            strokeColor: "#8a6434"
            strokeWidth: 1
            fillColor: "#f7e3b5"
            joinStyle: ShapePath.RoundJoin
            startX: piece.dx / 2; startY: body.by
            PathLine { x: body.bx + piece.bodyWidth * 0.86; y: body.by + piece.bodyHeight * 0.2 }
            PathLine { x: body.bx + piece.bodyWidth; y: body.by + piece.bodyHeight }
            PathLine { x: body.bx; y: body.by + piece.bodyHeight }
            PathLine { x: body.bx + piece.bodyWidth * 0.14; y: body.by + piece.bodyHeight * 0.2 }
            PathLine { x: piece.dx / 2; y: body.by }
        }
    }
    Text {
        // The square it stands on says it.
        Accessible.ignored: true
        anchors.centerIn: parent
        anchors.verticalCenterOffset: piece.dy * 0.06
        textFormat: Text.PlainText
        text: piece.kanji[piece.face] !== undefined ? piece.kanji[piece.face] : ""
        font.family: "Noto Serif CJK JP"
        font.bold: true
        font.pixelSize: piece.dy * 0.56
        color: piece.face > KomaMc.Promoted ? piece.promotedInk : Theme.ink
    }
}
