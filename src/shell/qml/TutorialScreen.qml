pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The tutorial's copies of the screens without a board (the login form, the vote-shogi page, the
// game list, the comments), loaded only when the tutorial reaches them: its first page, a copy of
// the top page, costs none of them.
Item {
    id: screen
    // The page's screen: "login", "voteShogi", "list" or "comments".
    property string kind: ""
    width: 480; height: 660

    Repeater { model: screen.kind === "login" ? 1 : 0; MockLogin {} }
    Repeater { model: screen.kind === "voteShogi" ? 1 : 0; MockVoteShogi {} }
    Repeater { model: screen.kind === "list" ? 1 : 0; MockList {} }
    Repeater { model: screen.kind === "comments" ? 1 : 0; MockComments {} }

    // A control drawn as it looks, taking no touches.
    component Still: Control { mc: null; picture: true }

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

    component MockVoteShogi: Item {
        width: 480; height: 660
        PlainText { x: 24; y: 66; width: 300; height: 30; text: "投票将棋"; font.pixelSize: Theme.title; font.bold: true; verticalAlignment: Text.AlignVCenter }
        Still { x: 356; y: 62; width: 100; height: 40; label: "ヘルプ" }
        VoteShogiEntry { mc: null; picture: true; y: 112; title: "対局一覧"; sub: "いま進んでいる対局を見る・参加する" }
        VoteShogiEntry { mc: null; picture: true; y: 214; title: "参加中の対局"; sub: "自分が参加している対局" }
        VoteShogiEntry { mc: null; picture: true; y: 316; title: "終了した対局"; sub: "決着のついた対局を振り返る" }
        VoteShogiEntry { mc: null; picture: true; y: 418; title: "ランキング"; sub: "レート順・勝利数順の順位" }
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
