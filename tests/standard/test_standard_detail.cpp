// The standard detail: the detail answer and its entries, drawing the record, the automatic
// play with its step timer (a speed change mid-play, leaving and reloading), the speed
// bounds and the device store, the "standard0" hints, reload and the ways on.
#include "TestApp.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "standard/StandardChallengeMc.h"
#include "standard/StandardCommentMc.h"
#include "standard/StandardDescriptionMc.h"
#include "standard/StandardDetailMc.h"
#include "standard/StandardListMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
using D = StandardDetailMc;
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")},
                                      {QStringLiteral("option_tutorial_standard0"), QStringLiteral("2")}};

QString twice(const QString &s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(s))));
}

// The initial position with the pawn of file `f` (1 … 9) pushed one square: a distinct,
// valid position code per move.
QString pushed(int f) {
    QStringList s = QString::fromLatin1(ZavoniConst::DEFAULT_CSV).split(u'_');
    for (QString &p : s)
        if (p == QString::number(f) + QStringLiteral("701"))
            p = QString::number(f) + QStringLiteral("601");
    return s.join(u'_');
}

// The position a board draws, in the form of a position code.
QString drawn(const ShogiBoard *board) {
    QString csv = board->csv();
    if (csv.endsWith(u'_'))
        csv.chop(1);
    return csv;
}

// A detail answer with entries 0 … maxProgress; entry k moves to file k, rank 6.
QByteArray detailAnswer(int id, int maxProgress, const char *clearCode = "9", int commentCount = 12) {
    QStringList kv = {QStringLiteral("id=%1").arg(id),
                      QStringLiteral("maxProgress=%1").arg(maxProgress),
                      QStringLiteral("answerCsv=7776FU_3334FU_"),
                      QStringLiteral("description=") + twice(QStringLiteral("角道を開ける&%")),
                      QStringLiteral("title=") + twice(QStringLiteral("角換わり")),
                      QStringLiteral("csv=") + QString::fromLatin1(ZavoniConst::DEFAULT_CSV),
                      QStringLiteral("commentCount=%1").arg(commentCount),
                      QStringLiteral("clearCode=") + QLatin1String(clearCode)};
    for (int k = 0; k <= maxProgress; ++k)
        kv << QStringLiteral("progress%1=%1").arg(k) << QStringLiteral("csv%1=").arg(k) + pushed(k)
           << QStringLiteral("handCode%1=").arg(k) + QString::number(k) + u'7' + QString::number(k) +
                  QStringLiteral("60")
           << QStringLiteral("handStr%1=").arg(k) + twice(QStringLiteral("▲%1六歩").arg(k));
    return kv.join(u'&').toUtf8();
}

// Opens the detail of `id` and answers its request.
void openWith(TestApp &t, int id, int maxProgress) {
    t->standard_detail_mc->display(id);
    QVERIFY(t.device.http.answer(detailAnswer(id, maxProgress)));
}

// The move entry the board shows, by the marker's file: -1 while no move is marked.
int markedFile(const TestApp &t) {
    const qreal x = t->standard_detail_mc->board->selection_mc->x();
    return x > 400 ? -1 : int(std::lround((327.5 - x) / 38)) + 1;
}
} // namespace

class TestStandardDetail : public QObject {
    Q_OBJECT
private slots:
    void answerBuildsEntriesZeroToMaxProgress();
    void answerIgnored_data();
    void answerIgnored();
    void tellDrawsTheRecord_data();
    void tellDrawsTheRecord();
    void autoPlayStepsAndStops();
    void speedChangeMidPlayKeepsTheWaitingDelay();
    void leavingOrReloadingCancelsThePendingStep_data();
    void leavingOrReloadingCancelsThePendingStep();
    void speedBounds_data();
    void speedBounds();
    void hints_data();
    void hints();
    void reloadDropsOnlyThisStandardsRecords();
    void waysOn();
    void aRowOfTheMoveListStopsThePlayThere();
};

void TestStandardDetail::answerBuildsEntriesZeroToMaxProgress() {
    TestApp t(SEEN);
    t->standard_detail_mc->display(42);
    const FakeHttp::Post &p = t.device.http.posts.at(0);
    QVERIFY(p.url.path().endsWith(QLatin1String("standards/standardDetail")));
    QCOMPARE(QUrlQuery(QString::fromUtf8(p.body)).queryItemValue("standard_type_id"), QStringLiteral("42"));
    // Entry 2's keys are missing: it is made all the same.
    QByteArray body = detailAnswer(42, 3);
    body.replace("&progress2=2", "").replace("&csv2=", "&x2=").replace("&handCode2=27260", "");
    QVERIFY(t.device.http.answer(body));
    const StandardEntries s = t->standardDetail.value(42);
    QCOMPARE(s.list.size(), 4);
    QCOMPARE(s.fields.value("standardTypeId"), QStringLiteral("42"));
    QCOMPARE(s.fields.value("id"), QStringLiteral("42"));
    QCOMPARE(s.fields.value("maxProgress"), QStringLiteral("3"));
    QCOMPARE(s.fields.value("title"), QStringLiteral("角換わり"));
    QCOMPARE(s.fields.value("description"), QStringLiteral("角道を開ける&%"));
    QCOMPARE(s.fields.value("answerCsv"), QStringLiteral("7776FU_3334FU_"));
    QCOMPARE(s.fields.value("commentCount"), QStringLiteral("12"));
    QCOMPARE(s.list[3].value("handStr"), QStringLiteral("▲3六歩"));
    QCOMPARE(s.list[3].value("csv"), pushed(3));
    QCOMPARE(s.list[3].value("handCode"), QStringLiteral("37360"));
    QVERIFY(!s.list[2].contains("csv"));
    QVERIFY(!s.list[2].contains("handCode"));

    // An absurd maxProgress builds a bounded list and does not hang.
    t->standardDetail.clear();
    t->standard_detail_mc->display(43);
    QVERIFY(t.device.http.answer("id=43&maxProgress=2000000000&csv0=x"));
    QVERIFY(t->standardDetail.value(43).list.size() <= 1000);
}

void TestStandardDetail::answerIgnored_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("leaveFirst");
    QTest::addRow("error") << QByteArray("error=2&") + detailAnswer(42, 3) << false;
    QTest::addRow("no id") << detailAnswer(42, 3).replace("id=42&", "") << false;
    QTest::addRow("after the user left") << detailAnswer(42, 3) << true;
}

void TestStandardDetail::answerIgnored() {
    QFETCH(QByteArray, body);
    QFETCH(bool, leaveFirst);
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    d->display(42);
    if (leaveFirst)
        d->unDisplay();
    QVERIFY(t.device.http.answer(body));
    QVERIFY(t->standardDetail.isEmpty());
    QVERIFY(!d->readyFlg);
    if (leaveFirst) {
        // Opening it again asks again.
        d->display(42);
        QCOMPARE(t.device.http.posts.size(), 2);
        return;
    }
    // Waiting: neither the challenge nor the play starts; the back control still works.
    QCOMPARE(d->state(), int(D::Waiting));
    d->onSplash();
    QVERIFY(!d->splashFlg);
    d->onChallenge();
    QVERIFY(d->displayFlg);
    QVERIFY(!t->standard_challenge_mc->displayFlg);
    QVERIFY(t.press("standard_detail_mc/btn_back_mini_mc"));
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_list_mc->displayFlg);
}

void TestStandardDetail::tellDrawsTheRecord_data() {
    QTest::addColumn<QByteArray>("clearCode");
    QTest::addColumn<int>("mark");
    QTest::addRow("clear") << QByteArray("1") << int(D::ClearMark);
    QTest::addRow("perfect") << QByteArray("2") << int(D::PerfectMark);
    QTest::addRow("none") << QByteArray("9") << int(D::NoMark);
}

void TestStandardDetail::tellDrawsTheRecord() {
    QFETCH(QByteArray, clearCode);
    QFETCH(int, mark);
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    d->display(42);
    QCOMPARE(d->state(), int(D::Waiting));
    QVERIFY(t.device.http.answer(detailAnswer(42, 3, clearCode.constData(), 1203)));
    QCOMPARE(d->state(), int(D::Ready));
    QVERIFY(d->readyFlg);
    QCOMPARE(d->text("titleTxt"), QStringLiteral("角換わり"));
    QCOMPARE(d->text("idTxt"), QStringLiteral("42"));
    QCOMPARE(d->text("descriptionTxt"), QStringLiteral("角道を開ける&%"));
    QCOMPARE(d->text("speedTxt"), QStringLiteral("速度:20"));
    QCOMPARE(d->clear_mark_mc->state(), mark);
    QCOMPARE(drawn(d->board), QString::fromLatin1(ZavoniConst::DEFAULT_CSV));
    // 1203 in digit pictures, ones first; picture n + 2 shows n.
    QCOMPARE(d->comment_count_mc->num[0]->state(), 5);
    QCOMPARE(d->comment_count_mc->num[1]->state(), 2);
    QCOMPARE(d->comment_count_mc->num[2]->state(), 4);
    QCOMPARE(d->comment_count_mc->num[3]->state(), 3);
    QVERIFY(t->adStrip()->attached());
    // A second visit draws from the cache.
    d->unDisplay();
    d->display(42);
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(d->readyFlg);
}

void TestStandardDetail::autoPlayStepsAndStops() {
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    openWith(t, 42, 5);
    QVERIFY(t.press("standard_detail_mc/btn_splash_mc"));
    // Entry 1 at once, each further one a delay later; entry 5 (maxProgress) never.
    QVERIFY(d->splashFlg);
    QCOMPARE(d->state(), int(D::Playing));
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 1 手目"));
    QCOMPARE(d->text("handTxt"), QStringLiteral("▲1六歩"));
    QCOMPARE(drawn(d->board), pushed(1));
    QCOMPARE(markedFile(t), 1);
    for (int k = 2; k <= 4; ++k) {
        t.device.time.advance(699);
        QCOMPARE(d->splashProgress, k - 1);
        // Tapping while it runs does not restart it.
        d->onSplash();
        QCOMPARE(d->splashProgress, k - 1);
        t.device.time.advance(1);
        QCOMPARE(d->text("progressTxt"), QStringLiteral("第 %1 手目").arg(k));
        QCOMPARE(drawn(d->board), pushed(k));
        QCOMPARE(markedFile(t), k);
    }
    t.device.time.advance(700);
    QVERIFY(!d->splashFlg);
    QCOMPARE(d->state(), int(D::Ready));
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 4 手目"));
    QCOMPARE(drawn(d->board), pushed(4));
    t.device.time.advance(5000);
    QCOMPARE(drawn(d->board), pushed(4));

    // After the end it starts again from move 1.
    d->onSplash();
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 1 手目"));

    // A standard with maxProgress 1 shows no move; one without moves does not start.
    for (int max : {1, 0}) {
        t->standardDetail.clear();
        openWith(t, 50 + max, max);
        d->onSplash();
        QCOMPARE(d->text("progressTxt"), QString());
        QVERIFY(!d->splashFlg);
        QCOMPARE(drawn(d->board), QString::fromLatin1(ZavoniConst::DEFAULT_CSV));
    }
}

void TestStandardDetail::speedChangeMidPlayKeepsTheWaitingDelay() {
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    openWith(t, 42, 6);
    d->onSplash();
    // Slower by 300: the step already waiting keeps its 700 ms.
    for (int i = 0; i < 3; ++i)
        d->onSpeedDown();
    QCOMPARE(d->text("speedTxt"), QStringLiteral("速度:17"));
    t.device.time.advance(700);
    QCOMPARE(d->splashProgress, 2);
    t.device.time.advance(999);
    QCOMPARE(d->splashProgress, 2);
    t.device.time.advance(1);
    QCOMPARE(d->splashProgress, 3);
    // Faster: again from the next step.
    for (int i = 0; i < 8; ++i)
        d->onSpeedUp();
    t.device.time.advance(999);
    QCOMPARE(d->splashProgress, 3);
    t.device.time.advance(1);
    QCOMPARE(d->splashProgress, 4);
    t.device.time.advance(200);
    QCOMPARE(d->splashProgress, 5);
}

void TestStandardDetail::leavingOrReloadingCancelsThePendingStep_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("leave and come back") << "leave";
    QTest::addRow("reload") << "reload";
    QTest::addRow("to the description and back") << "description";
}

void TestStandardDetail::leavingOrReloadingCancelsThePendingStep() {
    QFETCH(QString, how);
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    openWith(t, 42, 9);
    d->onSplash();
    t.device.time.advance(700);
    QCOMPARE(d->splashProgress, 2);
    if (how == u"leave") {
        d->miniBack();
        d->display(42);
    } else if (how == u"reload") {
        d->detailReload();
        QVERIFY(t.device.http.answer(detailAnswer(42, 9)));
    } else {
        d->onDescription();
        QVERIFY(t->standard_description_mc->displayFlg);
        t.device.time.advance(350);
        t->standard_description_mc->miniBack();
    }
    QVERIFY(d->displayFlg);
    QVERIFY(!d->splashFlg);
    d->onSplash();
    QCOMPARE(d->splashProgress, 1);
    // One chain only: each delay moves the play by exactly one move.
    for (int k = 2; k <= 5; ++k) {
        t.device.time.advance(700);
        QCOMPARE(d->splashProgress, k);
    }
}

void TestStandardDetail::speedBounds_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("shown");
    QTest::addRow("default is level 20") << "" << 0 << 0 << 700 << "速度:20";
    QTest::addRow("five faster reach 25") << "" << 5 << 0 << 200 << "速度:25";
    QTest::addRow("more stay at 25") << "" << 9 << 0 << 200 << "速度:25";
    QTest::addRow("slower stops at level 1") << "" << 0 << 30 << 2600 << "速度:1";
    QTest::addRow("from the slowest, one faster") << "2600" << 1 << 0 << 2500 << "速度:2";
    QTest::addRow("stored 1300 is level 14") << "1300" << 0 << 0 << 1300 << "速度:14";
    QTest::addRow("stored below the range falls back to 700") << "100" << 0 << 0 << 700 << "速度:20";
    QTest::addRow("stored above the range falls back to 700") << "2700" << 0 << 1 << 800 << "速度:19";
    QTest::addRow("stored off the steps falls back to 700") << "750" << 1 << 0 << 600 << "速度:21";
}

void TestStandardDetail::speedBounds() {
    QFETCH(QString, stored);
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(int, speed);
    QFETCH(QString, shown);
    QHash<QString, QString> store = SEEN;
    if (!stored.isEmpty())
        store.insert(QStringLiteral("splashspeed"), stored);
    TestApp t(store);
    openWith(t, 42, 3);
    for (int i = 0; i < ups; ++i)
        QVERIFY(t.press("standard_detail_mc/btn_speed_up_mc"));
    for (int i = 0; i < downs; ++i)
        QVERIFY(t.press("standard_detail_mc/btn_speed_down_mc"));
    QCOMPARE(t->splashSpeed, speed);
    QCOMPARE(t->standard_detail_mc->text("speedTxt"), shown);
    // Every press writes the device, also when the speed stayed.
    if (ups + downs > 0)
        QCOMPARE(t.stored(QStringLiteral("splashspeed")), QString::number(speed));
    // The play steps at that speed.
    t->standard_detail_mc->onSplash();
    t.device.time.advance(speed - 1);
    QCOMPARE(t->standard_detail_mc->splashProgress, 1);
    t.device.time.advance(1);
    QCOMPARE(t->standard_detail_mc->splashProgress, 2);
}

void TestStandardDetail::hints_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("onVisit");
    QTest::addColumn<int>("afterPlay");
    QTest::addColumn<QString>("flagAfter");
    QTest::addRow("first visit ever") << "0" << int(D::FirstHint) << int(D::SecondHint) << "2";
    QTest::addRow("left during the first play") << "1" << int(D::SecondHint) << int(D::SecondHint) << "2";
    QTest::addRow("played once") << "2" << int(D::NoHint) << int(D::NoHint) << "2";
}

void TestStandardDetail::hints() {
    QFETCH(QString, flag);
    QFETCH(int, onVisit);
    QFETCH(int, afterPlay);
    QFETCH(QString, flagAfter);
    TestApp t(
        {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}, {QStringLiteral("option_tutorial_standard0"), flag}});
    D *d = t->standard_detail_mc;
    openWith(t, 42, 3);
    QCOMPARE(d->hint_mc->state(), onVisit);
    d->onSplash();
    QCOMPARE(d->hint_mc->state(), int(D::NoHint));
    QCOMPARE(t.stored(QStringLiteral("option_tutorial_standard0")), flag == u"0" ? QStringLiteral("1") : flag);
    t.device.time.advance(700);
    QVERIFY(d->splashFlg);
    QCOMPARE(d->hint_mc->state(), int(D::NoHint));
    t.device.time.advance(700);
    QVERIFY(!d->splashFlg);
    QCOMPARE(d->hint_mc->state(), afterPlay);
    QCOMPARE(t.stored(QStringLiteral("option_tutorial_standard0")), flagAfter);
    d->unDisplay();
    d->display(42);
    QCOMPARE(d->hint_mc->state(), int(D::NoHint));
}

void TestStandardDetail::reloadDropsOnlyThisStandardsRecords() {
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    for (int id : {42, 43}) {
        t->standardDetail.insert(id, {{{"id", QString::number(id)}, {"csv", ""}}, {{}, {}}});
        t->standardDescription.insert(id, {{{"maxProgress", "1"}}, {{}, {}}});
        t->standardComment[QString::number(id)].info.insert(QStringLiteral("page"), QStringLiteral("1"));
    }
    d->display(42);
    QCOMPARE(t.device.http.posts.size(), 0);
    QVERIFY(t.press("standard_detail_mc/btn_reload_mc"));
    QVERIFY(t->standardDetail.isEmpty());
    QVERIFY(!t->standardDescription.contains(42));
    QVERIFY(t->standardDescription.contains(43));
    QVERIFY(!t->standardComment.contains(QStringLiteral("42")));
    QVERIFY(t->standardComment.contains(QStringLiteral("43")));
    QCOMPARE(t.device.http.posts.size(), 1);
    QCOMPARE(d->state(), int(D::Waiting));
    QVERIFY(t.device.http.answer(detailAnswer(42, 3, "2")));
    QCOMPARE(d->clear_mark_mc->state(), int(D::PerfectMark));
}

void TestStandardDetail::waysOn() {
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    openWith(t, 42, 3);
    QVERIFY(t.press("standard_detail_mc/btn_standard_challenge_mc"));
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_challenge_mc->displayFlg);
    t->standard_challenge_mc->unDisplay();

    d->display(42);
    QVERIFY(t.press("standard_detail_mc/btn_comment_mc"));
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_comment_mc->displayFlg);
    t->standard_comment_mc->unDisplay();

    d->display(42);
    QVERIFY(t.press("standard_detail_mc/btn_description_mc"));
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_description_mc->displayFlg);
    QCOMPARE(t->standard_description_mc->standardTypeId, 42);
}

// The move list holds the moves that the automatic play shows; a row shows its move at once
// and stops a play that runs, and row 0 the start position.
void TestStandardDetail::aRowOfTheMoveListStopsThePlayThere() {
    TestApp t(SEEN);
    D *d = t->standard_detail_mc;
    openWith(t, 42, 5);
    MoveList *list = d->moveList();
    QCOMPARE(list->moves(), QStringList({"開始局面", "▲１六歩", "▲２六歩", "▲３六歩", "▲４六歩"}));
    QVERIFY(t.press("standard_detail_mc/btn_splash_mc"));
    QCOMPARE(list->current(), 1);
    list->choose(3);
    QVERIFY(!d->splashFlg);
    QCOMPARE(d->state(), int(D::Ready));
    QCOMPARE(list->current(), 3);
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 3 手目"));
    QCOMPARE(d->text("handTxt"), QStringLiteral("▲3六歩"));
    QCOMPARE(drawn(d->board), pushed(3));
    QCOMPARE(markedFile(t), 3);
    t.device.time.advance(5000); // no step left waiting
    QCOMPARE(drawn(d->board), pushed(3));
    list->choose(0);
    QCOMPARE(list->current(), 0);
    QCOMPARE(d->text("progressTxt"), QString());
    QCOMPARE(drawn(d->board), QString::fromLatin1(ZavoniConst::DEFAULT_CSV));
    QCOMPARE(markedFile(t), -1);
    // The play starts again from move 1.
    d->onSplash();
    QCOMPARE(list->current(), 1);
}

QTEST_MAIN(TestStandardDetail)
#include "test_standard_detail.moc"
