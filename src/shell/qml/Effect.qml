pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The effect overlay: one short notice at a time, played by display frames so that a
// screenshot at a given frame always shows the same picture. A tap on its card stops there
// and puts the notice away; the rest of the stage stays free.
Item {
    id: overlay
    required property EffectMc mc
    required property Zavoni app
    width: 480
    height: 820

    // code: [mark, title, line, kind]; kind picks the colours.
    readonly property var notices: ({
        [EffectMc.LoggedIn]: ["入", "ログインしました", "ようこそ", "good"],
        [EffectMc.LoginBonus]: ["賞", "ログインボーナス", "コインを手に入れました", "bonus"],
        [EffectMc.TimedOut]: ["待", "通信がタイムアウトしました", "電波の良い所でもう一度お試しください", "bad"],
        [EffectMc.SessionError]: ["鍵", "ログアウトしました", "もう一度ログインしてください", "bad"],
        [EffectMc.ServerError]: ["誤", "サーバーエラー", "しばらくしてからお試しください", "bad"],
        [EffectMc.AccountChanged]: ["名", "名前とパスワードを変更しました", "", "good"],
        [EffectMc.JoinedSente]: ["先", "先手に参加しました", "先手の一手に投票できます", "sente"],
        [EffectMc.JoinedGote]: ["後", "後手に参加しました", "後手の一手に投票できます", "gote"],
        [EffectMc.Voted]: ["票", "投票しました", "", "good"],
        [EffectMc.ClassUp]: ["昇", "昇級しました！", "おめでとうございます", "bonus"],
        [EffectMc.SpecialLoginBonus]: ["賞", "特別ログインボーナス", "いつもより多くのコインです", "bonus"],
        [EffectMc.CommentWritten]: ["書", "コメントを投稿しました", "", "good"],
        [EffectMc.CommentBlocked]: ["止", "コメントをブロックしました", "", "neutral"],
        [EffectMc.CommentDeleted]: ["消", "コメントを削除しました", "", "neutral"],
        [EffectMc.RecordSaved]: ["保", "棋譜を保存しました", "", "good"],
        [EffectMc.RecordNotSaved]: ["誤", "棋譜を保存できませんでした", "もう一度お試しください", "bad"],
        [EffectMc.GaveUp]: ["投", "投了に投票しました", "投了するかどうかは、この側の参加者の投票で決まります", "neutral"],
        [EffectMc.AllGaveUp]: ["投", "投了が決まりました", "この側の参加者全員が投了に投票しました", "neutral"],
        [EffectMc.Unreachable]: ["断", "サーバーにつながりません", "サーバーが止まっているか、ネットワークにつながっていません", "bad"],
        [EffectMc.TitleSaved]: ["題", "タイトルを保存しました", "", "good"]
    })
    readonly property var notice: notices[mc.state] ?? null
    readonly property string kind: notice ? notice[3] : ""
    readonly property color band: kind === "bad" ? "#a8322a" : kind === "bonus" ? "#b8862a"
                                 : kind === "sente" ? "#2f2a24" : kind === "gote" ? "#f4efe6"
                                 : kind === "neutral" ? "#6f665a" : Theme.accent
    readonly property color bandInk: kind === "gote" ? Theme.ink : Theme.headerInk

    readonly property int frame: mc.frame
    readonly property int frames: mc.playFrames
    // In over 6 frames, out over the last 8.
    readonly property real enter: Math.min(1, frame / 6)
    readonly property real leave: Math.max(0, Math.min(1, (frames - frame) / 8))

    visible: notice !== null && frame < frames

    // Its own words only: the vote text belongs to the vote notice alone.
    readonly property var wordParts: notice ? [notice[1], notice[2], mc.state === EffectMc.Voted ? mc.voteTxt : ""] : []
    readonly property string words: wordParts.filter(w => w !== "").join("、")
    // Spoken as it comes in; the vote notice once its move has been read, with the move.
    // (Read from the overlay itself: the bindings on it may not have followed yet.)
    function waitsForMove() {
        return mc.state === EffectMc.Voted && mc.voteTxt === ""
    }
    onWordsChanged: if (visible && !waitsForMove()) Speech.say(words)

    // A card whose heading lies where the notice plays sends the notice below it.
    readonly property ScreenMc form: app.login_form_mc
    readonly property ScreenMc coinPanel: app.coin_get_mc
    readonly property bool cardHigh: (form !== null && form.displayFlg && form.state !== LoginFormMc.AUTO_LOGIN
                                      && form.state !== LoginFormMc.RELOGIN)
                                     || (coinPanel !== null && coinPanel.displayFlg)

    // The overlay is shown from the start but plays nothing yet: its card is made the first
    // time a notice plays, so that the first frame lays out none of its words.
    property bool made: false
    onVisibleChanged: {
        if (visible) {
            made = true
            if (!waitsForMove())
                Speech.say(words)
        }
    }
    Repeater {
        model: overlay.made || overlay.visible ? 1 : 0
        delegate: Rectangle {
            id: card
            objectName: "effectCard"
            anchors.horizontalCenter: parent.horizontalCenter
            // Just below the header, clear of the web strips at the bottom; below a high card,
            // above the marquee line.
            y: (overlay.cardHigh ? 598 : 66) - (1 - overlay.enter) * 16
            width: 400
            height: overlay.mc.state === EffectMc.Voted ? 184 : 112
            radius: 18
            // Spoken through Speech as it comes in; read here while it shows. Its frames change
            // neither its words nor its role.
            Accessible.role: Accessible.StaticText
            Accessible.name: overlay.words
            Accessible.ignored: !overlay.visible || !Modal.reaches(this)
            color: Theme.panel
            border.color: Theme.line
            border.width: 1
            opacity: overlay.enter * overlay.leave
            scale: 0.88 + 0.12 * overlay.enter

            // A tap on the card is taken here and puts the notice away.
            PanelBlock { onPressed: overlay.mc.dismiss() }
            // A soft shadow below the card.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: -4
                radius: parent.radius
                color: "#2a000000"
            }

            Rectangle {
                id: mark
                x: 22; y: 24
                width: 64; height: 64; radius: 32
                color: overlay.band
                border.color: overlay.kind === "gote" ? Theme.ink : "transparent"
                border.width: 2
                // A ring that widens once as the notice comes in.
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width + 24 * overlay.enter
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.color: overlay.band
                    border.width: 2
                    opacity: 1 - overlay.enter
                }
                PlainText {
                    anchors.centerIn: parent
                    Accessible.ignored: true
                    text: overlay.notice ? overlay.notice[0] : ""
                    color: overlay.bandInk
                    font.pixelSize: 32
                    font.bold: true
                    // The gote side's mark is turned, as its pieces are.
                    rotation: overlay.kind === "gote" ? 180 : 0
                }
            }

            PlainText {
                id: title
                Accessible.ignored: true
                x: 104; y: overlay.notice && overlay.notice[2] !== "" ? 28 : 40
                width: 276
                text: overlay.notice ? overlay.notice[1] : ""
                font.pixelSize: Theme.title + 2
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
            }
            PlainText {
                x: 104; y: 64
                width: 276
                visible: text !== ""
                Accessible.ignored: true
                text: overlay.notice ? overlay.notice[2] : ""
                color: Theme.inkSoft
                font.pixelSize: Theme.small + 1
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }

            // The vote notice shows the move voted for once its text has been read.
            Rectangle {
                visible: overlay.mc.state === EffectMc.Voted
                x: 24; y: 104
                width: 352; height: 60
                radius: 10
                color: Theme.wood
                border.color: Theme.woodDark
                opacity: overlay.mc.voteTxt !== "" ? 1 : 0.35
                PlainText {
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                    text: overlay.mc.voteTxt
                    font.pixelSize: Theme.big
                    font.bold: true
                }
            }
        }
    }
}
