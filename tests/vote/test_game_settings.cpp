// The settings panel, the give-up confirmation and the result panel of the game detail, and
// the tweet address.
#include "BuildSettings.h"
#include "TestApp.h"
#include "core/Btn.h"
#include "position/ShogiConst.h"
#include "shell/EffectMc.h"
#include "vote/GameDetailMc.h"
#include "vote/GameListMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")},
                                      {QStringLiteral("sessionKey"), QStringLiteral("k")}};
using FGD = FinishGameDetailMc;

// Game 123 at move 45, sente joined and to move; `status` "1" makes it finished.
QByteArray detailAnswer(const QByteArray &status = "0") {
    return "id=123&tt=x&dt=y&cc=1&vc=2&csv=" + QByteArray(ShogiConst::DEFAULT_CSV) +
           "&rt=5&uh=&tc=1&ut=1&hc=99999&ff=0&st=" + status + "&pr=45&beg=0&sen=0&yam=0";
}

struct Detail {
    explicit Detail(const QByteArray &status = "0") {
        t->watchGameListCode = ZavoniConst::WATCH_GAME_LIST_CODE_UNDER;
        // The automatic login of the start goes unanswered.
        t.device.http.posts.clear();
        t->gameUnit(QStringLiteral("123"));
        t.device.http.answer(detailAnswer(status));
    }
    GameDetailMc *d() const { return t->game_detail_mc; }
    GameSettingMc *s() const { return d()->game_setting_mc; }
    GiveupConfirmMc *g() const { return s()->giveup_confirm_mc; }
    FinishGameDetailMc *r() const { return d()->finish_game_detail_mc; }
    int posts() const { return t.device.http.posts.size(); }
    QString lastPath() const { return t.device.http.posts.last().url.path(); }
    TestApp t{SEEN};
};

const QString SETTING = QStringLiteral("game_detail_mc/game_setting_mc/");
const QString GIVEUP = QStringLiteral("game_detail_mc/game_setting_mc/giveup_confirm_mc/");
} // namespace

class TestGameSettings : public QObject {
    Q_OBJECT
private slots:
    void settingsControlToggles();
    void settingsCloseControls_data();
    void settingsCloseControls();
    void reloadFromSettingsFetchesAndCloses();
    void replayFromSettingsLeavesTheDetail();
    void tweetAddress();
    void tweetFromSettingsAndDetail_data();
    void tweetFromSettingsAndDetail();
    void giveupFlow();
    void giveupErrorLeavesEverythingOpen_data();
    void giveupErrorLeavesEverythingOpen();
    void giveupNoAndClose();
    void answersAfterTheTopPage_data();
    void answersAfterTheTopPage();
    void resultPictures_data();
    void resultPictures();
    void resultPanelFetchesOncePerGame();
    void resultAnswerForAnotherGameIsNotDrawn();
    void resultErrorKeepsTheBlankPicture();
    void resultControlOnlyOnAFinishedGame();
};

// ---- settings -------------------------------------------------------------------------

void TestGameSettings::settingsControlToggles() {
    Detail f;
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc")));
    QVERIFY(f.s()->displayFlg);
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc")));
    QVERIFY(!f.s()->displayFlg);
}

void TestGameSettings::settingsCloseControls_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("small back") << "btn_back_mini_mc";
    QTest::newRow("close") << "btn_close_mini_mc";
}

void TestGameSettings::settingsCloseControls() {
    QFETCH(QString, control);
    Detail f;
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    f.t.press(SETTING + QStringLiteral("btn_giveup_mc"));
    QVERIFY(f.t.press(SETTING + control));
    QVERIFY(!f.s()->displayFlg);
    QVERIFY(!f.g()->displayFlg);
    QVERIFY(f.d()->displayFlg);
}

void TestGameSettings::reloadFromSettingsFetchesAndCloses() {
    Detail f;
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    const int before = f.posts();
    QVERIFY(f.t.press(SETTING + QStringLiteral("btn_reload_mc")));
    QCOMPARE(f.posts(), before + 1);
    QCOMPARE(f.lastPath(), QStringLiteral("/games/gameDetail"));
    QVERIFY(!f.t->gameDetailData.contains(QStringLiteral("123")));
    QVERIFY(!f.s()->displayFlg);
    QVERIFY(f.d()->displayFlg);
}

void TestGameSettings::replayFromSettingsLeavesTheDetail() {
    Detail f;
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    QVERIFY(f.t.press(SETTING + QStringLiteral("btn_game_play_mc")));
    QVERIFY(!f.s()->displayFlg);
    QVERIFY(!f.d()->displayFlg);
}

// ---- tweet --------------------------------------------------------------------------------

void TestGameSettings::tweetAddress() {
    const QUrl url = GameDetailMc::tweetAddress(QStringLiteral("123"), 45);
    const QByteArray encoded = url.toEncoded();
    const QByteArray link = QUrl::toPercentEncoding(QString::fromUtf8(BuildSettings::GAME_PAGE_URL));
    QVERIFY(link.endsWith("%2F"));
    QCOMPARE(encoded, QByteArray(BuildSettings::TWEET_URL) + "?related=vellworks&source=tweetbutton&text=" +
                          QUrl::toPercentEncoding(QStringLiteral("「ざぼに」でこの局面を考慮中 ")) + "%20+%23shogi+" +
                          link + "123/45");
    QVERIFY(encoded.endsWith(link + "123/45"));
    QVERIFY(!encoded.contains(' '));
    QVERIFY(encoded.contains("%E8%80%83%E6%85%AE%E4%B8%AD%20%20+%23shogi+"));
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
}

void TestGameSettings::tweetFromSettingsAndDetail_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("settings") << SETTING + QStringLiteral("btn_twitter_middle_mc");
    QTest::newRow("detail") << QStringLiteral("game_detail_mc/btn_twitter_mc");
}

void TestGameSettings::tweetFromSettingsAndDetail() {
    QFETCH(QString, control);
    Detail f;
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    QVERIFY(f.t.press(control));
    QCOMPARE(f.t.device.opened.size(), 1);
    QCOMPARE(f.t.device.opened.first(), GameDetailMc::tweetAddress(QStringLiteral("123"), 45));
    if (control.startsWith(SETTING))
        QVERIFY(!f.s()->displayFlg);
}

// ---- give-up ------------------------------------------------------------------------------

void TestGameSettings::giveupFlow() {
    Detail f;
    f.t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    f.t.vote().underGameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    QVERIFY(f.t.press(SETTING + QStringLiteral("btn_giveup_mc")));
    QVERIFY(f.g()->displayFlg);
    const int before = f.posts();
    QVERIFY(f.t.press(GIVEUP + QStringLiteral("btn_yes_mc")));
    QVERIFY(f.t.press(GIVEUP + QStringLiteral("btn_yes_mc")));
    QCOMPARE(f.posts(), before + 1);
    QCOMPARE(f.lastPath(), QStringLiteral("/games/giveup/"));
    QCOMPARE(
        QUrlQuery(QString::fromUtf8(f.t.device.http.posts.last().body)).queryItemValue(QStringLiteral("game_type_id")),
        QStringLiteral("123"));
    // Nothing changes until the answer.
    QVERIFY(f.g()->displayFlg);
    QVERIFY(f.d()->displayFlg);

    QVERIFY(f.t.device.http.answer("gid=123"));
    QVERIFY(!f.d()->displayFlg);
    QVERIFY(!f.s()->displayFlg);
    QVERIFY(!f.g()->displayFlg);
    QCOMPARE(f.t->effect_mc->code(), ZavoniConst::EFFECT_GIVEUP);
    QVERIFY(f.t->game_list_mc->displayFlg);
    QVERIFY(f.t.vote().underGameListData.isEmpty());
    QVERIFY(f.t.vote().gameListData.isEmpty());
}

void TestGameSettings::giveupErrorLeavesEverythingOpen_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("effect");
    QTest::newRow("server error") << QByteArray("error=2") << ZavoniConst::EFFECT_ERROR_SERVER;
    QTest::newRow("other error") << QByteArray("error=3") << ZavoniConst::EFFECT_NONE;
}

void TestGameSettings::giveupErrorLeavesEverythingOpen() {
    QFETCH(QByteArray, answer);
    QFETCH(int, effect);
    Detail f;
    f.t.vote().underGameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    f.t.press(SETTING + QStringLiteral("btn_giveup_mc"));
    f.t.press(GIVEUP + QStringLiteral("btn_yes_mc"));
    QVERIFY(f.t.device.http.answer(answer));
    QCOMPARE(f.t->effect_mc->code(), effect);
    QVERIFY(f.d()->displayFlg);
    QVERIFY(f.s()->displayFlg);
    QVERIFY(f.g()->displayFlg);
    QVERIFY(!f.t.vote().underGameListData.isEmpty());
    QVERIFY(!f.t->game_list_mc->displayFlg);
    // The answer has come: another yes asks again.
    const int before = f.posts();
    f.t.press(GIVEUP + QStringLiteral("btn_yes_mc"));
    QCOMPARE(f.posts(), before + 1);
}

void TestGameSettings::giveupNoAndClose() {
    Detail f;
    f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
    for (const char *control : {"btn_no_mc", "btn_close_mini_mc"}) {
        f.t.press(SETTING + QStringLiteral("btn_giveup_mc"));
        QVERIFY(f.t.press(GIVEUP + QLatin1String(control)));
        QVERIFY(!f.g()->displayFlg);
        QVERIFY(f.s()->displayFlg);
    }
}

// ---- result -------------------------------------------------------------------------------

void TestGameSettings::resultPictures_data() {
    QTest::addColumn<QByteArray>("rc");
    QTest::addColumn<int>("picture");
    QTest::newRow("0") << QByteArray("&rc=0") << int(FGD::Result0);
    QTest::newRow("1") << QByteArray("&rc=1") << int(FGD::Result1);
    QTest::newRow("3") << QByteArray("&rc=3") << int(FGD::Result3);
    QTest::newRow("unknown 4") << QByteArray("&rc=4") << int(FGD::Blank);
    QTest::newRow("negative") << QByteArray("&rc=-1") << int(FGD::Blank);
    QTest::newRow("not a number") << QByteArray("&rc=x") << int(FGD::Blank);
    QTest::newRow("empty") << QByteArray("&rc=") << int(FGD::Blank);
    QTest::newRow("missing") << QByteArray() << int(FGD::Blank);
}

void TestGameSettings::resultPictures() {
    QFETCH(QByteArray, rc);
    QFETCH(int, picture);
    Detail f("2");
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc")));
    QVERIFY(f.r()->displayFlg);
    QCOMPARE(f.r()->result_mc->state(), int(FGD::Blank));
    QCOMPARE(f.lastPath(), QStringLiteral("/games/finishGameDetail"));
    QVERIFY(f.t.device.http.answer("gid=123" + rc +
                                   "&vc=40&tc=12&gr=%2B15&cm=%E8%89%AF%E3%81%84&mvp=%E8%8A%B1%E5%AD%90&fst=taro"));
    QCOMPARE(f.r()->result_mc->state(), picture);
    QCOMPARE(f.r()->text(QStringLiteral("voteCountTxt")), QStringLiteral("40"));
    QCOMPARE(f.r()->text(QStringLiteral("tellCountTxt")), QStringLiteral("12"));
    QCOMPARE(f.r()->text(QStringLiteral("getRateTxt")), QStringLiteral("+15"));
    QCOMPARE(f.r()->text(QStringLiteral("commentTxt")), QStringLiteral("良い"));
    QCOMPARE(f.r()->text(QStringLiteral("mvpTxt")), QStringLiteral("花子"));
    QCOMPARE(f.r()->text(QStringLiteral("firstTxt")), QStringLiteral("taro"));
    QVERIFY(f.t.press(QStringLiteral("game_detail_mc/finish_game_detail_mc/btn_back_mini_mc")));
    QVERIFY(!f.r()->displayFlg);
}

void TestGameSettings::resultPanelFetchesOncePerGame() {
    Detail f("1");
    f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc"));
    QVERIFY(f.t.device.http.answer("gid=123&rc=2&vc=1&tc=1&gr=0&cm=a&mvp=b&fst=c"));
    f.t.press(QStringLiteral("game_detail_mc/finish_game_detail_mc/btn_back_mini_mc"));
    const int before = f.posts();
    f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc"));
    QCOMPARE(f.posts(), before);
    QCOMPARE(f.r()->result_mc->state(), int(FGD::Result2));
    // The ten-minute clear empties the cache: the next opening asks again.
    f.t->formatConnectData();
    f.t.press(QStringLiteral("game_detail_mc/finish_game_detail_mc/btn_back_mini_mc"));
    f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc"));
    QCOMPARE(f.posts(), before + 1);
    QCOMPARE(f.r()->result_mc->state(), int(FGD::Blank));
}

void TestGameSettings::resultAnswerForAnotherGameIsNotDrawn() {
    Detail f("1");
    f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc"));
    QVERIFY(f.t.device.http.answer("gid=77&rc=1&vc=1&tc=1&gr=0&cm=a&mvp=b&fst=c"));
    QVERIFY(f.t.vote().finishGameDetailData.contains(QStringLiteral("77")));
    QCOMPARE(f.r()->result_mc->state(), int(FGD::Blank));
    QVERIFY(f.r()->text(QStringLiteral("mvpTxt")).isEmpty());
}

void TestGameSettings::resultErrorKeepsTheBlankPicture() {
    Detail f("1");
    f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc"));
    QVERIFY(f.t.device.http.answer("error=2&gid=123&rc=1"));
    QVERIFY(f.t.vote().finishGameDetailData.isEmpty());
    QCOMPARE(f.r()->result_mc->state(), int(FGD::Blank));
    f.t.press(QStringLiteral("game_detail_mc/finish_game_detail_mc/btn_back_mini_mc"));
    f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc"));
    QVERIFY(f.t.device.http.answer("rc=1"));
    QCOMPARE(f.r()->result_mc->state(), int(FGD::Blank));
}

void TestGameSettings::resultControlOnlyOnAFinishedGame() {
    Detail f;
    const int before = f.posts();
    QVERIFY(!f.d()->btn_finish_game_detail_mc->press());
    f.d()->finishDetail();
    QVERIFY(!f.r()->displayFlg);
    QCOMPARE(f.posts(), before);
}

// ---- the top-page rule --------------------------------------------------------------------

namespace {
enum class Asked { Reload, Result, Giveup };
} // namespace

void TestGameSettings::answersAfterTheTopPage_data() {
    QTest::addColumn<int>("asked");
    QTest::newRow("a reloaded detail fills the record only") << int(Asked::Reload);
    QTest::newRow("a result fills the result only") << int(Asked::Result);
    QTest::newRow("a give-up closes the detail all the same") << int(Asked::Giveup);
}

// The request goes out while the detail shows, then the top page is shown before the answer:
// the answer fills the vote data and draws nothing, except a give-up's success.
void TestGameSettings::answersAfterTheTopPage() {
    QFETCH(int, asked);
    Detail f(asked == int(Asked::Result) ? "1" : "0");
    switch (Asked(asked)) {
    case Asked::Reload:
        QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_reload_mc")));
        f.t->topDisplayFlg = true;
        QVERIFY(f.t.device.http.answer(detailAnswer().replace("tt=x", "tt=z")));
        QCOMPARE(f.t->gameDetailData.value(QStringLiteral("123")).value(QStringLiteral("title")), QStringLiteral("z"));
        QCOMPARE(f.d()->titleTxt(), QStringLiteral("x"));
        break;
    case Asked::Result:
        QVERIFY(f.t.press(QStringLiteral("game_detail_mc/btn_finish_game_detail_mc")));
        f.t->topDisplayFlg = true;
        QVERIFY(f.t.device.http.answer("gid=123&rc=2&vc=1&tc=1&gr=0&cm=a&mvp=b&fst=c"));
        QVERIFY(f.t.vote().finishGameDetailData.contains(QStringLiteral("123")));
        QCOMPARE(f.r()->result_mc->state(), int(FGD::Blank));
        QVERIFY(f.r()->mvpTxt().isEmpty());
        break;
    case Asked::Giveup:
        f.t.press(QStringLiteral("game_detail_mc/btn_game_setting_mc"));
        f.t.press(SETTING + QStringLiteral("btn_giveup_mc"));
        QVERIFY(f.t.press(GIVEUP + QStringLiteral("btn_yes_mc")));
        f.t->topDisplayFlg = true;
        QVERIFY(f.t.device.http.answer("gid=123"));
        QVERIFY(!f.g()->requestFlg);
        QVERIFY(!f.d()->displayFlg);
        QVERIFY(f.t->game_list_mc->displayFlg);
        QCOMPARE(f.t->effect_mc->code(), ZavoniConst::EFFECT_GIVEUP);
        break;
    }
}

QTEST_GUILESS_MAIN(TestGameSettings)
#include "test_game_settings.moc"
