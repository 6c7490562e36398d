pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// The panels shown now that take every touch beneath them (a confirmation, a settings panel,
// the login card, the coin panel, ...): what lies beneath the topmost one is out of a screen
// reader's reach, as it is out of a finger's. A panel is found, not declared: an item with a
// stage-sized MouseArea among its children or grandchildren, seen from a control inside it
// (Control.qml tells it). Texts and squares that a view exposes itself stay as they are.
QtObject {
    // [{ panel: Item, controls: int }], the shown controls counted per panel.
    property var shown: []
    // The panel painted over every other shown one; null when none shows.
    property Item top: null

    readonly property int stageWidth: 480
    readonly property int stageHeight: 820

    // The panel that `item` lies in, or null.
    function panelOf(item) {
        for (let p = item.parent; p; p = p.parent) {
            const kids = p.children
            for (let i = 0; i < kids.length; ++i) {
                if (blocks(kids[i]))
                    return p
                const grand = kids[i].children
                for (let j = 0; j < grand.length; ++j)
                    if (blocks(grand[j]))
                        return p
            }
        }
        return null
    }
    function blocks(it) {
        if (!(it instanceof MouseArea) || !it.visible)
            return false
        // Seen while the view is still being completed, a filling area has no size of its own yet.
        const area = it.anchors.fill ? it.anchors.fill : it
        // A card under the header (the login card) covers the stage below it: as good as all.
        return area.width >= stageWidth && area.height >= stageHeight - 120
    }

    // A control in `panel` was shown (on) or hidden.
    function note(panel, on) {
        if (!panel)
            return
        const next = shown.slice()
        const k = next.findIndex(e => e.panel === panel)
        if (on) {
            if (k < 0)
                next.push({ panel: panel, controls: 1 })
            else
                next[k] = { panel: panel, controls: next[k].controls + 1 }
        } else if (k >= 0) {
            if (next[k].controls > 1)
                next[k] = { panel: panel, controls: next[k].controls - 1 }
            else
                next.splice(k, 1)
        }
        shown = next
        let t = null
        for (const e of next)
            if (t === null || beneath(t, e.panel))
                t = e.panel
        top = t
    }

    // Whether `a` is painted beneath `b`: an item inside `b` is not.
    function beneath(a, b) {
        const up = []
        for (let p = a; p; p = p.parent)
            up.push(p)
        if (up.indexOf(b) >= 0)
            return false
        let cb = b
        for (let p = b.parent; p; cb = p, p = p.parent) {
            const k = up.indexOf(p)
            if (k < 0)
                continue
            if (k === 0)
                return true // `a` holds `b`: its own drawing lies under it
            const ca = up[k - 1]
            if (ca.z !== cb.z)
                return ca.z < cb.z
            const kids = p.children
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i] === ca)
                    return true
                if (kids[i] === cb)
                    return false
            }
            return false
        }
        return false // different windows
    }

    // Whether a screen reader may reach `item` now.
    function reaches(item) {
        return top === null || !beneath(item, top)
    }

    // Whether a reader meets what `item` draws: reachable, and not inside a picture (a copy of
    // a screen drawn to be looked at, such as the tutorial's, whose item is named "picture").
    function shows(item) {
        for (let p = item; p; p = p.parent)
            if (p.objectName === "picture")
                return false
        return reaches(item)
    }
}
