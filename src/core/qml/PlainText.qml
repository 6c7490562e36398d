pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core

// Every text on the stage, ours or from the server, is drawn as plain text: rich text
// would fetch <img src=...> from anywhere.
Text {
    textFormat: Text.PlainText
    font.family: Theme.font
    font.pixelSize: Theme.body
    color: Theme.ink
    elide: Text.ElideRight
}
