pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The help book: its contents, then its pages. The ad strip lies below
// y 720 while the book is open, so everything stays above it.
Item {
    id: help
    required property HelpMc mc
    required property Zavoni app
    readonly property int frame: mc.state
    readonly property var page: frame >= HelpMc.FirstPage ? book.pages[frame] : null
    visible: frame >= HelpMc.Contents && frame <= HelpMc.LastPage
    width: 480
    height: 820

    HelpBook { id: book }

    PanelBlock {}
    Rectangle { anchors.fill: parent; color: Theme.paper }

    component HelpButton: Control {
        touchInput: help.app.touchInput
        height: 48
    }

    // Title bar.
    PlainText {
        x: 20; y: 64; width: 330; height: 44
        verticalAlignment: Text.AlignVCenter
        text: help.frame === HelpMc.Contents ? "ヘルプ　目次" : (help.page ? help.page.title : "")
        font.pixelSize: Theme.title
        font.bold: true
    }
    HelpButton {
        mc: help.mc.btn_close_mini_mc
        x: 364; y: 62; width: 100
        label: "閉じる"
    }
    Rectangle { x: 16; y: 114; width: 448; height: 2; color: Theme.accent }

    // Contents: the topics with controls of their own.
    Column {
        visible: help.frame === HelpMc.Contents
        x: 16; y: 128
        spacing: 10
        PlainText {
            width: 448
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            color: Theme.inkSoft
            font.pixelSize: 15
            text: "知りたいことを選んでください。「次へ」で1ページずつ読むこともできます。"
        }
        Grid {
            columns: 2
            spacing: 12
            HelpButton { mc: help.mc.btn_help_acount_mc; width: 218; height: 56; label: "アカウント" }
            HelpButton { mc: help.mc.btn_help_zavoni_mc; width: 218; height: 56; label: "Zavoniについて" }
            HelpButton { mc: help.mc.btn_help_shogi_rule_mc; width: 218; height: 56; label: "将棋のルール" }
            HelpButton { mc: help.mc.btn_help_rule_mc; width: 218; height: 56; label: "コミュニティのルール" }
            HelpButton { mc: help.mc.btn_help_method_mc; width: 218; height: 56; label: "投票のしかた" }
            HelpButton { mc: help.mc.btn_help_standard_mc; width: 218; height: 56; label: "定跡" }
            HelpButton { mc: help.mc.btn_help_kifu_mc; width: 218; height: 56; label: "棋譜" }
        }
        PlainText {
            topPadding: 8
            width: 448
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            color: Theme.inkSoft
            font.pixelSize: 15
            text: "このほかに、画面の動かし方、対局への参加、ランキング、コメント、作戦、コイン、困ったときのページがあります。"
        }
    }

    // A page of the book: headings and paragraphs, then diagrams of moves.
    Column {
        id: body
        visible: help.page !== null
        x: 20; y: 126
        width: 440
        spacing: 6
        Repeater {
            model: help.page ? help.page.blocks : []
            delegate: Column {
                id: block
                required property var modelData
                width: body.width
                spacing: 2
                PlainText {
                    width: parent.width
                    text: block.modelData.h
                    font.bold: true
                    color: Theme.accent
                }
                PlainText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    lineHeight: 1.15
                    font.pixelSize: 15
                    text: block.modelData.p
                }
            }
        }
        Flow {
            width: body.width
            spacing: 12
            topPadding: 6
            Repeater {
                model: help.page && help.page.pieces ? help.page.pieces : []
                delegate: Column {
                    id: piece
                    required property var modelData
                    readonly property var steps: typeof modelData.steps === "string" ? book[modelData.steps] : modelData.steps
                    readonly property var lines: typeof modelData.lines === "string" ? book[modelData.lines] : modelData.lines
                    readonly property int cell: 24
                    width: cell * 5 + 14
                    spacing: 2
                    function mark(cx, cy) {
                        const dx = cx - 2, dy = cy - 2
                        for (const s of steps)
                            if (s[0] === dx && s[1] === dy)
                                return 1
                        for (const l of lines)
                            for (let k = 1; k <= 2; ++k)
                                if (l[0] * k === dx && l[1] * k === dy)
                                    return 2
                        return 0
                    }
                    Grid {
                        x: 7
                        columns: 5
                        Repeater {
                            model: 25
                            delegate: Rectangle {
                                id: sq
                                required property int index
                                readonly property int cx: index % 5
                                readonly property int cy: Math.floor(index / 5)
                                readonly property int m: piece.mark(cx, cy)
                                width: piece.cell; height: piece.cell
                                clip: true
                                color: cx === 2 && cy === 2 ? Theme.wood : m > 0 ? Theme.accentSoft : Theme.panel
                                border.color: Theme.woodDark
                                border.width: 1
                                PlainText {
                                    anchors.centerIn: parent
                                    text: sq.cx === 2 && sq.cy === 2 ? piece.modelData.name : sq.m === 1 ? "●" : ""
                                    color: sq.m > 0 ? Theme.accent : Theme.ink
                                    font.pixelSize: sq.cx === 2 && sq.cy === 2 ? 15 : 12
                                    font.bold: true
                                }
                                // A line move: a bar through the square along its direction.
                                Rectangle {
                                    visible: sq.m === 2
                                    anchors.centerIn: parent
                                    width: 5; height: sq.cx === 2 || sq.cy === 2 ? piece.cell : piece.cell * 1.41
                                    radius: 2
                                    color: Theme.accent
                                    rotation: sq.cx === 2 ? 0 : sq.cy === 2 ? 90 : ((sq.cx - 2) * (sq.cy - 2) > 0 ? -45 : 45)
                                }
                            }
                        }
                    }
                    PlainText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        text: piece.modelData.note
                        font.pixelSize: 12
                        color: Theme.inkSoft
                    }
                }
            }
        }
    }

    // Controls of single pages.
    Column {
        visible: help.frame === HelpMc.AboutPage
        x: 16; y: 530
        HelpButton { mc: help.mc.btn_replay_tutorial_mc; width: 448; label: "チュートリアルをもう一度見る"; face: Theme.wood }
    }
    Grid {
        visible: help.frame === HelpMc.LinksPage
        x: 16; y: 380
        columns: 2
        spacing: 12
        HelpButton { mc: help.mc.btn_web_mc; width: 218; label: "公式サイト" }
        HelpButton { mc: help.mc.btn_bbs_mc; width: 218; label: "掲示板" }
        HelpButton { mc: help.mc.btn_coin_history_mc; width: 218; label: "コインの履歴" }
        HelpButton { mc: help.mc.btn_coin_mc; width: 218; label: "コインを増やす"; face: Theme.wood }
    }

    // Paging through the book.
    HelpButton {
        mc: help.mc.btn_help_back_mc
        x: 16; y: 628; width: 128
        label: "◀ 前へ"
        accessibleName: "前のページ"
        // Nothing lies before the first page.
        disabledLook: help.frame <= HelpMc.Contents
    }
    HelpButton {
        mc: help.mc.btn_back_mini_mc
        x: 176; y: 628; width: 128
        label: "目次"
    }
    HelpButton {
        mc: help.mc.btn_help_next_mc
        x: 336; y: 628; width: 128
        label: "次へ ▶"
        accessibleName: "次のページ"
        // Nor after the last.
        disabledLook: help.frame >= HelpMc.LastPage
    }
    PlainText {
        x: 16; y: 602; width: 448; height: 22
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: (help.frame - 1) + " / 27"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
}
