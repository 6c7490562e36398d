pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The vote-shogi page: the three game lists and the rankings. The information strip may
// still show below (y 555), so every control stays above it.
Item {
    id: page
    required property VoteShogiPageMc mc
    required property Zavoni app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    component Entry: VoteShogiEntry { touchInput: page.app.touchInput }

    Rectangle { anchors.fill: parent; color: Theme.paper }
    PlainText {
        x: 24; y: 66; width: 300; height: 30
        text: "投票将棋"
        font.pixelSize: Theme.title
        font.bold: true
        verticalAlignment: Text.AlignVCenter
    }
    Control {
        mc: page.mc.btn_help_mc
        touchInput: page.app.touchInput
        x: 356; y: 62; width: 100; height: 40
        label: "ヘルプ"
    }
    Entry { mc: page.mc.btn_game_search_mc; y: 112; title: "対局一覧"; sub: "いま進んでいる対局を見る・参加する" }
    Entry { mc: page.mc.btn_under_game_mc; y: 214; title: "参加中の対局"; sub: "自分が参加している対局" }
    Entry { mc: page.mc.btn_old_game_mc; y: 316; title: "終了した対局"; sub: "決着のついた対局を振り返る" }
    Entry { mc: page.mc.btn_ranking_mc; y: 418; title: "ランキング"; sub: "レート順・勝利数順の順位" }
}
