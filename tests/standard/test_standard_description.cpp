// The standard description: the answer and its entries, the first and last move with the
// marker and the step controls, entries without a position or text, the cache on a second
// visit, commenting on the move shown, and the way back.
#include "TestApp.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "standard/StandardDescriptionMc.h"
#include "standard/StandardDetailMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};

QString twice(const QString &s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(s))));
}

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

// Entries 0 … maxProgress; entry k pushes the pawn of file k and explains it.
QByteArray descriptionAnswer(int id, int maxProgress) {
    QStringList kv = {QStringLiteral("id=%1").arg(id), QStringLiteral("maxProgress=%1").arg(maxProgress),
                      QStringLiteral("title=") + twice(QStringLiteral("四間飛車"))};
    for (int k = 0; k <= maxProgress; ++k)
        kv << QStringLiteral("progress%1=%1").arg(k) << QStringLiteral("csv%1=").arg(k) + pushed(k)
           << QStringLiteral("handCode%1=").arg(k) + QString::number(k) + u'7' + QString::number(k) +
                  QStringLiteral("60")
           << QStringLiteral("handStr%1=").arg(k) + twice(QStringLiteral("▲%1六歩").arg(k))
           << QStringLiteral("description%1=").arg(k) + twice(QStringLiteral("説明 %1 & 100%").arg(k));
    return kv.join(u'&').toUtf8();
}

// The file the marker stands on; -1 while it is hidden.
int markedFile(const StandardDescriptionMc *d) {
    const qreal x = d->board->selection_mc->x();
    return x > 450 ? -1 : int(std::lround((383 - x) / 42.05)) + 1;
}
} // namespace

class TestStandardDescription : public QObject {
    Q_OBJECT
private slots:
    void firstAndLastMove_data();
    void firstAndLastMove();
    void countsPastAnyStandard_data();
    void countsPastAnyStandard();
    void entriesWithoutPositionOrExplanation();
    void answersForAnotherStandardOnlyFillTheCache();
    void writeOnTheMoveShown();
    void aRowOfTheMoveListIsGoneTo();
};

void TestStandardDescription::firstAndLastMove_data() {
    QTest::addColumn<int>("maxProgress");
    QTest::addColumn<int>("last");
    QTest::addRow("maxProgress 4 steps through 0 to 3") << 4 << 3;
    QTest::addRow("maxProgress 1 stays at 0") << 1 << 0;
    QTest::addRow("maxProgress 0 stays at 0") << 0 << 0;
}

void TestStandardDescription::firstAndLastMove() {
    QFETCH(int, maxProgress);
    QFETCH(int, last);
    TestApp t(SEEN);
    StandardDescriptionMc *d = t->standard_description_mc;
    Btn *back = d->btn_play_back_mc;
    Btn *next = d->btn_play_next_mc;
    d->display(7);
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.posts[0].url.path().endsWith(QLatin1String("standards/standardDescription")));
    QCOMPARE(QUrlQuery(QString::fromUtf8(t.device.http.posts[0].body)).queryItemValue("standard_type_id"),
             QStringLiteral("7"));
    QVERIFY(t.device.http.answer(descriptionAnswer(7, maxProgress)));
    QCOMPARE(t->standardDescription.value(7).list.size(), maxProgress + 1);

    // Move 0: the start position, no marker, back disabled.
    QCOMPARE(d->progress, 0);
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 0 手目"));
    QCOMPARE(d->text("descriptionTxt"), QStringLiteral("説明 0 & 100%"));
    QCOMPARE(d->text("titleTxt"), QStringLiteral("四間飛車"));
    QCOMPARE(drawn(d->board), QString::fromLatin1(ZavoniConst::DEFAULT_CSV));
    QCOMPARE(markedFile(d), -1);
    QCOMPARE(back->state(), int(Btn::Disabled));
    QVERIFY(!back->press());
    QCOMPARE(d->progress, 0);

    for (int k = 1; k <= last; ++k) {
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(t.press("standard_description_mc/btn_play_next_mc"));
        QCOMPARE(d->progress, k);
        QCOMPARE(d->text("progressTxt"), QStringLiteral("第 %1 手目").arg(k));
        QCOMPARE(d->text("handTxt"), QStringLiteral("▲%1六歩").arg(k));
        QCOMPARE(drawn(d->board), pushed(k));
        QCOMPARE(markedFile(d), k);
    }
    // The last move shown: forward disabled, and a press changes nothing.
    QCOMPARE(next->state(), int(Btn::Disabled));
    t.device.time.frames(Btn::PRESS_FRAMES);
    QVERIFY(!next->press());
    QCOMPARE(d->progress, last);
    if (last > 0) {
        QCOMPARE(back->state(), int(Btn::Normal));
        QVERIFY(back->press());
        QCOMPARE(d->progress, last - 1);
        QCOMPARE(next->state(), int(Btn::Normal));
    }
    if (last > 1) {
        // Back at move 0 the marker hides again.
        d->progress = 1;
        d->playBack();
        QCOMPARE(markedFile(d), -1);
    }
}

// A count of moves far past any standard builds a bounded list and steps within it.
void TestStandardDescription::countsPastAnyStandard_data() {
    QTest::addColumn<QByteArray>("maxProgress");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("last");
    QTest::addRow("the largest int") << QByteArray("2147483647") << 1000 << 999;
    QTest::addRow("the smallest int: the start only") << QByteArray("-2147483648") << 1 << 0;
}

void TestStandardDescription::countsPastAnyStandard() {
    QFETCH(QByteArray, maxProgress);
    QFETCH(int, entries);
    QFETCH(int, last);
    TestApp t(SEEN);
    StandardDescriptionMc *d = t->standard_description_mc;
    d->display(7);
    QVERIFY(t.device.http.answer(descriptionAnswer(7, 3).replace("maxProgress=3", "maxProgress=" + maxProgress)));
    QCOMPARE(t->standardDescription.value(7).list.size(), entries);
    QCOMPARE(d->maxProgress, last);
    QCOMPARE(d->text("descriptionTxt"), QStringLiteral("説明 0 & 100%"));
    QCOMPARE(d->btn_play_next_mc->state(), int(last > 1 ? Btn::Normal : Btn::Disabled));
    d->playNext();
    QCOMPARE(d->progress, last > 1 ? 1 : 0);
}

void TestStandardDescription::entriesWithoutPositionOrExplanation() {
    TestApp t(SEEN);
    StandardDescriptionMc *d = t->standard_description_mc;
    d->display(7);
    QByteArray body = descriptionAnswer(7, 5);
    body.replace("&csv2=", "&nocsv2=").replace("&description2=", "&nodescription2=");
    body.replace("&description3=", "&nodescription3=");
    QVERIFY(t.device.http.answer(body));
    d->playNext();
    d->playNext();
    QCOMPARE(d->progress, 2);
    QCOMPARE(drawn(d->board), pushed(1));
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 1 手目"));
    QCOMPARE(d->text("handTxt"), QStringLiteral("▲1六歩"));
    QCOMPARE(d->text("descriptionTxt"), QStringLiteral("説明 1 & 100%"));
    // A move without an explanation: its own number and move beside its position, no text.
    d->playNext();
    QCOMPARE(drawn(d->board), pushed(3));
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 3 手目"));
    QCOMPARE(d->text("handTxt"), QStringLiteral("▲3六歩"));
    QCOMPARE(d->text("descriptionTxt"), QString());
    d->playNext();
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 4 手目"));
    QCOMPARE(d->text("descriptionTxt"), QStringLiteral("説明 4 & 100%"));
}

void TestStandardDescription::answersForAnotherStandardOnlyFillTheCache() {
    TestApp t(SEEN);
    StandardDescriptionMc *d = t->standard_description_mc;
    d->display(7);
    QVERIFY(t.device.http.answer(descriptionAnswer(8, 4)));
    QVERIFY(t->standardDescription.contains(8));
    QCOMPARE(d->text("descriptionTxt"), QString());
    QCOMPARE(d->btn_play_next_mc->state(), int(Btn::Disabled));
    d->display(7);
    QVERIFY(t.device.http.answer("error=3&" + descriptionAnswer(7, 4)));
    QVERIFY(!t->standardDescription.contains(7));

    // The cached one draws on a visit without a request.
    d->unDisplay();
    d->display(8);
    QCOMPARE(t.device.http.posts.size(), 2);
    QCOMPARE(d->text("descriptionTxt"), QStringLiteral("説明 0 & 100%"));
    QCOMPARE(d->btn_play_next_mc->state(), int(Btn::Normal));
}

void TestStandardDescription::writeOnTheMoveShown() {
    TestApp t(SEEN);
    StandardDescriptionMc *d = t->standard_description_mc;
    d->display(7);
    QVERIFY(t.device.http.answer(descriptionAnswer(7, 5)));
    d->playNext();
    d->playNext();
    QVERIFY(!t->comments().commentPopShown());
    QVERIFY(t.press("standard_description_mc/btn_description_write_mc"));
    QVERIFY(t->comments().commentPopShown());
    QVERIFY(d->displayFlg);
    QCOMPARE(d->progress, 2);
    t->comments().closeCommentPop();

    QVERIFY(t.press("standard_description_mc/btn_back_mini_mc"));
    QVERIFY(!d->displayFlg);
    QVERIFY(t->standard_detail_mc->displayFlg);
    QCOMPARE(t->standard_detail_mc->standardTypeId, 7);
}

// The move list holds the moves that the step controls reach (entries 1 to maxProgress - 1);
// a row goes to its move as the controls would, and a row past them goes nowhere.
void TestStandardDescription::aRowOfTheMoveListIsGoneTo() {
    TestApp t(SEEN);
    StandardDescriptionMc *d = t->standard_description_mc;
    d->display(7);
    QVERIFY(t.device.http.answer(descriptionAnswer(7, 4)));
    MoveList *list = d->moveList();
    QCOMPARE(list->moves(), QStringList({"開始局面", "▲１六歩", "▲２六歩", "▲３六歩"}));
    QCOMPARE(list->current(), 0);
    list->choose(2);
    QCOMPARE(d->progress, 2);
    QCOMPARE(list->current(), 2);
    QCOMPARE(d->text("progressTxt"), QStringLiteral("第 2 手目"));
    QCOMPARE(d->text("handTxt"), QStringLiteral("▲2六歩"));
    QCOMPARE(drawn(d->board), pushed(2));
    QCOMPARE(markedFile(d), 2);
    QCOMPARE(d->btn_play_back_mc->state(), int(Btn::Normal));
    list->choose(4);
    QCOMPARE(d->progress, 2);
    list->choose(0);
    QCOMPARE(d->progress, 0);
    QCOMPARE(markedFile(d), -1);
    QCOMPARE(d->btn_play_back_mc->state(), int(Btn::Disabled));
}

QTEST_MAIN(TestStandardDescription)
#include "test_standard_description.moc"
