pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The finished games, eight a page.
Item {
    id: screen
    required property OldGameListMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    GameListPage { mc: screen.mc; title: "終了した対局"; sub: "決着のついた対局" }
}
