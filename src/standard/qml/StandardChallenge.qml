pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Standard

// The memory challenge: the standard's title, number and clear mark with the way back, the
// side to move and the misses left between gote's hand and the board, and the board that
// takes the moves of both sides. The end panels cover the whole screen, so that nothing
// beneath them can be reached while one shows; so does the error panel (its own view).
Item {
    id: screen
    required property StandardChallengeMc mc
    required property Clip app
    readonly property bool panelShown: mc.effect_clear_mc.shown || mc.effect_perfect_mc.shown
                                       || mc.effect_gameover_mc.shown
                                       || (mc.errorPanel !== null && mc.errorPanel.shown)
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Item {
        id: play
        anchors.fill: parent
        visible: !screen.panelShown

        // ---- title, the move asked for and the way back, above gote's hand ------------
        PlainText {
            x: 16; y: 58; width: 250; height: 30
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.titleTxt
            font.pixelSize: Theme.title
            font.bold: true
        }
        PlainText {
            x: 270; y: 58; width: 100; height: 30
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.moveCount === 0 ? "" : screen.mc.progress < screen.mc.moveCount
                  ? "第 " + (screen.mc.progress + 1) + " 手 / " + screen.mc.moveCount : "全 " + screen.mc.moveCount + " 手"
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Control {
            mc: screen.mc.btn_back_mini_mc
            touchInput: screen.mc.touchInput
            x: 380; y: 58; width: 88; height: 30
            label: "戻る"
        }

        Board {
            mc: screen.mc
            touchInput: screen.mc.touchInput
        }

        // ---- side to move and misses, between gote's hand and the board ----------------
        Rectangle {
            readonly property bool sente: screen.mc.turn_mc.state === StandardChallengeMc.SenteToMove
            x: 16; y: 139; width: 92; height: 13
            radius: 6.5
            color: sente ? Theme.header : Theme.panel
            border.color: Theme.header
            border.width: 1
            PlainText {
                anchors.centerIn: parent
                text: parent.sente ? "▲ 先手番" : "△ 後手番"
                color: parent.sente ? Theme.headerInk : Theme.ink
                font.pixelSize: 11
                font.bold: true
            }
        }
        Row {
            x: 116; y: 139; spacing: 8
            PlainText {
                height: 13
                verticalAlignment: Text.AlignVCenter
                text: screen.mc.standardTypeIdTxt === "" ? "" : "定跡 No." + screen.mc.standardTypeIdTxt
                color: Theme.inkSoft
                font.pixelSize: 11
            }
            ClearMark { y: -1; look: screen.mc.clear_mark_mc.state }
        }
        Row {
            id: misses
            x: 300; y: 139; spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: "ミス " + screen.mc.missCount + " 回（3 回で終了）"
            Accessible.ignored: !Modal.reaches(this)
            PlainText {
                Accessible.ignored: true
                height: 13
                verticalAlignment: Text.AlignVCenter
                text: "ミス"
                color: Theme.inkSoft
                font.pixelSize: 11
            }
            Repeater {
                model: 3
                delegate: Rectangle {
                    required property int index
                    readonly property bool used: screen.mc.miss_mc.state - 2 > index
                    width: 13; height: 13; radius: 6.5
                    color: used ? Theme.accent : "transparent"
                    border.color: used ? Theme.accent : Theme.line
                    border.width: 2
                    PlainText {
                        Accessible.ignored: true
                        anchors.centerIn: parent
                        text: parent.used ? "✕" : ""
                        color: Theme.headerInk
                        font.pixelSize: 9
                        font.bold: true
                    }
                }
            }
        }

        // ---- the start and miss animations over the board -------------------------------
        Banner {
            anime: screen.mc.start_anime_mc
            words: "スタート"
            tone: Theme.header
        }
        Banner {
            anime: screen.mc.miss_anime_mc
            words: "ミス！ もう一度"
            tone: Theme.accent
        }
    }

    // ---- the end panels ----------------------------------------------------------------
    EndPanel {
        panel: screen.mc.effect_perfect_mc
        heading: "パーフェクトクリア！"
        note: "ミスなしで全 " + screen.mc.moveCount + " 手を指しました"
        tweet: screen.mc.effect_perfect_mc.btn_twitter_mc
    }
    EndPanel {
        panel: screen.mc.effect_clear_mc
        heading: "クリア！"
        note: "ミス " + screen.mc.missCount + " 回で全 " + screen.mc.moveCount + " 手を指しました"
        tweet: screen.mc.effect_clear_mc.btn_twitter_mc
    }
    EndPanel {
        panel: screen.mc.effect_gameover_mc
        heading: "ゲームオーバー"
        note: "3 回ミスしました。定跡を見直してもう一度挑戦しましょう"
        tweet: null
        tone: Theme.inkSoft
    }

    component ClearMark: Rectangle {
        property int look: StandardChallengeMc.NotCleared
        visible: look === StandardChallengeMc.Cleared || look === StandardChallengeMc.ClearedPerfectly
        width: markText.implicitWidth + 12; height: 15; radius: 7.5
        color: look === StandardChallengeMc.ClearedPerfectly ? Theme.accent : "#3f6b4a"
        PlainText {
            id: markText
            anchors.centerIn: parent
            text: parent.look === StandardChallengeMc.ClearedPerfectly ? "パーフェクト" : "クリア済み"
            color: Theme.headerInk
            font.pixelSize: 11
            font.bold: true
        }
    }

    // A word over the board while an animation plays: it swells in and fades out.
    component Banner: Rectangle {
        id: banner
        required property StandardAnimeMc anime
        property string words
        property color tone
        readonly property real t: anime.frames > 0 ? anime.frame / anime.frames : 1
        visible: anime.state === StandardAnimeMc.Playing
        x: 60; y: 350; width: 360; height: 80
        radius: 16
        color: tone
        opacity: t < 0.7 ? 0.92 : 0.92 * (1 - t) / 0.3
        scale: 0.8 + 0.2 * Math.min(1, t * 4)
        Accessible.role: Accessible.StaticText
        Accessible.name: words
        Accessible.ignored: !visible || !Modal.reaches(this)
        onVisibleChanged: if (visible) Speech.say(words)
        PlainText {
            Accessible.ignored: true
            anchors.centerIn: parent
            text: banner.words
            color: Theme.headerInk
            font.pixelSize: Theme.big
            font.bold: true
        }
    }

    // A result over the whole screen: it drops in once and stays, with the way back to the
    // standard and, for a clear, the tweet and how the report went.
    component EndPanel: Item {
        id: end
        required property ChallengeEndPanelMc panel
        property string heading
        property string note
        property Btn tweet
        property color tone: Theme.accent
        readonly property real t: panel.anime_mc.frames > 0 ? Math.min(1, panel.anime_mc.frame / panel.anime_mc.frames) : 1
        readonly property real shown: panel.anime_mc.state === StandardAnimeMc.Playing ? end.t : 1
        visible: panel.shown && panel.state === ScreenMc.Open
        anchors.fill: parent
        onVisibleChanged: if (visible) Speech.say(end.heading + "　" + end.note)

        Rectangle { anchors.fill: parent; color: Theme.paper; PanelBlock {} }
        Rectangle {
            id: card
            x: 40; width: 400; height: 330
            y: 150 + 40 * (1 - end.shown)
            opacity: 0.3 + 0.7 * end.shown
            radius: 18
            color: Theme.panel
            border.color: end.tone
            border.width: 3
            Accessible.role: Accessible.StaticText
            Accessible.name: end.heading + "　" + end.note
            Accessible.ignored: !Modal.reaches(this)
            PlainText {
                Accessible.ignored: true
                x: 20; y: 30; width: 360
                horizontalAlignment: Text.AlignHCenter
                text: end.heading
                color: end.tone
                font.pixelSize: 34
                font.bold: true
            }
            PlainText {
                Accessible.ignored: true
                x: 20; y: 92; width: 360
                horizontalAlignment: Text.AlignHCenter
                text: screen.mc.titleTxt
                font.pixelSize: Theme.title
                font.bold: true
            }
            PlainText {
                Accessible.ignored: true
                x: 20; y: 128; width: 360
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: end.note
                color: Theme.inkSoft
            }
            PlainText {
                readonly property int rec: screen.mc.recording
                visible: end.tweet !== null && rec !== StandardChallengeMc.NothingSent
                x: 20; y: 178; width: 360
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible || !Modal.reaches(this)
                text: rec === StandardChallengeMc.Recorded ? "クリアを記録しました"
                      : rec === StandardChallengeMc.NotRecorded ? "クリアを記録できませんでした"
                      : "クリアを記録しています…"
                color: rec === StandardChallengeMc.NotRecorded ? Theme.accent : Theme.inkSoft
                font.pixelSize: Theme.small
            }
            Control {
                mc: end.panel.btn_back_mc
                touchInput: screen.mc.touchInput
                x: 20; y: 250; width: end.tweet ? 176 : 360; height: 52
                label: "定跡に戻る"
            }
            Control {
                visible: end.tweet !== null && mc.shown
                mc: end.tweet
                touchInput: screen.mc.touchInput
                x: 204; y: 250; width: 176; height: 52
                face: Theme.header
                faceInk: Theme.headerInk
                label: "つぶやく"
            }
        }
    }
}
