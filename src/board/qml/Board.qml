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

    // The screen's position view; a screen view that knows its screen's type passes it.
    property ShogiBoard board: mc ? mc.child("shogi_board") as ShogiBoard : null
    readonly property real dx: board ? board.komaDx : 38
    readonly property real dy: board ? board.komaDy : 38
    readonly property real x0: board ? board.komaXStart : 0
    readonly property real y0: board ? board.komaYStart : 0
    readonly property ShogibanBaseMc picture: board ? board.shogiban_mc : null
    readonly property SelectionMarkerMc marker: board ? board.selection_mc : null
    readonly property NariAlertMc alert: board ? board.nari_alert_mc : null

    width: 480
    height: 820
    visible: board !== null

    // Beneath a panel, and while the promotion prompt asks, the squares and hands are out of a
    // screen reader's reach: the prompt is answered first, as a dialog.
    readonly property bool a11yCovered: !Modal.reaches(root) || prompt.visible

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

    // ---- coordinates --------------------------------------------------------------------
    BoardCoordinates {
        visible: root.board !== null
        x1: root.x0
        y1: root.y0
        dx: root.dx
        dy: root.dy
        rim: ban.my
        room: 480 - x1 - 0.5 * dx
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
            readonly property MovableSignMc ms: root.board.movableSignMcs[index]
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
            readonly property KomaMc km: root.board ? root.board.komaMcs[index] : null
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
        property list<string> values
        Repeater {
        model: 7
        Rectangle {
            required property int index
            id: badge
            readonly property string count: counts.values[index] ?? ""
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
                Accessible.ignored: true
                anchors.centerIn: parent
                text: badge.count
                color: Theme.headerInk
                font.pixelSize: Math.round(badge.width * 0.7)
                font.bold: true
                elide: Text.ElideNone
            }
        }
        }
    }
    Counts { row: root.board ? root.board.komadaiGote : 0; values: root.board ? root.board.goteCountTxts : [] }
    Counts { row: root.board ? root.board.komadaiSente : 0; values: root.board ? root.board.senteCountTxts : [] }

    // ---- the squares and hands as a screen reader reads them ---------------------------
    // Invisible items over the board, in reading order (gote's hand, ranks 一 to 九 from file 9
    // to file 1, sente's hand). A press on one goes where a touch at its middle would: the
    // piece, else the marker that takes taps, else the sign, else the board picture.
    readonly property var fileDigits: ["", "１", "２", "３", "４", "５", "６", "７", "８", "９"]
    readonly property var rankKanji: ["", "一", "二", "三", "四", "五", "六", "七", "八", "九"]
    readonly property var kindNames: ({ 1: "歩", 2: "香", 3: "桂", 4: "銀", 5: "金", 6: "飛", 7: "角", 8: "玉",
                                        11: "と", 12: "成香", 13: "成桂", 14: "成銀", 16: "龍", 17: "馬" })
    readonly property var handKinds: [6, 7, 5, 4, 3, 2, 1]

    // The 40 piece clips, read once per screen.
    readonly property var komas: {
        const list = []
        const kms = root.board ? root.board.komaMcs : []
        for (let i = 0; i < kms.length; ++i)
            list.push(kms[i])
        return list
    }
    // Where every piece shown stands: "FR" for a square, "h<gote 0|1><kind>" for a hand, each
    // with the pieces there, the topmost (the last drawn) last. Made again when any piece moves.
    readonly property var places: {
        const map = {}
        for (const k of root.komas) {
            if (!k.shown || k.xybn.length < 3)
                continue
            const key = k.xybn[0] === "0" ? "h" + (k.state > KomaMc.Gote ? 1 : 0) + (k.state % 10) : k.xybn.substring(0, 2)
            if (map[key] === undefined)
                map[key] = []
            map[key].push(k)
        }
        return map
    }
    function pieceAt(file, rank) {
        const here = root.places["" + file + rank]
        return here !== undefined ? here[here.length - 1] : null
    }
    function handPieces(kind, gote) {
        return root.places["h" + (gote ? 1 : 0) + kind] ?? []
    }
    function pieceName(k) {
        const gote = k.state > KomaMc.Gote
        const face = gote ? k.state - KomaMc.Gote : k.state
        return (gote ? "後手の" : "先手の") + (root.kindNames[face] ?? "")
    }
    function holdsFocus() {
        for (let it = root.Window.activeFocusItem; it; it = it.parent)
            if (it === root)
                return true
        return false
    }

    component HandAccess: Item {
        id: hand
        property bool gote
        property real row
        Repeater {
            model: root.board ? root.handKinds : []
            Item {
                id: slot
                required property int modelData
                readonly property var pieces: root.handPieces(modelData, hand.gote)
                readonly property KomaMc topPiece: pieces.length > 0 ? pieces[pieces.length - 1] : null
                objectName: "hand" + (hand.gote ? "Gote" : "Sente") + modelData
                visible: topPiece !== null
                x: topPiece ? topPiece.x - root.dx / 2 : 0
                y: topPiece ? topPiece.y - root.dy / 2 : hand.row
                width: root.dx
                height: root.dy
                activeFocusOnTab: visible && (!root.a11yCovered || activeFocus)
                Accessible.ignored: !visible || root.a11yCovered
                Accessible.role: Accessible.Button
                Accessible.name: (hand.gote ? "後手の持ち駒 " : "先手の持ち駒 ") + root.kindNames[modelData] + " "
                                 + pieces.length + "枚"
                Accessible.onPressAction: slot.press()
                Keys.onSpacePressed: slot.press()
                Keys.onReturnPressed: slot.press()
                Keys.onEnterPressed: slot.press()
                function press() {
                    if (slot.topPiece)
                        slot.topPiece.tap(0, 0)
                }
                FocusRing {}
            }
        }
    }
    component FocusRing: Rectangle {
        visible: (parent as Item).activeFocus
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.accent
        border.width: 3
    }

    // Squares with a movable sign: a piece is selected while there is one.
    property int movableCount: 0
    // The square beside square (file, rank) on the screen, dFile and dRank in screen steps
    // (right, down); null at the edge. The board may be drawn turned, so the step follows dx.
    function squareBeside(file, rank, right, down) {
        const f = file - right * (root.dx > 0 ? 1 : -1)
        const r = rank + down * (root.dy > 0 ? 1 : -1)
        if (f < 1 || f > 9 || r < 1 || r > 9)
            return null
        return squares.itemAt((r - 1) * 9 + 9 - f)
    }

    // ---- a move typed, and the position read aloud ----------------------------------------
    readonly property MoveInput input: root.board && root.board.movesTaken ? root.mc.child("move_input") as MoveInput : null
    // The last move's square (where the marker stands while nothing is selected), or null.
    function lastSquare() {
        for (let i = 0; i < 81; ++i) {
            const sq = squares.itemAt(i)
            if (sq && sq.marked && !sq.chosen)
                return sq
        }
        return null
    }
    function positionWords() {
        const last = root.lastSquare()
        return root.board.positionWords(root.input ? root.input.turnCode() : 0, last ? last.file : 0, last ? last.rank : 0)
    }
    // A move typed as players write it goes in through the same taps as a finger's: the piece
    // (on its square or in hand), then its destination; a promotion typed answers the prompt,
    // one not typed is asked. What was entered, or why nothing was, is spoken.
    function enterTyped(text) {
        if (!root.input || root.a11yCovered)
            return false
        const last = root.lastSquare()
        const read = root.input.readTyped(text, last ? last.file : 0, last ? last.rank : 0)
        if (read.code === "") {
            Speech.say(read.error)
            return false
        }
        const from = [Number(read.code[0]), Number(read.code[1])]
        const to = [Number(read.code[2]), Number(read.code[3])]
        if (from[0] === 0) {
            // A drop: the side's piece of that kind in hand (turn code 2 is gote's).
            const held = root.handPieces(from[1], root.input.turnCode() === 2)
            if (held.length > 0)
                held[held.length - 1].tap(0, 0)
        } else {
            root.squareAt(from[0], from[1]).act()
        }
        root.squareAt(to[0], to[1]).act()
        if (prompt.visible && !read.askPromotion) {
            const answer = root.alert.child(read.code[4] === "1" ? "btn_nari_mc" : "btn_funari_mc") as Btn
            if (answer)
                answer.press()
        }
        Speech.say(read.words + (prompt.visible ? "、成りますか？" : ""))
        return true
    }
    function squareAt(file, rank) {
        return squares.itemAt((rank - 1) * 9 + 9 - file)
    }
    Shortcut {
        // Ctrl+R reads the position aloud wherever a board is shown.
        sequence: "Ctrl+R"
        enabled: root.visible && root.board !== null && !root.a11yCovered
        onActivated: Speech.say(root.positionWords())
    }
    TextInput {
        id: typed
        objectName: "typedMove"
        // A reader and the keyboard meet it before the squares; it is drawn over the top rank
        // only while it has the keyboard, and is a dot otherwise (it takes no taps meant for the board).
        visible: root.input !== null
        z: activeFocus ? 5 : 0
        x: root.x0 - 8.5 * root.dx + 6
        y: root.y0 - 0.5 * root.dy + 6
        width: activeFocus ? 9 * root.dx - 12 : 1
        height: activeFocus ? root.dy - 12 : 1
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.font
        font.pixelSize: Theme.title
        color: activeFocus ? Theme.ink : "transparent"
        clip: true
        activeFocusOnTab: visible && (!root.a11yCovered || activeFocus)
        // Asked for by a reader's press: the field enters its move as Return does.
        property bool takesPress: true
        Accessible.ignored: root.a11yCovered
        Accessible.role: Accessible.EditableText
        Accessible.name: "指し手を入力"
        Accessible.description: "例 ７六歩、同銀、５五角打、7g7f。Enterで指します。Ctrl+Rで局面を読み上げます"
        Accessible.onPressAction: typed.enter()
        Keys.onReturnPressed: typed.enter()
        Keys.onEnterPressed: typed.enter()
        function enter() {
            if (root.enterTyped(typed.text))
                typed.text = ""
        }
        Rectangle {
            z: -1
            visible: typed.activeFocus
            anchors.fill: parent
            anchors.margins: -6
            radius: 6
            color: "#ffffff"
            border.color: Theme.accent
            border.width: 2
        }
    }

    HandAccess { gote: true; row: root.board ? root.board.komadaiGote : 0 }
    Repeater {
        id: squares
        model: root.board ? 81 : 0
        Item {
            id: square
            required property int index
            readonly property int rank: Math.floor(index / 9) + 1
            readonly property int file: 9 - index % 9
            readonly property real cx: root.x0 - (file - 1) * root.dx
            readonly property real cy: root.y0 + (rank - 1) * root.dy
            readonly property KomaMc km: root.pieceAt(file, rank)
            readonly property MovableSignMc ms: root.board && root.board.movesTaken
                                                ? root.board.movableSignMcs[(file - 1) * 9 + rank - 1] : null
            readonly property bool marked: root.marker !== null && root.marker.x < 480
                                           && Math.abs(root.marker.x + root.marker.dx / 2 - cx) < root.dx / 2
                                           && Math.abs(root.marker.y + root.marker.dy / 2 - cy) < root.dy / 2
            readonly property bool movable: ms !== null && ms.state === MovableSignMc.Movable
            onMovableChanged: root.movableCount += movable ? 1 : -1
            Component.onDestruction: if (movable) root.movableCount -= 1
            // The marker stands on the selected piece while signs show; else on the last move.
            readonly property bool chosen: marked && root.board.movesTaken && root.movableCount > 0
            readonly property string words: root.fileDigits[file] + root.rankKanji[rank] + " "
                                            + (km !== null ? root.pieceName(km) : "空き")
                                            + (chosen ? "、選択中" : marked ? "、直前の手" : "")
                                            + (movable ? "、移動できます" : "")
            objectName: "sq" + file + rank
            x: cx - root.dx / 2
            y: cy - root.dy / 2
            width: root.dx
            height: root.dy
            activeFocusOnTab: !root.a11yCovered || activeFocus
            Accessible.ignored: root.a11yCovered
            Accessible.role: Accessible.Button
            Accessible.name: square.words
            Accessible.onPressAction: square.press()
            Keys.onSpacePressed: square.press()
            Keys.onReturnPressed: square.press()
            Keys.onEnterPressed: square.press()
            // Arrow keys walk the board as it is drawn.
            function step(right, down) {
                const next = root.squareBeside(square.file, square.rank, right, down)
                if (next)
                    next.forceActiveFocus(Qt.TabFocusReason)
            }
            Keys.onLeftPressed: square.step(-1, 0)
            Keys.onRightPressed: square.step(1, 0)
            Keys.onUpPressed: square.step(0, -1)
            Keys.onDownPressed: square.step(0, 1)
            function press() {
                const before = square.words
                square.act()
                // A reader is told what the press did to the square (a piece selected,
                // a selection taken back): its name changes, but the change event carries no words.
                Qt.callLater(() => {
                    if (square.words !== before)
                        Speech.say(square.words)
                })
            }
            function act() {
                if (square.km !== null)
                    square.km.tap(0, 0)
                else if (square.marked && root.marker.reportsTaps)
                    root.marker.tap(0, 0)
                else if (square.ms !== null)
                    square.ms.tap(0, 0)
                else if (root.picture !== null)
                    root.picture.tap((square.cx - root.picture.originX) / root.picture.scaleX,
                                     (square.cy - root.picture.originY) / root.picture.scaleY)
            }
            FocusRing {}
        }
    }
    HandAccess { gote: false; row: root.board ? root.board.komadaiSente : 0 }

    // ---- promotion prompt --------------------------------------------------------------
    Rectangle {
        id: prompt
        visible: root.alert !== null && root.alert.shown
        width: root.alert ? root.alert.width : 0
        height: root.alert ? root.alert.height : 0
        x: root.alert ? root.alert.x - width / 2 : 0
        y: root.alert ? root.alert.y - height / 2 : 0
        radius: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: "成りますか？"
        Accessible.ignored: !visible
        // A keyboard or screen-reader user on the board is taken to the first choice.
        onVisibleChanged: if (visible && root.holdsFocus()) nari.takeFocus()
        color: Theme.panel
        border.color: Theme.woodDark
        border.width: 1.5
        // Swallows presses around the buttons: nothing under the prompt reacts.
        PanelBlock {}
        PlainText {
            Accessible.ignored: true
            anchors.horizontalCenter: parent.horizontalCenter
            y: prompt.height * 0.1
            text: "成りますか？"
            font.pixelSize: Math.round(Math.max(14, root.dy * 0.4))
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
            id: nari
            mc: root.alert ? root.alert.btn_nari_mc : null
            label: "成る"
            face: Theme.accent
            faceInk: Theme.headerInk
        }
        PromptButton {
            mc: root.alert ? root.alert.btn_funari_mc : null
            label: "成らない"
        }
    }
}
