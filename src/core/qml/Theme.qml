pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// One calm palette and type scale for every screen.
QtObject {
    readonly property string font: "Noto Sans CJK JP"
    readonly property color ink: "#2b2620"
    readonly property color inkSoft: "#6f665a"
    readonly property color paper: "#f6f1e7"
    readonly property color panel: "#fffdf8"
    readonly property color line: "#d8cdb8"
    readonly property color accent: "#9c3b22"
    readonly property color accentSoft: "#e9d3c7"
    readonly property color wood: "#e4c48a"
    readonly property color woodDark: "#b88a4a"
    readonly property color header: "#3a2f25"
    readonly property color headerInk: "#fbf5ea"
    readonly property color disabled: "#c9c2b6"
    readonly property int headerHeight: 56
    readonly property int small: 13
    readonly property int body: 16
    readonly property int title: 20
    readonly property int big: 26
}
