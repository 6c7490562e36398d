// The standard detail while it stays open: its comment count is asked for quietly every 30 s,
// each answer redrawing it, and no more once it is closed.
#include "TestApp.h"
#include "core/ZavoniConst.h"
#include "standard/StandardDetailMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")},
                                      {QStringLiteral("option_tutorial_standard0"), QStringLiteral("2")}};

// The number four digit pictures show (picture n + 2 is the digit n, 12 blank).
int shown(const StandardCountMc *m) {
    int n = 0;
    for (int i = 3; i >= 0; --i)
        if (const int s = m->num[i]->state(); s >= 2 && s <= 11)
            n = n * 10 + s - 2;
    return n;
}
} // namespace

class TestStandardDetailLive : public QObject {
    Q_OBJECT
private slots:
    void commentCountRefreshesWhileOpen();
};

void TestStandardDetailLive::commentCountRefreshesWhileOpen() {
    TestApp t(SEEN);
    StandardDetailMc *d = t->standard_detail_mc;
    d->display(42);
    FakeHttp &http = t.device.http;
    QVERIFY(
        http.answer("id=42&maxProgress=0&answerCsv=&description=d&title=t&csv=" + QByteArray(ZavoniConst::DEFAULT_CSV) +
                    "&commentCount=12&clearCode=9&progress0=0&csv0=" + QByteArray(ZavoniConst::DEFAULT_CSV) +
                    "&handCode0=99999&handStr0=s"));
    QCOMPARE(shown(d->comment_count_mc), 12);

    int asked = 0;
    for (int s = 0; s < 300; ++s) {
        t.device.time.advance(1000);
        if (http.answered < http.posts.size()) {
            const FakeHttp::Post &p = http.posts.last();
            QVERIFY(p.url.path().endsWith(QLatin1String("standards/commentCount")));
            QCOMPARE(QUrlQuery(QString::fromUtf8(p.body)).queryItemValue("standard_type_id"), QStringLiteral("42"));
            ++asked;
            QVERIFY(http.answer("id=42&commentCount=" + QByteArray::number(12 + asked)));
        }
    }
    QCOMPARE(asked, 10); // 2 a minute
    QCOMPARE(shown(d->comment_count_mc), 22);
    QCOMPARE(t->standardDetail.value(42).fields.value("commentCount"), QStringLiteral("22"));
    QCOMPARE(d->state(), int(StandardDetailMc::Ready));
    QCOMPARE(t->loading_mc->state(), 1); // quiet: no loading indicator

    // An answer for another standard draws nothing here.
    t.device.time.advance(StandardDetailMc::POLL_MS);
    QVERIFY(http.answer("id=7&commentCount=99"));
    QCOMPARE(shown(d->comment_count_mc), 22);

    d->unDisplay();
    const qsizetype posts = http.posts.size();
    t.device.time.advance(600000);
    QCOMPARE(http.posts.size(), posts);
}

QTEST_MAIN(TestStandardDetailLive)
#include "test_standard_detail_live.moc"
