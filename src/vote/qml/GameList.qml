pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Vote

// The current games, eight a page.
Item {
    id: screen
    required property GameListMc mc
    required property Clip app
    visible: mc.state === ScreenMc.Open
    width: 480
    height: 820

    GameListPage { mc: screen.mc; title: "対局一覧"; sub: "いま進んでいる対局" }
}
