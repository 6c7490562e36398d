pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Board
import Zavoni.Standard

// One standard comment over the whole list: what move it is about, the comment, the
// position at that move with the move marked, and good, answer, block and delete.
Item {
    id: detail
    required property StandardCommentDetailMc mc
    visible: mc.shown && mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper; PanelBlock {} }

    PlainText {
        x: 16; y: 60; width: 350; height: 24
        verticalAlignment: Text.AlignVCenter
        text: "コメント詳細"
        font.pixelSize: Theme.title
        font.bold: true
    }
    Control {
        mc: detail.mc.btn_back_mini_mc
        touchInput: detail.mc.touchInput
        x: 380; y: 60; width: 88; height: 40
        label: "戻る"
    }
    PlainText {
        x: 16; y: 104; width: 448; height: 20
        text: detail.mc.statusTxt
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Rectangle {
        x: 12; y: 128; width: 456; height: 120
        radius: 10
        color: Theme.panel
        border.color: Theme.line
        PlainText {
            x: 12; y: 10; width: 432; height: 100
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: detail.mc.commentTxt
        }
    }

    // The position the comment refers to: pieces do not react here. Its layout puts sente's
    // hand under the information strip, so the whole board stands higher, below the comment.
    Board {
        y: -64
        mc: detail.mc
        touchInput: detail.mc.touchInput
    }

    // Beside the board, which stands on the left.
    Column {
        x: 284; y: 356; spacing: 10
        Control {
            mc: detail.mc.btn_star_mc
            touchInput: detail.mc.touchInput
            width: 180; height: 46
            readonly property bool given: mc.state === StandardCommentDetailMc.StarGiven
            face: given ? Theme.accentSoft : Theme.panel
            label: (given ? "★ " : "☆ ") + (detail.mc.goodCountTxt || "0")
            accessibleName: given ? "いいね済み " + (detail.mc.goodCountTxt || "0") : "いいね " + (detail.mc.goodCountTxt || "0")
        }
        Control {
            mc: detail.mc.btn_response_mc
            touchInput: detail.mc.touchInput
            width: 180; height: 46
            label: "返信"
        }
        Control {
            mc: detail.mc.btn_block_mc
            touchInput: detail.mc.touchInput
            width: 180; height: 46
            label: "ブロック"
        }
        Control {
            mc: detail.mc.btn_comment_delete_mc
            touchInput: detail.mc.touchInput
            width: 180; height: 46
            disabledLook: mc.state === Btn.Disabled
            label: "削除"
        }
    }
}
