pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The record out of the client: copy as KIF, KI2 or CSA to the clipboard, or save it in a
// file. One row of four small controls; the notice over the stage says what became of it.
Row {
    id: row
    required property RecordOutMc mc
    property bool touchInput: false
    property int controlHeight: 36
    spacing: 6
    // Four controls share the row's width.
    readonly property real controlWidth: (width - 3 * spacing) / 4

    component OutControl: Control {
        touchInput: row.touchInput
        width: row.controlWidth
        height: row.controlHeight
        fontSize: Theme.small
    }
    OutControl { mc: row.mc.btn_copy_kif_mc; label: "KIFでコピー"; accessibleName: "KIF形式でクリップボードにコピー" }
    OutControl { mc: row.mc.btn_copy_ki2_mc; label: "KI2でコピー"; accessibleName: "KI2形式でクリップボードにコピー" }
    OutControl { mc: row.mc.btn_copy_csa_mc; label: "CSAでコピー"; accessibleName: "CSA形式でクリップボードにコピー" }
    OutControl { mc: row.mc.btn_save_file_mc; label: "ファイル保存"; accessibleName: "棋譜をファイルに保存" }
}
