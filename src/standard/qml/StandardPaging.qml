pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// The page controls and indicator of a standards page, above the news line (y 688).
Item {
    id: paging
    required property Btn backBtn
    required property Btn nextBtn
    property string pageTxt
    property string pagemaxTxt
    property bool touchInput: false
    x: 0; y: 642; width: 480; height: 42

    Control {
        mc: paging.backBtn
        touchInput: paging.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 16; width: 128; height: 42
        label: "◀ 前へ"
        accessibleName: "前のページ"
    }
    PlainText {
        x: 152; width: 176; height: 42
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: paging.pageTxt === "" ? "" : paging.pageTxt + " / " + paging.pagemaxTxt + " ページ"
    }
    Control {
        mc: paging.nextBtn
        touchInput: paging.touchInput
        disabledLook: mc.state === Btn.Disabled
        x: 336; width: 128; height: 42
        label: "次へ ▶"
        accessibleName: "次のページ"
    }
}
