// The standard comments: what each of the six clear and comment messages sends, how the list
// answer fills the cache, the list of one standard or of all at ten a page, and the comment
// detail with good, answer, block and delete and what their answers do.
#include "TestApp.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"
#include "standard/StandardCommentDetailMc.h"
#include "standard/StandardCommentMc.h"
#include "standard/StandardCommentUnitMc.h"
#include "standard/StandardDescriptionMc.h"
#include "standard/StandardDetailMc.h"
#include "standard/StandardRoom.h"
#include "standard/StandardTopMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

// A text as the answers carry the decoded fields: encoded once more inside the form.
QByteArray twice(const QString &text) {
    return QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

// A comment list answer for standard `id`, page `page` of `mx`, with `count` comments numbered
// from `first`; comment 12 is the user's own when `mine` names it.
QByteArray listAnswer(int id, int page, int mx, int count, int first = 1) {
    QByteArray a = "id=" + QByteArray::number(id) + "&page=" + QByteArray::number(page) +
                   "&mx=" + QByteArray::number(mx) + "&title=" + twice(QStringLiteral("矢倉 & 急戦"));
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray cid = QByteArray::number(first + i - 1);
        a += "&standardCommentId" + n + '=' + cid + "&goodCount" + n + "=3&comment" + n + '=' +
             twice(QStringLiteral("５筋を突く 100%")) + "&mineFlg" + n + "=0&goodFlg" + n + "=0&userId" + n +
             "=41&progress" + n + "=2&csv" + n + '=' + QUrl::toPercentEncoding(DEFAULT) + "&date" + n + '=' +
             twice(QStringLiteral("2026/12/24 09:30")) + "&handStr" + n + '=' + twice(QStringLiteral("△３四歩")) +
             "&handCode" + n + "=33340";
    }
    return a;
}

QList<QUrlQuery> posts(const TestApp &t, const QString &path) {
    QList<QUrlQuery> out;
    for (const FakeHttp::Post &p : t.device.http.posts)
        if (p.url.path().endsWith(path))
            out << QUrlQuery(QString::fromUtf8(p.body));
    return out;
}

// One comment slot of standard `id`, as the list answer stores it.
Record slot(const QString &id, const QString &mine, const QString &good, const QString &goodCount) {
    return {{"id", id},
            {"goodCount", goodCount},
            {"comment", QStringLiteral("いい手")},
            {"mineFlg", mine},
            {"goodFlg", good},
            {"userId", "41"},
            {"turnCode", "1"},
            {"progress", "5"},
            {"csv", DEFAULT},
            {"date", "12/24"},
            {"handStr", QStringLiteral("▲２五歩")},
            {"handCode", "26250"}};
}

// The comment list of standard 7 with one cached page holding `rows` comments.
struct List {
    TestApp t{SEEN};
    StandardCommentMc *list;
    explicit List(const QList<Record> &rows = {slot("12", "0", "0", "3")}, int id = 7) : list(t->standard_comment_mc) {
        Rows page;
        page.info = {{"page", "1"}, {"maxpage", "1"}, {"title", QStringLiteral("矢倉")}};
        for (int i = 0; i < 10; ++i)
            page.rows.insert(i + 1, i < rows.size() ? rows[i] : Record{{"turnCode", "1"}});
        t->standardComment.insert(QString::number(id), page);
        list->display(id);
    }
    StandardCommentDetailMc *open(int unit = 1) {
        list->unitAt(unit)->tap(0, 0);
        return list->comment_detail_mc;
    }
};
} // namespace

class TestStandardComment : public QObject {
    Q_OBJECT
private slots:
    // A comment text reaches the server intact: percent-encoded as UTF-8, then form-encoded.
    void aCommentIsEncodedTwice() {
        TestApp t(SEEN);
        t->sendStandardComment(7, QStringLiteral("飛 & 100%"), 3);
        const QList<QUrlQuery> p = posts(t, QStringLiteral("standards/comment"));
        QCOMPARE(p.size(), 1);
        QCOMPARE(QString::fromUtf8(t.device.http.posts.last().body).section(u'&', 0, 2),
                 QStringLiteral("standard_type_id=7&comment=%25E9%25A3%259B%2520%2526%2520100%2525&progress=3"));
    }

    // The list answer: page p's entry i in slot (p - 1) * 10 + i, all ten slots written, the
    // marked fields decoded, drawn only while the list shows that standard.
    void theListAnswerFillsTheCache() {
        TestApp t(SEEN);
        StandardCommentMc *list = t->standard_comment_mc;
        list->display(7);
        QCOMPARE(posts(t, QStringLiteral("standards/commentList"))[0].queryItemValue("standard_type_id"),
                 QStringLiteral("7"));
        QVERIFY(t.device.http.answer(listAnswer(7, 1, 2, 10)));
        list->next();
        const QList<QUrlQuery> asked = posts(t, QStringLiteral("standards/commentList"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].queryItemValue("page"), QStringLiteral("2"));
        QVERIFY(t.device.http.answer(listAnswer(7, 2, 2, 4, 11)));
        const Rows &rec = t->standardComment[QStringLiteral("7")];
        QCOMPARE(rec.rows.size(), 20);
        const Record s11 = rec.rows.value(11);
        QCOMPARE(s11.value("id"), QStringLiteral("11"));
        QCOMPARE(s11.value("comment"), QStringLiteral("５筋を突く 100%"));
        QCOMPARE(s11.value("date"), QStringLiteral("2026/12/24 09:30"));
        QCOMPARE(s11.value("handStr"), QStringLiteral("△３四歩"));
        QCOMPARE(s11.value("csv"), DEFAULT);
        QCOMPARE(s11.value("progress"), QStringLiteral("2"));
        QCOMPARE(s11.value("turnCode"), QStringLiteral("1"));
        QVERIFY(!rec.rows.value(15).contains("id"));
        QCOMPARE(rec.info.value("title"), QStringLiteral("矢倉 & 急戦"));
        QCOMPARE(rec.info.value("maxpage"), QStringLiteral("2"));
        // Page 2 shows four comments; the other units are blank and take no taps.
        QCOMPARE(list->unitAt(1)->text("commentTxt"), QStringLiteral("[11] ５筋を突く 100%"));
        QCOMPARE(list->unitAt(4)->state(), int(StandardCommentUnitMc::Shown));
        QCOMPARE(list->unitAt(5)->state(), int(StandardCommentUnitMc::Blank));
        QVERIFY(!list->unitAt(5)->tap(0, 0));
        QVERIFY(!list->comment_detail_mc->displayFlg);
        QCOMPARE(list->text("titleTxt"), QStringLiteral("矢倉 & 急戦"));
        QCOMPARE(list->text("pageTxt"), QStringLiteral("2"));
        QVERIFY(!list->btn_game_list_next_mc->press());
        // Back to page 1: from the cache.
        QVERIFY(list->btn_game_list_back_mc->press());
        QCOMPARE(posts(t, QStringLiteral("standards/commentList")).size(), 2);
        QCOMPARE(list->unitAt(10)->text("commentTxt"), QStringLiteral("[10] ５筋を突く 100%"));
    }

    void listAnswersThatDrawNothing_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("effect");
        QTest::newRow("list closed meanwhile") << false << listAnswer(7, 1, 1, 3) << false << 1;
        QTest::newRow("no id") << true << QByteArray("page=1&mx=1") << false << ZavoniConst::EFFECT_ERROR_SERVER;
        QTest::newRow("another standard's") << true << listAnswer(8, 1, 1, 3) << true << 1;
        QTest::newRow("page past any list") << true << listAnswer(7, 2147483647, 1, 3) << false << 1;
    }
    void listAnswersThatDrawNothing() {
        QFETCH(bool, shown);
        QFETCH(QByteArray, body);
        QFETCH(bool, cached);
        QFETCH(int, effect);
        TestApp t(SEEN);
        t->login_form_mc->unDisplay();
        t->standard_comment_mc->display(7);
        if (!shown)
            t->standard_comment_mc->unDisplay();
        QVERIFY(t.device.http.answer(body));
        QCOMPARE(!t->standardComment.isEmpty(), cached);
        QCOMPARE(t->effect_mc->code(), effect);
        QCOMPARE(t->standard_comment_mc->unitAt(1)->state(), int(StandardCommentUnitMc::Blank));
    }

    void titlesAndTheWayBack_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("back"); // the screen shown after the small back control
        QTest::newRow("all standards") << 0 << QStringLiteral("定跡コメント一覧") << "standard_top_mc";
        QTest::newRow("one standard") << 7 << QStringLiteral("矢倉") << "standard_detail_mc";
    }
    void titlesAndTheWayBack() {
        QFETCH(int, id);
        QFETCH(QString, title);
        QFETCH(QString, back);
        List f({slot("12", "0", "0", "3")}, id);
        QCOMPARE(f.list->text("titleTxt"), title);
        QVERIFY(posts(f.t, QStringLiteral("standards/commentList")).isEmpty());
        f.open();
        QVERIFY(f.list->comment_detail_mc->btn_back_mini_mc->press());
        QVERIFY(!f.list->comment_detail_mc->displayFlg);
        QVERIFY(f.list->displayFlg);
        QVERIFY(f.list->btn_back_mini_mc->press());
        QVERIFY(!f.list->displayFlg);
        QVERIFY(!f.list->comment_detail_mc->displayFlg);
        QVERIFY(qobject_cast<Screen *>(f.t->child(back))->displayFlg);
    }

    // The detail's controls by whose comment it is.
    void detailControls_data() {
        QTest::addColumn<Record>("row");
        QTest::addColumn<bool>("others"); // good, block and answer shown
        QTest::addColumn<bool>("deletable");
        QTest::addColumn<bool>("goodActs");
        QTest::newRow("another user's") << slot("12", "0", "0", "3") << true << false << true;
        QTest::newRow("another user's, good given") << slot("12", "0", "1", "3") << true << false << false;
        QTest::newRow("own") << slot("12", "1", "0", "3") << false << true << false;
        QTest::newRow("own, not yet numbered")
            << slot(QString::fromLatin1(ZavoniConst::TMP_COMMENT_ID), "1", "0", "3") << false << false << false;
    }
    void detailControls() {
        QFETCH(Record, row);
        QFETCH(bool, others);
        QFETCH(bool, deletable);
        QFETCH(bool, goodActs);
        List f({row});
        StandardCommentDetailMc *d = f.open();
        QVERIFY(d->displayFlg);
        QCOMPARE(d->text("statusTxt"), QStringLiteral("[%1] 第5手目 ▲２五歩でのコメントです").arg(row.value("id")));
        QCOMPARE(d->text("commentTxt"), QStringLiteral("[%1] いい手").arg(row.value("id")));
        QCOMPARE(d->board()->whichCode(), 3);
        QCOMPARE(d->board()->csv(), DEFAULT.split(u'_').mid(0, 40).join(u'_') + u'_');
        QVERIFY(d->board()->selection_mc->x() < 480); // on 2五
        QCOMPARE(d->btn_star_mc->shown(), others);
        QCOMPARE(d->btn_block_mc->shown(), others);
        QCOMPARE(d->btn_response_mc->shown(), others);
        QCOMPARE(d->btn_comment_delete_mc->allowed(), deletable);
        QCOMPARE(d->btn_star_mc->press(), goodActs);
        QCOMPARE(posts(f.t, QStringLiteral("standards/good")).size(), goodActs ? 1 : 0);
        QVERIFY(d->btn_comment_delete_mc->press() == deletable);
    }

    // A good counted by the server: one more in the detail, the row and the cache, the control
    // inert, and the recent-write block lifted.
    void aGoodIsCounted_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("after");
        QTest::newRow("three") << "3"
                               << "4";
        QTest::newRow("none yet") << ""
                                  << "1";
        QTest::newRow("the largest int stays") << "2147483647"
                                               << "2147483647";
    }
    void aGoodIsCounted() {
        QFETCH(QString, count);
        QFETCH(QString, after);
        List f({slot("20", "0", "0", "3"), slot("21", "0", "0", count)});
        StandardCommentDetailMc *d = f.open(2);
        QCOMPARE(d->text("goodCountTxt"), count.isEmpty() ? QStringLiteral("0") : count);
        f.t->writeFlg = true;
        QVERIFY(d->btn_star_mc->press());
        const QUrlQuery good = posts(f.t, QStringLiteral("standards/good"))[0];
        QCOMPARE(good.queryItemValue("standard_type_id"), QStringLiteral("7"));
        QCOMPARE(good.queryItemValue("standard_comment_id"), QStringLiteral("21"));
        QVERIFY(f.t.device.http.answer("ok=1"));
        QCOMPARE(d->text("goodCountTxt"), after);
        QCOMPARE(f.list->unitAt(2)->text("goodCountTxt"), after);
        QCOMPARE(f.list->unitAt(1)->text("goodCountTxt"), QStringLiteral("3"));
        QCOMPARE(f.t->standardComment["7"].rows[2].value("goodFlg"), QStringLiteral("1"));
        QVERIFY(!f.t->writeFlg);
        QVERIFY(!d->btn_star_mc->press());
    }

    void aRefusedGoodChangesNothing() {
        List f;
        StandardCommentDetailMc *d = f.open();
        QVERIFY(d->btn_star_mc->press());
        QVERIFY(f.t.device.http.answer("error=3"));
        QCOMPARE(d->text("goodCountTxt"), QStringLiteral("3"));
        QVERIFY(d->btn_star_mc->press());
    }

    // The answer control opens the write pop-up for the comment's move, and closes it again.
    void theAnswerControlTogglesThePopUp() {
        List f;
        StandardCommentDetailMc *d = f.open();
        QVERIFY(d->btn_response_mc->press());
        QVERIFY(f.t->comments().commentPopShown());
        QCOMPARE(d->progress, 5);
        QVERIFY(d->btn_response_mc->press());
        QVERIFY(!f.t->comments().commentPopShown());
        // Leaving the detail closes a pop-up opened from it.
        QVERIFY(d->btn_response_mc->press());
        QVERIFY(d->btn_back_mini_mc->press());
        QVERIFY(!f.t->comments().commentPopShown());
        QVERIFY(f.list->displayFlg);
    }

    // What the write, delete and block answers do to the cache, the list and the detail.
    void changeAnswers_data() {
        QTest::addColumn<int>("action"); // 0 write, 1 delete, 2 block
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("refetched");
        QTest::addColumn<bool>("detailOpen");
        QTest::newRow("written") << 0 << QByteArray("id=7") << ZavoniConst::EFFECT_COMMENT_WRITE << true << true;
        QTest::newRow("deleted") << 1 << QByteArray("id=7") << ZavoniConst::EFFECT_COMMENT_DELETE << true << false;
        QTest::newRow("blocked") << 2 << QByteArray("id=7") << ZavoniConst::EFFECT_COMMENT_BLOCK << true << true;
        QTest::newRow("written, no id") << 0 << QByteArray("x=1") << ZavoniConst::EFFECT_ERROR_SERVER << false << true;
        QTest::newRow("deleted, no id") << 1 << QByteArray("x=1") << ZavoniConst::EFFECT_ERROR_SERVER << false << true;
        QTest::newRow("blocked, no id") << 2 << QByteArray("x=1") << ZavoniConst::EFFECT_ERROR_SERVER << false << true;
    }
    void changeAnswers() {
        QFETCH(int, action);
        QFETCH(QByteArray, body);
        QFETCH(int, effect);
        QFETCH(bool, refetched);
        QFETCH(bool, detailOpen);
        List f({slot("12", action == 1 ? "1" : "0", "0", "3")});
        f.t->standardComment.insert(QStringLiteral("8"), Rows{{{1, slot("30", "0", "0", "1")}}, {}});
        f.list->next(); // stays on page 1 of 1
        StandardCommentDetailMc *d = f.open();
        switch (action) {
        case 0:
            QVERIFY(d->btn_response_mc->press());
            f.t->sendStandardComment(7, QStringLiteral(">>12 同感です"), d->progress);
            QCOMPARE(posts(f.t, QStringLiteral("standards/comment"))[0].queryItemValue("progress"),
                     QStringLiteral("5"));
            break;
        case 1:
            d->deleteYes();
            QCOMPARE(posts(f.t, QStringLiteral("standards/del"))[0].queryItemValue("standard_comment_id"),
                     QStringLiteral("12"));
            break;
        case 2:
            d->blockYes();
            QCOMPARE(posts(f.t, QStringLiteral("standards/block"))[0].queryItemValue("standard_comment_id"),
                     QStringLiteral("12"));
            break;
        }
        QVERIFY(f.t.device.http.answer(body));
        QCOMPARE(f.t->effect_mc->code(), effect);
        QCOMPARE(f.t->standardComment.contains("7"), !refetched);
        QVERIFY(f.t->standardComment.contains("8"));
        QCOMPARE(posts(f.t, QStringLiteral("standards/commentList")).size(), refetched ? 1 : 0);
        QCOMPARE(d->displayFlg, detailOpen);
        if (refetched) {
            QCOMPARE(f.list->page, 1);
            QCOMPARE(f.list->unitAt(1)->state(), int(StandardCommentUnitMc::Blank));
        }
        if (action == 0 && refetched)
            QVERIFY(!f.t->comments().commentPopShown());
    }

    // A comment written from the description closes its pop-up there and changes no screen.
    void aCommentWrittenOnTheDescription() {
        TestApp t(SEEN);
        t->standard_description_mc->display(7);
        QVERIFY(t.device.http.answer("id=7&maxProgress=3&title=t")); // the description itself
        t->comments().openStandardCommentPop(7, 2, {});
        QVERIFY(t->comments().commentPopShown());
        t->sendStandardComment(7, QStringLiteral("ここで角を打つ"), 2);
        QCOMPARE(posts(t, QStringLiteral("standards/comment"))[0].queryItemValue("progress"), QStringLiteral("2"));
        QVERIFY(t.device.http.answer("id=7"));
        QVERIFY(!t->comments().commentPopShown());
        QVERIFY(t->standard_description_mc->displayFlg);
        QVERIFY(!t->standard_comment_mc->displayFlg);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_COMMENT_WRITE);
    }
};

QTEST_MAIN(TestStandardComment)
#include "test_standard_comment.moc"
