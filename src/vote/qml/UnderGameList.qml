pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The games the user has joined, eight a page.
Item {
    id: screen
    required property UnderGameListMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    GameListPage { mc: screen.mc; title: "参加中の対局"; sub: "自分が参加している対局" }
}
