pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Board
import Zavoni.Core
import Zavoni.Shell

// The tutorial's pages, made the first time the tutorial opens (see Tutorial.qml).
Item {
    id: view
    required property Tutorial tutorial
    width: 480
    height: 820

    MouseArea { anchors.fill: parent } // the screens below do not react while it is open
    Rectangle { anchors.fill: parent; color: Theme.header }

    // Progress.
    PlainText {
        x: 20; y: 64; width: 200; height: 32
        verticalAlignment: Text.AlignVCenter
        text: "チュートリアル"
        color: Theme.headerInk
        font.bold: true
    }
    Row {
        x: 220; y: 74
        spacing: 5
        Repeater {
            model: 16
            delegate: Rectangle {
                required property int index
                width: 10; height: 10; radius: 5
                color: index < view.tutorial.pageNo ? Theme.wood : "#5d4f42"
            }
        }
    }

    // The copied screen, drawn at its real size and scaled down.
    Rectangle {
        id: frame
        x: 66; y: 104; width: 348; height: 478
        radius: 14
        color: "#1f1a15"
        Item {
            id: screen
            // A picture: its texts are not read; the marker is, as the control that goes on.
            objectName: "picture"
            x: 4; y: 4
            width: 480; height: 660
            scale: 340 / 480
            transformOrigin: Item.TopLeft

            Item {
            anchors.fill: parent
            clip: true
            Rectangle { anchors.fill: parent; color: Theme.paper }
            Header { app: view.tutorial.app; picture: true; name: view.tutorial.page ? view.tutorial.page.name : "" }
            // Only the page's own picture is made, so opening the tutorial stays quick (a
            // Repeater of one rather than a Loader, which cannot make bound components here).
            Item {
                id: mock
                readonly property string kind: view.tutorial.page ? view.tutorial.page.screen : ""
                anchors.fill: parent
                Repeater { model: mock.kind === "top" ? 1 : 0; MockTop {} }
                Repeater { model: mock.kind === "login" ? 1 : 0; MockLogin {} }
                Repeater { model: mock.kind === "voteShogi" ? 1 : 0; MockVoteShogi {} }
                Repeater { model: mock.kind === "list" ? 1 : 0; MockList {} }
                Repeater {
                    model: mock.kind === "detail" || mock.kind === "detailVote" || mock.kind === "voted" ? 1 : 0
                    MockDetail { kind: mock.kind }
                }
                Repeater {
                    model: mock.kind === "field" || mock.kind === "field2" ? 1 : 0
                    MockField { chosen: mock.kind === "field2" }
                }
                Repeater { model: mock.kind === "comments" ? 1 : 0; MockComments {} }
            }
            }

            // The focus marker: a ring around the control it points at, never over its label;
            // it pulses, and shows its press once pressed. Wide controls get a ring of their
            // own shape (by page number: the control's width and height); the rest a circle.
            Item {
                id: marker
                readonly property var around: ({ 3: [432, 128], 4: [432, 92], 5: [448, 84],
                                                 13: [432, 92], 14: [432, 128], 15: [432, 128] })
                readonly property var shape: around[view.tutorial.pageNo] ?? null
                readonly property int s: view.tutorial.focusMc ? view.tutorial.focusMc.state : 1
                readonly property bool pressing: s >= FocusMc.FirstPress
                readonly property color ink: "#f0a020" // stands out on paper, wood and red alike
                readonly property real pulse: pressing ? 1 : Math.sin(Math.PI * (s - 1) / FocusMc.LastPulse)
                x: (view.tutorial.page ? view.tutorial.page.fx : 0) - width / 2
                y: (view.tutorial.page ? view.tutorial.page.fy : 0) - height / 2
                width: shape ? shape[0] + 24 : 132
                height: shape ? shape[1] + 24 : 132
                readonly property real innerW: shape ? shape[0] + 12 : 84
                readonly property real innerH: shape ? shape[1] + 12 : 84
                readonly property real corner: shape ? 18 : innerW / 2
                Rectangle {
                    anchors.centerIn: parent
                    width: marker.innerW + 4 + (marker.shape ? 14 : 36) * marker.pulse
                    height: marker.innerH + 4 + (marker.shape ? 14 : 36) * marker.pulse
                    radius: marker.shape ? marker.corner + 4 : width / 2
                    color: "transparent"
                    border.color: marker.ink
                    border.width: 4
                    opacity: 1 - 0.6 * marker.pulse
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: marker.innerW; height: marker.innerH; radius: marker.corner
                    color: "transparent"
                    border.color: marker.ink
                    border.width: marker.pressing ? 7 : 5
                    Rectangle { anchors.fill: parent; anchors.margins: -2; radius: marker.corner + 2; color: "transparent"; border.color: "white"; border.width: 2 }
                }
                PointHandler {
                    acceptedDevices: view.tutorial.app.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
                    onActiveChanged: if (active && view.tutorial.focusMc) view.tutorial.focusMc.press()
                }
                // Without sight the marker is the page's one control: a reader presses it, the
                // keyboard reaches it first, and Space or Return go on as a touch does.
                function goOn() {
                    if (view.tutorial.focusMc)
                        view.tutorial.focusMc.press()
                }
                focus: view.tutorial.visible
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: view.tutorial.pageNo === view.tutorial.pages.length ? "チュートリアルを終了" : "次へ"
                Accessible.description: view.tutorial.page ? view.tutorial.page.title : ""
                Accessible.focusable: true
                Accessible.onPressAction: marker.goOn()
                Keys.onSpacePressed: marker.goOn()
                Keys.onReturnPressed: marker.goOn()
                Keys.onEnterPressed: marker.goOn()
            }
        }
    }

    // The words of the page.
    Rectangle {
        x: 16; y: 596; width: 448; height: 208
        radius: 14
        color: Theme.panel
        PlainText {
            x: 20; y: 16; width: 408
            text: view.tutorial.page ? view.tutorial.pageNo + ". " + view.tutorial.page.title : ""
            font.pixelSize: Theme.title
            font.bold: true
            color: Theme.accent
        }
        PlainText {
            x: 20; y: 54; width: 408; height: 100
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            lineHeight: 1.2
            text: view.tutorial.page ? view.tutorial.page.text : ""
        }
        PlainText {
            x: 20; y: 170; width: 408
            horizontalAlignment: Text.AlignRight
            text: view.tutorial.pageNo === view.tutorial.pages.length ? "黄色い丸に触れると、チュートリアルを終了します" : "黄色い丸に触れて次へ"
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
    }

    // ---- pictures of the real screens (480 wide, below the 56-high header) ----

    // A control drawn as it looks, taking no touches.
    component Still: Control { mc: null; picture: true }

    component MockTop: Item {
        width: 480; height: 660
        TopPageArea { mc: null; picture: true; y: 72; title: "投票将棋"; sub: "みんなで一手を決める対局" }
        TopPageArea { mc: null; picture: true; y: 212; title: "定跡"; sub: "定跡を学んで、覚えて、挑戦する" }
        TopPageArea { mc: null; picture: true; y: 352; title: "棋譜"; sub: "自分の対局を記録する" }
        Still { x: 356; y: 494; width: 100; height: 44; label: "ヘルプ" }
    }

    component MockVoteShogi: Item {
        width: 480; height: 660
        PlainText { x: 24; y: 66; width: 300; height: 30; text: "投票将棋"; font.pixelSize: Theme.title; font.bold: true; verticalAlignment: Text.AlignVCenter }
        Still { x: 356; y: 62; width: 100; height: 40; label: "ヘルプ" }
        VoteShogiEntry { mc: null; picture: true; y: 112; title: "対局一覧"; sub: "いま進んでいる対局を見る・参加する" }
        VoteShogiEntry { mc: null; picture: true; y: 214; title: "参加中の対局"; sub: "自分が参加している対局" }
        VoteShogiEntry { mc: null; picture: true; y: 316; title: "終了した対局"; sub: "決着のついた対局を振り返る" }
        VoteShogiEntry { mc: null; picture: true; y: 418; title: "ランキング"; sub: "レート順・勝利数順の順位" }
    }

    component MockLogin: Item {
        width: 480; height: 660
        Rectangle { anchors.fill: parent; color: "#99000000" }
        Rectangle {
            x: 32; y: 110; width: 416; height: 380; radius: 16
            color: Theme.panel
            PlainText { x: 24; y: 22; text: "ログイン"; font.pixelSize: Theme.title; font.bold: true }
            PlainText { x: 24; y: 70; text: "名前"; color: Theme.inkSoft; font.pixelSize: Theme.small }
            Rectangle { x: 24; y: 90; width: 368; height: 44; radius: 6; color: "white"; border.color: Theme.line }
            PlainText { x: 24; y: 144; text: "パスワード"; color: Theme.inkSoft; font.pixelSize: Theme.small }
            Rectangle { x: 24; y: 164; width: 368; height: 44; radius: 6; color: "white"; border.color: Theme.line }
            Still { x: 24; y: 224; width: 368; height: 48; label: "ログイン" }
            PlainText { x: 24; y: 282; width: 368; horizontalAlignment: Text.AlignHCenter; text: "または"; color: Theme.inkSoft; font.pixelSize: Theme.small }
            Still { x: 24; y: 308; width: 368; height: 50; face: Theme.accent; faceInk: Theme.headerInk; label: "ゲストではじめる" }
        }
    }

    component MockList: Item {
        width: 480; height: 660
        PlainText { x: 24; y: 66; text: "対局一覧"; font.pixelSize: Theme.title; font.bold: true }
        Column {
            x: 16; y: 110; spacing: 8
            Repeater {
                model: [["第12局", "先手 41人 ・ 後手 38人", "手数 23・残り15分"], ["第11局", "先手 27人 ・ 後手 30人", "手数 56・残り4分"],
                        ["第10局", "先手 52人 ・ 後手 49人", "手数 88・残り31分"], ["第9局", "先手 19人 ・ 後手 22人", "手数 102・残り8分"],
                        ["第8局", "先手 33人 ・ 後手 35人", "手数 12・残り20分"]]
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    width: 448; height: 84; radius: 10
                    color: Theme.panel; border.color: Theme.line
                    PlainText { x: 16; y: 12; text: row.modelData[0]; font.pixelSize: Theme.title; font.bold: true }
                    PlainText { x: 16; y: 48; text: row.modelData[1]; color: Theme.inkSoft }
                    PlainText { x: 270; y: 16; width: 162; horizontalAlignment: Text.AlignRight; text: row.modelData[2]; font.pixelSize: Theme.small }
                }
            }
        }
    }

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

    component MockComments: Item {
        width: 480; height: 660
        PlainText { x: 24; y: 66; text: "コメント"; font.pixelSize: Theme.title; font.bold: true }
        Still { x: 340; y: 62; width: 96; height: 44; face: Theme.accent; faceInk: Theme.headerInk; label: "書く" }
        Column {
            x: 16; y: 120; spacing: 8
            Repeater {
                // As the list shows them: the writer's side and the date, no name; ★ counts goods.
                model: [["先", "01/03 21:40", "ここは▲７六歩で角道を開けるのが自然だと思います。", 3], ["先", "01/03 21:35", "▲２六歩もありですね。居飛車でいきましょう！", 1],
                        ["後", "01/03 21:20", "作戦を投稿しました。9手先まで見てください。", 5], ["後", "01/03 21:05", "後手の出方を見てからでも遅くないかな。", 0]]
                delegate: Rectangle {
                    id: c
                    required property var modelData
                    width: 448; height: 96; radius: 10
                    color: Theme.panel; border.color: Theme.line
                    PlainText { x: 16; y: 10; text: c.modelData[0] + "手　" + c.modelData[1]; color: Theme.inkSoft; font.pixelSize: Theme.small }
                    PlainText { x: 16; y: 38; width: 350; wrapMode: Text.WordWrap; elide: Text.ElideNone; text: c.modelData[2]; font.pixelSize: 15 }
                    PlainText { x: 376; y: 12; width: 56; horizontalAlignment: Text.AlignRight; text: "★ " + c.modelData[3]; color: Theme.accent; font.pixelSize: Theme.small }
                }
            }
        }
    }
}
