// The game detail while it stays open: the minutes left count down on the device's steady
// clock from the server's seconds left, and the counts refresh by a light poll that never
// overlaps and ends when the detail closes.
#include "TestApp.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "net/ConnectCommon.h"
#include "position/ShogiUtil.h"
#include "shell/EffectMc.h"
#include "shell/Zavoni.h"
#include "vote/GameDetailMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")},
                                      {QStringLiteral("sessionKey"), QStringLiteral("k")}};
const QString COUNTS = QStringLiteral("/games/gameCounts");
const QString DETAIL = QStringLiteral("/games/gameDetail");

// A running game 12 at move 3, sente to move, with `rs` seconds left (none when empty).
QByteArray detailAnswer(const QByteArray &secondsLeft, const QByteArray &minutesLeft = "3") {
    QByteArray a = "id=12&tt=t&dt=d&cc=7&vc=105&csv=" + QByteArray(ShogiConst::DEFAULT_CSV) + "&rt=" + minutesLeft +
                   "&uh=&tc=1&ut=0&hc=7776&ff=0&st=0&pr=3&beg=0&sen=0&yam=0&cd1=&cd2=&cd3=&cd4=";
    if (!secondsLeft.isEmpty())
        a += "&rs=" + secondsLeft;
    return a;
}

// The number four digit pictures show (picture n + 2 is the digit n, 12 blank).
int shown(const DesignNumberMc *m) {
    int n = 0;
    for (int i = 3; i >= 0; --i)
        if (const int s = m->num[i]->state(); s >= 2 && s <= 11)
            n = n * 10 + (s - 2);
    return n;
}

struct Live {
    Live() {
        t->watchGameListCode = ZavoniConst::WATCH_GAME_LIST_CODE_NORMAL;
        t.device.http.posts.clear();
    }
    GameDetailMc *d() const { return t->game_detail_mc; }
    FakeHttp &http() { return t.device.http; }
    void open(const QByteArray &answer) {
        t->gameUnit(QStringLiteral("12"));
        QVERIFY(http().answer(answer));
    }
    // The minutes shown, or -1 for the overdue picture.
    int minutes() const {
        RemaindTimeMc *m = d()->remaind_time_mc;
        return m->state() == RemaindTimeMc::Overdue ? -1 : shown(m);
    }
    int postsTo(const QString &path) const {
        int n = 0;
        for (const FakeHttp::Post &p : t.device.http.posts)
            n += p.url.path() == path;
        return n;
    }
    int unanswered() const { return int(t.device.http.posts.size()) - t.device.http.answered; }
    void advance(qint64 ms) { t.device.time.advance(ms); }
    // Steps of half a second (the poll's times are whole half seconds) for `seconds`, noting
    // the moment of each counts request.
    void watch(int seconds, QList<qint64> &asked) {
        for (int s = 0; s < 2 * seconds; ++s) {
            const int before = postsTo(COUNTS);
            advance(500);
            QVERIFY(postsTo(COUNTS) - before <= 1);
            if (postsTo(COUNTS) > before)
                asked.append(t.device.time.now());
        }
    }
    TestApp t{SEEN};
};
} // namespace

class TestGameDetailLive : public QObject {
    Q_OBJECT
private slots:
    void minutesCountDownFromTheServersSecondsLeft_data();
    void minutesCountDownFromTheServersSecondsLeft();
    void reopeningCountsTheTimeSinceTheAnswer();
    void secondsLeftOutOfRange();
    void pollRefreshesTheCountsAndStopsOnClose();
    void pollNeverOverlapsAndGoesOnAfterAnUnansweredRequest();
    void aMovePlayedMeanwhileFetchesTheDetail();
};

// ---- the time left ------------------------------------------------------------------------

void TestGameDetailLive::minutesCountDownFromTheServersSecondsLeft_data() {
    QTest::addColumn<QByteArray>("secondsLeft");
    QTest::addColumn<QByteArray>("minutesLeft");
    // What is shown after each step of virtual time (ms, then the minutes, -1 overdue).
    QTest::addColumn<QList<qint64>>("steps");
    QTest::addColumn<QList<int>>("minutes");
    QTest::newRow("2 min 5 s: rounded up, then each minute")
        << QByteArray("125") << QByteArray("3") << QList<qint64>{0, 4999, 1, 59999, 1, 60000}
        << QList<int>{3, 3, 2, 2, 1, -1};
    QTest::newRow("a whole number of minutes")
        << QByteArray("120") << QByteArray("2") << QList<qint64>{0, 1, 60000} << QList<int>{2, 2, 1};
    QTest::newRow("due at the answer") << QByteArray("0") << QByteArray("0") << QList<qint64>{0, 60000}
                                       << QList<int>{-1, -1};
    // An older server without the seconds: its minutes stand as they came.
    QTest::newRow("no seconds left") << QByteArray() << QByteArray("5") << QList<qint64>{0, 600000} << QList<int>{5, 5};
}

void TestGameDetailLive::minutesCountDownFromTheServersSecondsLeft() {
    QFETCH(QByteArray, secondsLeft);
    QFETCH(QByteArray, minutesLeft);
    QFETCH(QList<qint64>, steps);
    QFETCH(QList<int>, minutes);
    Live f;
    f.advance(1234567); // the steady clock's start is no moment of the game
    f.open(detailAnswer(secondsLeft, minutesLeft));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        f.advance(steps[i]);
        QCOMPARE(f.minutes(), minutes[i]);
    }
}

void TestGameDetailLive::reopeningCountsTheTimeSinceTheAnswer() {
    Live f;
    f.open(detailAnswer("600", "10"));
    QCOMPARE(f.minutes(), 10);
    f.d()->miniBack();
    // Closed for four and a half minutes: the cached record opens at the minutes left now,
    // without asking the server.
    f.advance(270000);
    const int posts = int(f.http().posts.size());
    f.t->gameUnit(QStringLiteral("12"));
    QCOMPARE(f.http().posts.size(), posts);
    QCOMPARE(f.minutes(), 6);
    f.advance(30000);
    QCOMPARE(f.minutes(), 5);
}

// Seconds left that are no number leave the minutes as they came; seconds past any game are
// taken as a year, and count down without overflowing.
void TestGameDetailLive::secondsLeftOutOfRange() {
    Live f;
    f.open(detailAnswer("12x", "5"));
    f.advance(600000);
    QCOMPARE(f.minutes(), 5);

    Live g;
    g.open(detailAnswer("2000000000", "0"));
    const Record &d = g.t->gameDetailData[QStringLiteral("12")];
    QCOMPARE(d.value(QStringLiteral("remaindSeconds")), QString::number(AnswerNumbers::MOST_SECONDS_LEFT));
    g.advance(60000);
    QCOMPARE(GameDetailMc::minutesLeft(d, g.t.device.time.now()), AnswerNumbers::MOST_SECONDS_LEFT / 60 - 1);
}

// ---- the light poll -----------------------------------------------------------------------

void TestGameDetailLive::pollRefreshesTheCountsAndStopsOnClose() {
    Live f;
    f.open(detailAnswer("3600", "60"));
    QCOMPARE(shown(f.d()->vote_count_mc), 105);

    // Ten minutes open, each poll answered at once: 2 requests a minute.
    int answered = 0;
    for (int s = 1; s <= 600; ++s) {
        f.advance(1000);
        if (f.unanswered() == 1) {
            const FakeHttp::Post &p = f.http().posts.last();
            QCOMPARE(p.url.path(), COUNTS);
            QCOMPARE(QUrlQuery(QString::fromUtf8(p.body)).queryItemValue(QStringLiteral("game_type_id")),
                     QStringLiteral("12"));
            ++answered;
            QVERIFY(f.http().answer(QByteArray("id=12&pr=3&st=0&rt=59&rs=3540&cc=") + QByteArray::number(7 + answered) +
                                    "&vc=" + QByteArray::number(105 + answered)));
        }
    }
    QCOMPARE(f.postsTo(COUNTS), 20);
    QCOMPARE(answered, 20);
    QCOMPARE(shown(f.d()->vote_count_mc), 125);
    QCOMPARE(shown(f.d()->comment_count_mc), 27);
    QCOMPARE(f.minutes(), 59);             // the last answer's 3540 s, less the seconds since it came
    QCOMPARE(f.t->loading_mc->state(), 1); // quiet: no loading indicator

    // Closed, it asks no more.
    f.d()->miniBack();
    const int posts = f.postsTo(COUNTS);
    f.advance(600000);
    QCOMPARE(f.postsTo(COUNTS), posts);
}

void TestGameDetailLive::pollNeverOverlapsAndGoesOnAfterAnUnansweredRequest() {
    Live f;
    f.open(detailAnswer("3600", "60"));
    const qint64 opened = f.t.device.time.now();
    // A server that never answers: one request at a time, the next given up on after the
    // request time-out and followed by one more interval, and no notice.
    constexpr qint64 period = GameDetailMc::POLL_MS + ConnectCommon::CONNECT_TIMEOUT_MS;
    const int effect = f.t->effect_mc->code();
    QList<qint64> asked;
    f.watch(600, asked);
    QCOMPARE(asked.size(), int((600000 - GameDetailMc::POLL_MS) / period + 1));
    QCOMPARE(asked.first() - opened, qint64(GameDetailMc::POLL_MS));
    QCOMPARE(f.d()->poll().asked(), asked.size());
    QCOMPARE(f.t->effect_mc->code(), effect);

    // Closed and opened again while a request is out: the request keeps its turn.
    const qint64 next = asked.last() + period;
    while (f.t.device.time.now() < next + 500)
        f.watch(1, asked);
    QCOMPARE(asked.last(), next);
    QVERIFY(f.t.device.time.now() - asked.last() < ConnectCommon::CONNECT_TIMEOUT_MS);
    f.d()->miniBack();
    f.t->gameUnit(QStringLiteral("12"));
    f.watch(120, asked);
    for (qsizetype i = 1; i < asked.size(); ++i)
        QCOMPARE(asked[i] - asked[i - 1], period);
    QVERIFY(asked.last() > f.t.device.time.now() - 120000);
}

void TestGameDetailLive::aMovePlayedMeanwhileFetchesTheDetail() {
    Live f;
    f.open(detailAnswer("3600", "60"));
    f.advance(GameDetailMc::POLL_MS);
    QCOMPARE(f.http().posts.last().url.path(), COUNTS);
    QVERIFY(f.http().answer("id=12&pr=4&st=0&rt=60&rs=3600&cc=7&vc=0"));
    QCOMPARE(f.http().posts.last().url.path(), DETAIL);
    QVERIFY(f.http().answer(detailAnswer("3600", "60").replace("&pr=3", "&pr=4").replace("&tc=1", "&tc=2")));
    QCOMPARE(f.d()->progress, 4);
    QCOMPARE(f.d()->turn_mc->state(), int(GameDetailMc::TurnGote));
}

QTEST_GUILESS_MAIN(TestGameDetailLive)
#include "test_game_detail_live.moc"
