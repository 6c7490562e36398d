pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Standard

// The comments of a standard, or of all standards, ten to a page, with paging above the news
// line (y 688). A comment's detail covers the whole list, so that nothing of the list can be
// reached while it shows.
Item {
    id: screen
    required property StandardCommentMc mc
    required property Clip app
    readonly property StandardCommentDetailMc detail: mc.comment_detail_mc
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    Rectangle { anchors.fill: parent; color: Theme.paper }

    Item {
        anchors.fill: parent
        visible: !screen.detail.shown || screen.detail.state !== ScreenMc.Open

        PlainText {
            x: 16; y: 60; width: 350; height: 28
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.titleTxt
            font.pixelSize: Theme.title
            font.bold: true
        }
        PlainText {
            x: 16; y: 86; width: 350; height: 18
            text: "コメントをタップすると詳しく見られます"
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        Control {
            mc: screen.mc.btn_back_mini_mc
            touchInput: screen.mc.touchInput
            x: 380; y: 60; width: 88; height: 40
            label: "戻る"
        }

        Column {
            x: 12; y: 110
            spacing: 3
            Repeater {
                model: 10
                delegate: CommentRow {
                    required property int index
                    unit: screen.mc.units[index]
                }
            }
        }

        Control {
            mc: screen.mc.btn_game_list_back_mc
            touchInput: screen.mc.touchInput
            disabledLook: mc.state === Btn.Disabled
            x: 16; y: 638; width: 128; height: 44
            label: "◀ 前へ"
        }
        PlainText {
            x: 152; y: 638; width: 176; height: 44
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: screen.mc.pageTxt === "" ? "" : screen.mc.pageTxt + " / " + screen.mc.pagemaxTxt + " ページ"
        }
        Control {
            mc: screen.mc.btn_game_list_next_mc
            touchInput: screen.mc.touchInput
            disabledLook: mc.state === Btn.Disabled
            x: 336; y: 638; width: 128; height: 44
            label: "次へ ▶"
        }
    }

    StandardCommentDetail {
        mc: screen.detail
    }

    // One row: "[id] comment", its date and good count; a blank row is not in the tree.
    component CommentRow: Rectangle {
        id: row
        required property StandardCommentUnitMc unit
        readonly property string commentTxt: unit ? unit.commentTxt : ""
        readonly property string dateTxt: unit ? unit.dateTxt : ""
        readonly property string goodCountTxt: unit ? unit.goodCountTxt : ""
        readonly property bool empty: !unit || unit.state !== StandardCommentUnitMc.Shown
        // Beneath a panel, out of a screen reader's reach as the controls are.
        readonly property bool a11yCovered: !Modal.reaches(row)
        width: 456; height: 49
        radius: 8
        color: empty ? "transparent" : Theme.panel
        border.color: empty ? "transparent" : Theme.line
        PlainText {
            Accessible.ignored: true
            x: 12; y: 5; width: 340; height: 20
            text: row.commentTxt
            font.pixelSize: 15
        }
        PlainText {
            Accessible.ignored: true
            x: 12; y: 27; width: 300; height: 16
            text: row.dateTxt
            color: Theme.inkSoft
            font.pixelSize: 12
        }
        PlainText {
            Accessible.ignored: true
            visible: !row.empty
            x: 360; y: 14; width: 84; height: 20
            horizontalAlignment: Text.AlignRight
            text: "★ " + (row.goodCountTxt || "0")
            color: Theme.accent
            font.pixelSize: Theme.small
        }
        Item {
            objectName: "access"
            anchors.fill: parent
            activeFocusOnTab: !row.empty && (!row.a11yCovered || activeFocus)
            Accessible.role: Accessible.Button
            Accessible.name: row.commentTxt + "　" + row.dateTxt + "　いいね " + (row.goodCountTxt || "0")
            Accessible.ignored: row.empty || row.a11yCovered
            Accessible.onPressAction: if (row.unit) row.unit.tap(0, 0)
            Keys.onSpacePressed: if (row.unit) row.unit.tap(0, 0)
        }
        PointHandler {
            enabled: !row.empty
            acceptedDevices: screen.mc.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
            onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
        }
    }
}
