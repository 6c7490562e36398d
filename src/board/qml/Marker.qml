pragma ComponentBehavior: Bound
import QtQuick

// The selection marker over the square of the piece picked up.
Rectangle {
    color: "#66e8a33d"
    border.color: "#c4501d"
    border.width: 2.5
}
