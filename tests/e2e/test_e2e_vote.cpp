// Through the driver against the reference server: a guest opens the current games, joins sente
// of a game, votes a move on the board, and sees the move played when the server's clock has
// passed the deadline. A second player, speaking the protocol directly, takes gote; the two play
// the game to a captured king, and the guest reads the result and replays the record to its end.
#include "DriverClient.h"
#include "DumpTree.h"
#include "ServerProcess.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

class TestE2eVote : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void joinVoteTurnResultReplay();

private:
    QJsonObject send(const QJsonObject &command) { return driver->send(command); }
    QJsonObject dump(const QString &path) { return driver->dump(path); }
    bool press(const QString &path) { return driver->press(path); }
    bool tap(const QString &path) {
        return send({{"cmd", "tap"}, {"path", path}, {"x", 1}, {"y", 1}}).value("acted").toBool();
    }
    void idle() { QCOMPARE(driver->idle(5000), 0); }
    void frames(int n) { send({{"cmd", "frames"}, {"n", n}}); }
    // One message posted straight to the server, as another client would; its answer decoded.
    QUrlQuery post(const char *path, const QString &form);
    // Moves the server's clock past the current move's deadline.
    void passDeadline() { QVERIFY(!post("tests/clock", QStringLiteral("advance=11000")).hasQueryItem("error")); }
    // Saved as a PNG when ZAVONI_E2E_SCREENSHOTS names a folder.
    void shot(const char *name);

    QTemporaryDir dir;
    ServerProcess server{{QStringLiteral("--quiet"), QStringLiteral("--test-clock")}};
    std::unique_ptr<DriverClient> driver;
};

namespace {
// The demo community's beginners' game: class 6, no move played yet, sente to move, with votes.
const QString BEGINNERS_GAME = QStringLiteral("1");
// The demo community's second beginners' game, gote to move at the start.
constexpr int SECOND_BEGINNERS_GAME = 9;
} // namespace

void TestE2eVote::initTestCase() {
    QVERIFY(dir.isValid());
    QVERIFY2(server.start(), qPrintable(server.error()));
    driver = std::make_unique<DriverClient>(dir.filePath(QStringLiteral("device")));
    QVERIFY(driver->started());
}

void TestE2eVote::cleanupTestCase() {
    driver.reset();
}

QUrlQuery TestE2eVote::post(const char *path, const QString &form) {
    httplib::Client c("127.0.0.1", server.port());
    const std::string body = (form + QStringLiteral("&game_id=3")).toStdString();
    auto res = c.Post((std::string("/") + path).c_str(), body, "application/x-www-form-urlencoded");
    if (!res || res->status != 200)
        return QUrlQuery(QStringLiteral("error=transport"));
    return QUrlQuery(QString::fromStdString(res->body));
}

void TestE2eVote::shot(const char *name) {
    const QString out = qEnvironmentVariable("ZAVONI_E2E_SCREENSHOTS");
    if (out.isEmpty())
        return;
    frames(60);
    send({{"cmd", "screenshot"}, {"file", out + QStringLiteral("/vote-%1.png").arg(QLatin1String(name))}});
}

void TestE2eVote::joinVoteTurnResultReplay() {
    QVERIFY(send({{"cmd", "address"}, {"url", server.address()}}).value("ok").toBool());
    QVERIFY(send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}}}}).value("ok").toBool());
    QVERIFY(send({{"cmd", "start"}}).value("ok").toBool());
    QVERIFY(press("login_form_mc/btn_guest_login_mc"));
    idle();
    frames(200); // the login notices play out

    // The current games: the beginners' game is open to a new guest, the higher classes are not.
    QVERIFY(press("top_page_mc/btn_vote_shogi_mc"));
    QVERIFY(press("vote_shogi_page_mc/btn_game_search_mc"));
    idle();
    const QJsonObject list = dump("game_list_mc");
    QVERIFY(list.value("shown").toBool());
    QString row, locked;
    int beginners = 0;
    for (int i = 1; i <= 8; ++i) {
        const QJsonObject unit = childNamed(list, QStringLiteral("unit%1").arg(i));
        if (field(unit, "gameTypeId").toString() == BEGINNERS_GAME)
            row = unit.value("name").toString();
        if (!field(unit, "displayFlg").toBool())
            continue;
        const bool ownClass = childNamed(unit, QStringLiteral("class_mc")).value("state").toInt() == 6;
        QCOMPARE(field(unit, "abled").toBool(), ownClass); // a guest of class 6 opens class 6 alone
        beginners += ownClass;
        if (!ownClass)
            locked = unit.value("name").toString();
    }
    QVERIFY2(!row.isEmpty(), "the beginners' game is on the first page");
    QCOMPARE(beginners, 2); // one with sente to move, one with gote
    shot("game-list");

    // A locked game opens nothing and says why.
    QVERIFY(!locked.isEmpty());
    QVERIFY(tap(QStringLiteral("game_list_mc/") + locked));
    QJsonObject notice = dump("notice_mc");
    QVERIFY(notice.value("shown").toBool());
    QVERIFY(text(notice, "noticeTxt").contains(QStringLiteral("上のクラス")));
    QVERIFY(dump("game_list_mc").value("shown").toBool());
    shot("locked-notice");
    send({{"cmd", "advance"}, {"ms", 3000}});

    // Its detail asks the guest to take a side; sente is to move, so joining sente opens the vote.
    QVERIFY(tap(QStringLiteral("game_list_mc/") + row));
    idle();
    QJsonObject detail = dump("game_detail_mc");
    QCOMPARE(field(detail, "gameTypeId").toString(), BEGINNERS_GAME);
    QCOMPARE(field(detail, "userTurnCode").toInt(), 0);
    QVERIFY(press("game_detail_mc/btn_sente_mc"));
    QVERIFY(press("game_detail_mc/participant_confirm_mc/btn_yes_mc"));
    idle();
    frames(100);
    detail = dump("game_detail_mc");
    QCOMPARE(field(detail, "userTurnCode").toInt(), 1);
    QVERIFY(field(detail, "votableFlg").toBool());
    shot("detail-vote");

    // The vote: the pawn on 7七 to 7六; after the marker's confirmation and the pause, one request.
    QVERIFY(press("game_detail_mc/btn_vote_mc"));
    idle();
    QVERIFY(dump("vote_field_mc").value("shown").toBool());
    QVERIFY(tap(QStringLiteral("vote_field_mc/km3")));
    shot("field-selected");
    QVERIFY(tap(QStringLiteral("vote_field_mc/ms76")));
    frames(10);
    send({{"cmd", "advance"}, {"ms", 400}});
    idle();
    frames(100);
    QVERIFY(!dump("vote_field_mc").value("shown").toBool());
    detail = dump("game_detail_mc");
    QVERIFY(detail.value("shown").toBool());
    QCOMPARE(text(detail, "userHandTxt"), QStringLiteral("▲７六歩"));
    QCOMPARE(field(detail, "progress").toInt(), 0);

    // Another player joins gote through the protocol.
    const QString me = send({{"cmd", "store"}, {"get", QJsonArray{"sessionKey"}}})
                           .value("values")
                           .toObject()
                           .value("sessionKey")
                           .toString();
    QVERIFY(me.size() > 1);
    const QString other = post("logins/guestLogin", QStringLiteral("session_key=")).queryItemValue("key");
    QVERIFY(!other.isEmpty());
    QCOMPARE(post("games/participant", QStringLiteral("session_key=%1&turn_code=2&game_type_id=1").arg(other))
                 .queryItemValue("ut"),
             QStringLiteral("2"));

    // The deadline passes: the most-voted move is played, gote is to move, the counts start again.
    passDeadline();
    QVERIFY(press("game_detail_mc/btn_reload_mc"));
    idle();
    frames(60);
    detail = dump("game_detail_mc");
    QCOMPARE(field(detail, "progress").toInt(), 1);
    QVERIFY(!field(detail, "votableFlg").toBool()); // the guest's side waits
    QCOMPARE(text(detail, "userHandTxt"), QString());
    QCOMPARE(childNamed(detail, QStringLiteral("vote_count_mc"))
                 .value("children")
                 .toArray()
                 .first()
                 .toObject()
                 .value("state"),
             QJsonValue(2)); // the digit picture of 0
    shot("detail-wait");

    // The two sides play on to a captured king: each move voted by its side alone.
    const auto vote = [&](const QString &key, const char *move) {
        const QUrlQuery a =
            post("games/vote", QStringLiteral("session_key=%1&game_type_id=1&xyxyn=%2").arg(key, QLatin1String(move)));
        QVERIFY2(a.hasQueryItem("vt"), move);
        passDeadline();
    };
    vote(other, "53540");
    vote(me, "88331");
    vote(other, "93940");
    vote(me, "33420");
    vote(other, "94950");
    vote(me, "42510"); // the horse takes the king on 5一

    QVERIFY(press("game_detail_mc/btn_reload_mc"));
    idle();
    frames(60);
    detail = dump("game_detail_mc");
    QCOMPARE(field(detail, "progress").toInt(), 7);
    QVERIFY(!field(detail, "votableFlg").toBool());
    shot("detail-finished");

    // The result: the guest's side won (result code 0, picture 1).
    QVERIFY(press("game_detail_mc/btn_finish_game_detail_mc"));
    idle();
    const QJsonObject result = dump("game_detail_mc/finish_game_detail_mc");
    QVERIFY(result.value("shown").toBool());
    QCOMPARE(childNamed(result, QStringLiteral("result_mc")).value("state").toInt(), 1);
    QVERIFY(!text(result, "commentTxt").isEmpty());
    shot("result");

    // The replay starts at the first position and steps to the last move.
    QVERIFY(press("game_detail_mc/finish_game_detail_mc/btn_back_mini_mc"));
    frames(5);
    QVERIFY(press("game_detail_mc/btn_game_play_mc"));
    idle();
    frames(30);
    QJsonObject play = dump("play_field_mc");
    QVERIFY(play.value("shown").toBool());
    QCOMPARE(field(play, "maxProgress").toInt(), 7);
    QCOMPARE(field(play, "progress").toInt(), 0);
    QVERIFY(press("play_field_mc/btn_play_finish_mc"));
    frames(10);
    play = dump("play_field_mc");
    QCOMPARE(field(play, "progress").toInt(), 7);
    shot("replay-last");

    // The finished list: the guest's game opens; the demo's finished games, which the guest
    // took no part in, open nothing and say why.
    QVERIFY(press("play_field_mc/btn_back_mini_mc"));
    idle();
    QVERIFY(press("game_detail_mc/btn_back_mini_mc"));
    idle();
    QVERIFY(press("game_list_mc/btn_back_mini_mc"));
    QVERIFY(press("vote_shogi_page_mc/btn_old_game_mc"));
    idle();
    const QJsonObject old = dump("old_game_list_mc");
    QVERIFY(old.value("shown").toBool());
    QString mine, others;
    for (int i = 1; i <= 8; ++i) {
        const QJsonObject unit = childNamed(old, QStringLiteral("unit%1").arg(i));
        if (!field(unit, "displayFlg").toBool())
            continue;
        const bool played = field(unit, "gameTypeId").toString() == BEGINNERS_GAME;
        QCOMPARE(field(unit, "abled").toBool(), played);
        (played ? mine : others) = unit.value("name").toString();
    }
    QVERIFY(!mine.isEmpty());
    QVERIFY(!others.isEmpty());
    QVERIFY(tap(QStringLiteral("old_game_list_mc/") + others));
    notice = dump("notice_mc");
    QVERIFY(notice.value("shown").toBool());
    QVERIFY(text(notice, "noticeTxt").contains(QStringLiteral("参加した方だけ")));
    shot("finished-notice");
    QVERIFY(tap(QStringLiteral("old_game_list_mc/") + mine));
    idle();
    QCOMPARE(field(dump("game_detail_mc"), "gameTypeId").toString(), BEGINNERS_GAME);

    // Joined on the side to move of the other beginners' game (its demo votes have played
    // moves meanwhile), the guest has one game waiting for a vote: the top page asks and marks it.
    const QString second = QString::number(SECOND_BEGINNERS_GAME);
    const QString toMove =
        post("games/gameDetail", QStringLiteral("session_key=%1&game_type_id=%2").arg(me, second)).queryItemValue("tc");
    QVERIFY(toMove == u"1" || toMove == u"2");
    QCOMPARE(
        post("games/participant", QStringLiteral("session_key=%1&turn_code=%2&game_type_id=%3").arg(me, toMove, second))
            .queryItemValue("ut"),
        toMove);
    QVERIFY(press("btn_top_mc"));
    idle();
    const QJsonObject top = dump("top_page_mc");
    QVERIFY(top.value("shown").toBool());
    QCOMPARE(field(top, "turnCount").toInt(), 1);
    shot("top-your-turn");
}

QTEST_GUILESS_MAIN(TestE2eVote)
#include "test_e2e_vote.moc"
