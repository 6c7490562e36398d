pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Comment

// The comments of one vote game, nine a page: the title for the user's side (or the finished
// game), the rows, the input with its write control and the paging, all above the news line.
Item {
    id: screen
    required property CommentListMc mc
    required property Clip app
    readonly property int title: mc.title_mc ? mc.title_mc.state : CommentListMc.DefaultTitle
    readonly property bool covered: mc.comment_confirm_mc.displayFlg
    // Every place of the page is empty: the game has no comment the user may see yet.
    readonly property bool none: {
        for (let i = 0; i < mc.units.length; ++i) {
            const u = mc.units[i]
            if (u && u.state !== CommentUnitMc.Empty)
                return false
        }
        return true
    }
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    // Beneath the confirmation nothing is reachable, for touch or a screen reader: the list
    // leaves the scene and a still picture of it stands in its place.
    ShaderEffectSource {
        anchors.fill: parent
        visible: screen.covered
        sourceItem: beneath
        live: !screen.covered
    }
    Item {
        id: beneath
        anchors.fill: parent
        visible: !screen.covered

        Rectangle {
            x: 16; y: 60; width: 340; height: 44
            radius: 8
            color: screen.title === CommentListMc.FinishTitle ? Theme.inkSoft
                 : screen.title === CommentListMc.GoteTitle ? Theme.header : Theme.woodDark
            PlainText {
                x: 12; y: 0; width: 220; height: 44
                verticalAlignment: Text.AlignVCenter
                // The list holds every side's comments; the title says where the user stands.
                text: screen.title === CommentListMc.FinishTitle ? "コメント（終局）"
                    : screen.title === CommentListMc.GoteTitle ? "コメント（後手）"
                    : screen.mc.turnCode === 1 ? "コメント（先手）" : "コメント"
                color: Theme.headerInk
                font.pixelSize: Theme.title
                font.bold: true
            }
            PlainText {
                x: 232; y: 0; width: 96; height: 44
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                text: "No." + screen.mc.gameTypeIdTxt
                color: Theme.headerInk
                font.pixelSize: Theme.small
            }
        }
        Control {
            mc: screen.mc.btn_back_mini_mc
            touchInput: screen.mc.touchInput
            x: 364; y: 60; width: 100; height: 44
            label: "戻る"
        }

        Column {
            x: 16; y: 110
            spacing: 3
            Repeater {
                model: 9
                delegate: CommentUnit {
                    required property int index
                    unit: screen.mc.units[index]
                    touchInput: screen.mc.touchInput
                }
            }
        }

        PlainText {
            visible: screen.none
            x: 16; y: 250; width: 448; height: 60
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: "まだコメントはありません。\n最初のコメントを書いてみましょう。"
            color: Theme.inkSoft
            font.pixelSize: Theme.body
            Accessible.role: Accessible.StaticText
            Accessible.name: "まだコメントはありません"
        }

        Rectangle {
            x: 16; y: 574; width: 340; height: 48
            radius: 8
            color: "#ffffff"
            border.color: input.activeFocus ? Theme.accent : Theme.line
            border.width: input.activeFocus ? 2 : 1
            PlainText {
                visible: input.text === "" && !input.activeFocus && input.preeditText === ""
                anchors.fill: parent
                anchors.leftMargin: 12
                verticalAlignment: Text.AlignVCenter
                text: "コメントを書く（140 文字まで）"
                color: Theme.inkSoft
                font.pixelSize: Theme.body
            }
            // The same count as the write pop-up's, inside the field's right end.
            PlainText {
                objectName: "commentCount"
                x: parent.width - width - 8; y: 0; width: 64; height: parent.height
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                readonly property int length: screen.mc.commentTxt.length
                text: length + " / 140"
                color: length > 140 ? Theme.accent : Theme.inkSoft
                font.pixelSize: Theme.small
            }
            TextInput {
                id: input
                objectName: "commentInput"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 76
                verticalAlignment: TextInput.AlignVCenter
                font.family: Theme.font
                font.pixelSize: Theme.body
                color: Theme.ink
                clip: true
                activeFocusOnPress: true
                activeFocusOnTab: Modal.reaches(this) || activeFocus
                Accessible.role: Accessible.EditableText
                Accessible.name: "コメント入力"
                Accessible.ignored: !Modal.reaches(this)
                inputMethodHints: Qt.ImhNoAutoUppercase
                text: screen.mc.commentTxt
                onTextEdited: screen.mc.typed("commentTxt", text)
            }
        }
        Control {
            mc: screen.mc.btn_comment_write_mc
            touchInput: screen.mc.touchInput
            disabledLook: mc.state === Btn.Disabled
            x: 364; y: 574; width: 100; height: 48
            face: Theme.accent
            faceInk: Theme.headerInk
            label: "書く"
        }

        Control {
            mc: screen.mc.btn_game_list_back_mc
            touchInput: screen.mc.touchInput
            disabledLook: mc.state === Btn.Disabled
            x: 16; y: 630; width: 128; height: 44
            label: "◀ 前へ"
        }
        PlainText {
            x: 152; y: 630; width: 176; height: 44
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.pageTxt === "" ? "" : screen.mc.pageTxt + " / " + screen.mc.pagemaxTxt + " ページ"
        }
        Control {
            mc: screen.mc.btn_game_list_next_mc
            touchInput: screen.mc.touchInput
            disabledLook: mc.state === Btn.Disabled
            x: 336; y: 630; width: 128; height: 44
            label: "次へ ▶"
        }
    }

    CommentConfirm {
        mc: screen.mc.comment_confirm_mc
        touchInput: screen.mc.touchInput
    }
}
