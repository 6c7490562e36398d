pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// One row of a game list: class badge, title with its mark, moves and users, and on the right
// whether the game runs and where the user stands in it. A row that takes no tap is drawn faint.
Rectangle {
    id: row
    required property GameUnitMc unit
    property bool touchInput: false

    readonly property int look: unit ? unit.state : GameUnitMc.EmptyPlace
    readonly property bool empty: look === GameUnitMc.EmptyPlace
    // Beneath a panel, out of a screen reader's reach as the controls are.
    readonly property bool a11yCovered: !Modal.reaches(row)
    readonly property int cls: unit ? unit.class_mc.state : GameUnitMc.NoClass
    readonly property int mark: unit ? unit.mark_mc.state : GameUnitMc.NoMark
    readonly property int vote: unit ? unit.vote_status_mc.state : GameUnitMc.NoVoteMark
    readonly property bool pressed: unit !== null && unit.anima_mc.state === GameUnitMc.Pressed
    readonly property bool faint: !empty && unit !== null && !unit.abled
    readonly property string titleText: unit ? unit.titleTxt : ""
    readonly property string idText: unit ? unit.idTxt : ""
    readonly property string progressText: unit ? unit.progressTxt : ""
    readonly property string userCountText: unit ? unit.userCountTxt : ""

    width: 448; height: 62
    radius: 10
    color: empty ? "transparent" : look === GameUnitMc.Locked ? Theme.paper : pressed ? Theme.accentSoft : Theme.panel
    border.color: vote === GameUnitMc.VoteMark ? Theme.accent : Theme.line
    border.width: vote === GameUnitMc.VoteMark ? 2 : 1
    opacity: empty ? 0.45 : 1

    // The class badge: S to E, the same colours as the user's own badge.
    Rectangle {
        readonly property var letters: ["S", "A", "B", "C", "D", "E"]
        readonly property var colors: ["#8a5a12", "#9c3b22", "#3f6b4a", "#355f86", "#6b5a86", "#6f665a"]
        readonly property bool known: row.cls >= GameUnitMc.ClassS && row.cls <= GameUnitMc.ClassE
        visible: !row.empty
        x: 10; y: 11; width: 40; height: 40; radius: 20
        color: known ? colors[row.cls - 1] : Theme.disabled
        opacity: row.faint ? 0.55 : 1
        PlainText {
            Accessible.ignored: true
            anchors.centerIn: parent
            text: parent.known ? parent.letters[row.cls - 1] : "-"
            color: Theme.headerInk
            font.pixelSize: Theme.title
            font.bold: true
        }
    }

    // Title, with the game's mark in front of it.
    Row {
        visible: !row.empty
        x: 60; y: 8
        spacing: 6
        Rectangle {
            id: markChip
            visible: row.mark !== GameUnitMc.NoMark
            y: 2
            width: markText.implicitWidth + 12; height: 20; radius: 4
            color: row.mark === GameUnitMc.BeginnerMark ? "#3f6b4a" : row.mark === GameUnitMc.YamiMark ? Theme.header : Theme.woodDark
            PlainText {
            Accessible.ignored: true
                id: markText
                anchors.centerIn: parent
                text: row.mark === GameUnitMc.BeginnerMark ? "初心者" : row.mark === GameUnitMc.YamiMark ? "闇" : "先手"
                color: Theme.headerInk
                font.pixelSize: Theme.small
                font.bold: true
            }
        }
        PlainText {
            Accessible.ignored: true
            width: 256 - (markChip.visible ? markChip.width + 6 : 0)
            text: row.titleText
            font.pixelSize: Theme.body
            font.bold: true
            color: row.faint ? Theme.inkSoft : Theme.ink
        }
    }
    PlainText {
            Accessible.ignored: true
        visible: !row.empty
        x: 60; y: 36; width: 256
        text: "No." + row.idText + "　手数 " + (row.progressText || "0") + "　" + (row.userCountText || "0") + "人参加"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }

    // The user's side is to move and the user has not voted: a bar down the left edge as well,
    // so that the games waiting for the user stand out when the list is glanced at.
    Rectangle {
        objectName: "turnBar"
        visible: !row.empty && row.vote === GameUnitMc.VoteMark
        x: 0; y: 8; width: 5; height: parent.height - 16
        radius: 2
        color: Theme.accent
    }

    // Where the game stands, and the user's part in it.
    PlainText {
            Accessible.ignored: true
        id: stateText
        visible: !row.empty
        x: 322; y: 8; width: 116
        horizontalAlignment: Text.AlignRight
        text: row.look === GameUnitMc.Open ? "対局中" : row.look === GameUnitMc.Locked ? "上位クラス" : "終局"
        color: row.look === GameUnitMc.Open ? Theme.accent : Theme.inkSoft
        font.pixelSize: Theme.small
        font.bold: row.look === GameUnitMc.Open
    }
    Rectangle {
        visible: !row.empty && row.vote !== GameUnitMc.NoVoteMark
        x: 438 - width; y: 32
        width: voteText.implicitWidth + 14; height: 22; radius: 11
        color: row.vote === GameUnitMc.VoteMark ? Theme.accent
             : row.vote === GameUnitMc.VotedMark ? "#3f6b4a"
             : row.vote === GameUnitMc.GivenUpMark ? Theme.header : Theme.disabled
        PlainText {
            Accessible.ignored: true
            id: voteText
            anchors.centerIn: parent
            text: row.vote === GameUnitMc.VoteMark ? "あなたの手番"
                : row.vote === GameUnitMc.VotedMark ? "投票済み"
                : row.vote === GameUnitMc.GivenUpMark ? "投了に投票済み" : "未参加"
            color: row.vote === GameUnitMc.NotJoinedMark ? Theme.ink : Theme.headerInk
            font.pixelSize: Theme.small
        }
    }

    // One button for a screen reader, in words: title, number, moves, users, state and the user's part.
    Item {
        objectName: "access"
        anchors.fill: parent
        enabled: !row.faint
        activeFocusOnTab: !row.empty && (!row.a11yCovered || activeFocus)
        Accessible.ignored: row.empty || row.a11yCovered
        Accessible.role: Accessible.Button
        Accessible.name: row.titleText + "、No." + row.idText + "、手数" + (row.progressText || "0") + "、"
                         + (row.userCountText || "0") + "人参加、" + stateText.text
                         + (row.vote !== GameUnitMc.NoVoteMark ? "、" + voteText.text : "")
        Accessible.focusable: !row.empty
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
        if (row.unit && !row.empty)
            row.unit.tap(0, 0)
    }

    PointHandler {
        enabled: row.unit !== null && !row.empty
        acceptedDevices: row.touchInput ? PointerDevice.TouchScreen : PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: if (active && row.unit) row.unit.tap(0, 0)
    }
}
