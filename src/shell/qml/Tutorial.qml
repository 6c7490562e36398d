pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Shell

// The tutorial: its 16 pages. Each page draws a small picture of a real screen, made of the
// real header, controls and board drawn as pictures, with the focus marker on the place the
// user would tap; only the marker moves on.
Item {
    id: tutorial
    required property TutorialMc mc
    required property Zavoni app
    readonly property int pageNo: mc.state - TutorialMc.FirstPage + 1
    readonly property var page: pageNo >= 1 && pageNo <= 16 ? pages[pageNo - 1] : null
    readonly property FocusMc focusMc: mc.focus_mc
    visible: page !== null
    width: 480
    height: 820

    // What each page shows: the screen copied, the header label, where the marker stands
    // (in the copied screen's own units, 480 wide) and the words below.
    readonly property var pages: [
        { screen: "top", name: "-", fx: 133, fy: 28,
          title: "ようこそZavoniへ", text: "Zavoniは、みんなで一手を決める投票将棋のコミュニティです。まずはログインしましょう。左上のボタンに触れてください。" },
        { screen: "login", name: "-", fx: 240, fy: 443,
          title: "ゲストですぐにはじめる", text: "名前とパスワードがなくても、ゲストとしてすぐに遊べます。名前はあとからつけられます。" },
        { screen: "top", name: "ゲスト0001", fx: 240, fy: 136,
          title: "投票将棋へ", text: "トップページには「投票将棋」「定跡」「棋譜」の三つの場所があります。投票将棋を開いてみましょう。" },
        { screen: "voteShogi", name: "ゲスト0001", fx: 240, fy: 158,
          title: "対局を探す", text: "いま進んでいる対局は「対局一覧」に並んでいます。" },
        { screen: "list", name: "ゲスト0001", fx: 240, fy: 156,
          title: "対局を選ぶ", text: "気になる対局に触れると、その対局の画面が開きます。" },
        { screen: "detail", name: "ゲスト0001", fx: 128, fy: 600,
          title: "先手か後手に参加", text: "どちらかの側に参加します。参加した側の手番になると、次の一手に投票できます。" },
        { screen: "detailVote", name: "ゲスト0001", fx: 240, fy: 600,
          title: "手番がきたら投票", text: "自分の側の手番になると「投票する」が出ます。残り時間のうちに投票しましょう。対局は、玉が取られるか、一方の側の全員が投了に投票すると終局します。詰んでも、玉を取るまで続きます。" },
        { screen: "field", name: "ゲスト0001", fx: 152, fy: 396,
          title: "動かす駒を選ぶ", text: "動かしたい自分の駒に触れます。ここでは７七の歩を選びます。動けるマスに印がつきます。" },
        { screen: "field2", name: "ゲスト0001", fx: 152, fy: 352,
          title: "行き先を選ぶ", text: "印のついたマスに触れると、その手に投票します。成れるときは、成るかどうかを聞かれます（行き所がなくなるときは、聞かずに成ります）。" },
        { screen: "voted", name: "ゲスト0001", fx: 358, fy: 600,
          title: "みんなと相談", text: "投票した手が「あなたの投票」に表示されました。締め切りまでは投票を変えられます。「コメント」で、ほかの参加者と次の一手を話し合えます。" },
        { screen: "comments", name: "ゲスト0001", fx: 388, fy: 84,
          title: "コメントを書く", text: "「書く」からコメントを投稿します。盤で続きの手順を並べた「作戦」もいっしょに送れます。" },
        { screen: "comments", name: "ゲスト0001", fx: 240, fy: 168,
          title: "いいねを送る", text: "コメントに触れると開きます。よいコメントには、そこで★を押していいねを送りましょう。いいねは一つのコメントに一回です。" },
        { screen: "voteShogi", name: "ゲスト0001", fx: 240, fy: 464,
          title: "ランキング", text: "レートと勝利数のランキングで、自分の順位を確かめられます。" },
        { screen: "top", name: "ゲスト0001", fx: 240, fy: 276,
          title: "定跡を学ぶ", text: "定跡では、決まった手順を自動再生と解説で学び、覚えたら記憶だけで指す挑戦ができます。" },
        { screen: "top", name: "ゲスト0001", fx: 240, fy: 416,
          title: "自分の棋譜", text: "棋譜では、自分で指した対局を一手ずつ入力して、サーバーに保存できます。" },
        { screen: "top", name: "ゲスト0001", fx: 406, fy: 516,
          title: "わからないときは", text: "ヘルプに、将棋のルールや使い方がまとまっています。このチュートリアルもヘルプからもう一度見られます。さあ、はじめましょう。" }
    ]

    // Its pages, and the board pictures and screens they copy, are compiled and made the first
    // time it opens: the first frame of the top page pays for none of them.
    Loader {
        id: pagesView
        anchors.fill: parent
        property bool made: false
        function makeOnceOpen() {
            if (!made && tutorial.visible) {
                made = true
                setSource(Qt.resolvedUrl("TutorialPages.qml"), { "tutorial": tutorial })
            }
        }
        Component.onCompleted: makeOnceOpen()
    }
    onVisibleChanged: pagesView.makeOnceOpen()
}
