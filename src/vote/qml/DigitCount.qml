pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// A count shown by its four digit pictures: picture n + 2 is the digit n, 12 is blank.
Row {
    id: digits
    required property DesignNumberMc mc
    property int fontSize: 22
    property color ink: Theme.ink
    spacing: 1
    Repeater {
        model: 4
        PlainText {
            required property int index
            // Thousands first, ones last.
            readonly property Clip num: digits.mc ? digits.mc.nums[3 - index] : null
            readonly property int picture: num ? num.state : 12
            visible: picture !== 12
            text: picture >= 2 && picture <= 11 ? String(picture - 2) : ""
            font.pixelSize: digits.fontSize
            font.bold: true
            color: digits.ink
            elide: Text.ElideNone
        }
    }
}
