pragma Singleton
import QtQuick

// What a screen reader is told as it happens: a notice coming in, a move typed and read back,
// the reason a typed move was refused, the position read aloud. The words are spoken by the
// stage's one notification node (Announcer.qml), which shows anew each time: a reader speaks a
// notification that comes into view, and nothing else that merely appears.
QtObject {
    property string words: ""
    property int serial: 0

    function say(text) {
        if (!text)
            return
        words = text
        serial = serial + 1
    }
}
