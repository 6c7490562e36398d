pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Comment

// One row of the comment list: date, text and goods on the base of the comment's side. A
// deleted comment shows only that it was deleted; an empty place is drawn faint.
Rectangle {
    id: row
    required property CommentUnitMc unit
    property bool touchInput: false
    readonly property string dateText: unit ? unit.dateTxt : ""
    readonly property string commentText: unit ? unit.commentTxt : ""
    readonly property string goodText: unit ? unit.goodTxt : ""
    readonly property int look: unit ? unit.state : CommentUnitMc.Empty
    readonly property bool empty: look === CommentUnitMc.Empty
    // Beneath a panel, out of a screen reader's reach as the controls are.
    readonly property bool a11yCovered: !Modal.reaches(row)
    readonly property bool deleted: look === CommentUnitMc.Deleted
    readonly property bool gote: unit !== null && unit.base_mc.state === CommentUnitMc.GoteBase
    // A spectator's comment lies on the sente base but is not marked as sente's.
    readonly property bool spectator: unit !== null && !gote && unit.turnCode !== 1
    readonly property string side: gote ? "後手" : spectator ? "観戦" : "先手"

    width: 448; height: 48
    radius: 8
    color: empty ? "transparent" : deleted ? Theme.paper : tap.active ? Theme.accentSoft : Theme.panel
    border.color: Theme.line
    border.width: 1
    opacity: empty ? 0.45 : 1

    // The side's base: a band on the left, light for sente, dark for gote.
    Rectangle {
        visible: !row.empty
        x: 0; y: 0; width: 30; height: row.height; radius: row.radius
        color: row.gote ? Theme.header : Theme.wood
        PlainText {
            Accessible.ignored: true
            anchors.centerIn: parent
            text: row.side.charAt(0)
            color: row.gote ? Theme.headerInk : Theme.ink
            font.pixelSize: Theme.small
            font.bold: true
        }
    }
    PlainText {
        Accessible.ignored: true
        visible: !row.empty
        x: 38; y: 3; width: 300; height: 16
        text: row.dateText
        color: Theme.inkSoft
        font.pixelSize: 11
    }
    PlainText {
        id: body
        Accessible.ignored: true
        visible: !row.empty
        x: 38; y: 18; width: 340; height: 28
        verticalAlignment: Text.AlignVCenter
        text: row.deleted ? "このコメントは削除されました" : row.commentText
        color: row.deleted ? Theme.inkSoft : Theme.ink
        font.pixelSize: Theme.small
        font.italic: row.deleted
        maximumLineCount: 2
        wrapMode: Text.Wrap
    }
    PlainText {
        Accessible.ignored: true
        visible: !row.empty && !row.deleted
        x: 380; y: 8; width: 60; height: 32
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: "★ " + (row.goodText || "0")
        color: Theme.accent
        font.pixelSize: Theme.small
    }

    // One button for a screen reader: side, date, text and goods; a deleted comment is told as
    // such and does nothing.
    Item {
        objectName: "access"
        anchors.fill: parent
        enabled: !row.deleted
        activeFocusOnTab: !row.empty && !row.deleted && (!row.a11yCovered || activeFocus)
        Accessible.ignored: row.empty || row.a11yCovered
        Accessible.role: row.deleted ? Accessible.StaticText : Accessible.Button
        Accessible.name: row.side + "、" + row.dateText + "、" + body.text
                         + (row.deleted ? "" : "、いいね " + (row.goodText || "0"))
        Accessible.focusable: !row.empty && !row.deleted
        Accessible.onPressAction: row.activate()
        Keys.onSpacePressed: row.activate()
        Keys.onReturnPressed: row.activate()
        Keys.onEnterPressed: row.activate()
        Rectangle {
            visible: parent.activeFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: row.radius + 3
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
        }
    }
    function activate() {
        if (row.unit && row.unit.flg)
            row.unit.tap(0, 0)
    }

    PointHandler {
        id: tap
        enabled: row.unit !== null && row.unit.flg
        acceptedDevices: row.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
    }
}
