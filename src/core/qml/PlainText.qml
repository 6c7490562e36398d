pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// Every text on the stage, ours or from the server, is drawn as plain text: rich text
// would fetch <img src=...> from anywhere.
//
// What is drawn is read: each text is a static-text node with its whole words (not the elided
// ones), in the order of the tree. A text that is empty, hidden, beneath the panel on top or part
// of a picture is left out; a view that tells the text otherwise (a control's label, a row read
// as one) sets Accessible.ignored itself.
Text {
    id: plain
    textFormat: Text.PlainText
    font.family: Theme.font
    font.pixelSize: Theme.body
    color: Theme.ink
    elide: Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: plain.text
    Accessible.ignored: plain.text === "" || !plain.visible || !Modal.shows(plain)
}
