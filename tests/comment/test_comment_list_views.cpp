// The comment list's and the write pop-up's views over the real clips: every look draws without
// a QML warning, touches reach their clips, a screen reader finds every control named and
// nothing beneath a confirmation, and the pictures are kept for looking at.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "comment/CommentDetailMc.h"
#include "comment/CommentListMc.h"
#include "comment/CommentPopMc.h"
#include "comment/PlanFieldMc.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"

#include <QColor>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_CommentPlugin)

namespace {
using viewtest::collect;
using viewtest::keep;
using viewtest::warnings;
using C = CommentConfirmMc;

// Two pages of game 42: both sides, a deleted comment, a long one, an emoji, empty places on
// page 2.
void fill(TestApp &t) {
    Rows r;
    r.info.insert(QStringLiteral("mx"), QStringLiteral("2"));
    const QStringList texts = {
        QStringLiteral("よろしくお願いします！"),
        QStringLiteral("ここは▲7六歩が自然だと思います"),
        QStringLiteral("先手は居飛車ですか？"),
        QStringLiteral("角換わりになりそうですね。後手は腰掛け銀に構えて、先手の仕掛けを待つ方針が良いと思います。"
                       "早繰り銀もありますが、ここは慎重に。"),
        QStringLiteral("いい手😀👍"),
        QStringLiteral("<b>太字</b> & 100%")};
    for (int s = 1; s <= 18; ++s) {
        Record row;
        if (s <= 12)
            row = {{"id", QString::number(1000 + s)},
                   {"displayId", QString::number(s)},
                   {"comment", texts.value((s - 1) % texts.size())},
                   {"goodCount", QString::number(s % 4)},
                   {"date", QStringLiteral("12/24 0%1:1%2").arg(s % 10).arg(s % 6)},
                   {"turnCode", s % 3 == 0 ? "2" : "1"},
                   {"deleteFlg", s == 3 ? "1" : "0"}};
        r.rows.insert(s, row);
    }
    t->commentListData.insert(QStringLiteral("42"), r);
}
// Keys typed into the view's focused field, one by one.
void type(QQuickView &view, const char *keys) {
    for (const char *k = keys; *k; ++k)
        QTest::keyClick(&view, *k);
}
QString tag() {
    return QString(QTest::currentDataTag()).replace(u' ', u'-');
}
QPointF rowCentre(int i) {
    return {240, 110 + 24 + (i - 1) * 51.0};
}
const QPointF WRITE{414, 598}, BACK_PAGE{80, 652}, NEXT_PAGE{400, 652}, MINI_BACK{414, 82};
const QPointF CONFIRM_YES{338, 458}, CONFIRM_NO{142, 458};
const QPointF POP_WRITE{240, 465}, POP_CLOSE{400, 144};

// The write pop-up's view over game 42's comment 1012.
struct GamePop {
    TestApp t{{{"tutorial_flg", "1"}}};
    CommentPopMc *pop = qobject_cast<CommentPopMc *>(t->child(QStringLiteral("comment_pop_mc")));
    viewtest::View v{t, pop, QStringLiteral("Comment"), QStringLiteral("CommentPop.qml")};
    // Shown, with the keyboard in its text; false when the view is not up.
    bool typing() {
        if (!v.ready() || !QTest::qWaitForWindowExposed(&v.view))
            return false;
        pop->displayForGame("42", "1012");
        QQuickItem *edit = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("commentEdit"));
        if (!edit)
            return false;
        edit->forceActiveFocus();
        return edit->hasActiveFocus();
    }
};
} // namespace

class TestCommentListViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void listLooksDraw_data();
    void listLooksDraw();
    void listTouchesActAtTheirPlace();
    void emptyGameSaysSo();
    void mainFieldCounts_data();
    void mainFieldCounts();
    void popupLooksDraw_data();
    void popupLooksDraw();
    void popupTouchesAndScreenReader();
    void popupDrawsOverTheScreensOfEveryRoom();
    void popupEnterWrites();
    void popupWrapsAsJapaneseIsSet();
};

void TestCommentListViews::listLooksDraw_data() {
    QTest::addColumn<int>("turnCode");
    QTest::addColumn<QString>("finishFlg");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("look"); // of the confirmation
    QTest::addRow("sente page 1") << 1 << "0" << 1 << int(C::Hidden);
    QTest::addRow("gote page 2 with empty rows") << 2 << "0" << 2 << int(C::Hidden);
    QTest::addRow("finished") << 2 << "1" << 1 << int(C::Hidden);
    QTest::addRow("confirm") << 1 << "0" << 1 << int(C::Confirm);
    QTest::addRow("too long") << 1 << "0" << 1 << int(C::TooLong);
    QTest::addRow("already written") << 1 << "0" << 1 << int(C::AlreadyWritten);
}

void TestCommentListViews::listLooksDraw() {
    QFETCH(int, turnCode);
    QFETCH(QString, finishFlg);
    QFETCH(int, page);
    QFETCH(int, look);
    TestApp t({{"tutorial_flg", "1"}});
    CommentListMc *l = t->comment_list_mc;
    viewtest::View v(t, l, QStringLiteral("Comment"), QStringLiteral("CommentList.qml"));
    QString why;
    for (const QQmlError &e : v.view.errors())
        why += e.toString() + u'\n';
    QVERIFY2(v.ready(), qPrintable(QStringLiteral("CommentList.qml did not load: ") + why + warnings.join(u'\n')));
    const QImage hidden = v.grab();

    fill(t);
    t->gameDetailData.insert("42", {{"id", "42"}, {"finishFlg", finishFlg}});
    l->paging->setPage(page);
    l->display("42", turnCode);
    const QImage list = v.grab();
    QVERIFY2(list != hidden, "the list draws nothing");
    if (look != C::Hidden) {
        if (look == C::AlreadyWritten)
            t->writeFlg = true;
        l->typed("commentTxt",
                 look == C::TooLong ? QString(141, u'あ') : QStringLiteral("先手の方針に賛成です & 100%"));
        l->write();
        QCOMPARE(l->comment_confirm_mc->state(), look);
        QVERIFY2(v.grab() != list, "the confirmation draws nothing");
        QVERIFY(a11ytest::byName(v.view, QAccessible::Dialog,
                                 look == C::Confirm   ? QStringLiteral("このコメントを投稿しますか？")
                                 : look == C::TooLong ? QStringLiteral("コメントが長すぎます")
                                                      : QStringLiteral("続けて投稿できません")));
        // Beneath the confirmation a screen reader finds no control of the list.
        QVERIFY(!a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("書く")));
        QVERIFY(!a11ytest::byObjectName(v.view, QStringLiteral("commentInput")));
    } else {
        QVERIFY(a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("書く")));
        QVERIFY(a11ytest::byObjectName(v.view, QStringLiteral("commentInput")));
    }
    const QStringList found = a11ytest::problems(v.view);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    QCOMPARE(t.device.http.posts.size(), 0);
    keep(v.grab(), QStringLiteral("view-comment-list-") + tag());
    a11ytest::keepTree(v.view, QStringLiteral("comment-list-") + tag());

    l->unDisplay();
    QCOMPARE(v.grab(), hidden);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestCommentListViews::listTouchesActAtTheirPlace() {
    TestApp t({{"tutorial_flg", "1"}});
    CommentListMc *l = t->comment_list_mc;
    fill(t);
    viewtest::View v(t, l, QStringLiteral("Comment"), QStringLiteral("CommentList.qml"));
    QVERIFY(v.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    l->display("42", 1);
    auto *detail = qobject_cast<CommentDetailMc *>(t->child(QStringLiteral("comment_detail_mc")));
    v.touch(rowCentre(3)); // the deleted comment
    QVERIFY(!detail->displayFlg);
    v.touch(rowCentre(2));
    QVERIFY(detail->displayFlg);
    detail->unDisplay();
    v.touch(BACK_PAGE); // disabled on page 1
    QCOMPARE(l->paging->page(), 1);
    v.touch(NEXT_PAGE);
    QCOMPARE(l->paging->page(), 2);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(rowCentre(5)); // an empty place
    QVERIFY(!detail->displayFlg);
    v.touch(BACK_PAGE);
    QCOMPARE(l->paging->page(), 1);
    t.device.time.frames(Btn::PRESS_FRAMES);

    // The text typed into the field reaches the clip; the write control checks it.
    QQuickItem *input = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("commentInput"));
    QVERIFY(input);
    input->forceActiveFocus();
    type(v.view, "good move");
    QCOMPARE(l->text("commentTxt"), QStringLiteral("good move"));
    v.touch(WRITE);
    QCOMPARE(l->comment_confirm_mc->state(), int(C::Confirm));
    v.touch(rowCentre(1)); // the rows beneath take no touch
    QVERIFY(!detail->displayFlg);
    v.touch(CONFIRM_NO);
    QVERIFY(!l->comment_confirm_mc->displayFlg);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(WRITE);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(CONFIRM_YES);
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(t.device.http.posts.first().url.path().endsWith("comments/commentWrite"));
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(MINI_BACK);
    QVERIFY(!l->displayFlg);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// A game without comments says so instead of showing nine blank places; the note goes with
// the first comment.
void TestCommentListViews::emptyGameSaysSo() {
    TestApp t({{"tutorial_flg", "1"}});
    CommentListMc *l = t->comment_list_mc;
    viewtest::View v(t, l, QStringLiteral("Comment"), QStringLiteral("CommentList.qml"));
    QVERIFY(v.ready());
    Rows none;
    none.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    for (int s = 1; s <= 9; ++s)
        none.rows.insert(s, Record());
    t->commentListData.insert(QStringLiteral("43"), none);
    l->display("43", 0);
    v.grab();
    const QString note = QStringLiteral("まだコメントはありません");
    QVERIFY(a11ytest::byName(v.view, QAccessible::StaticText, note));
    keep(v.grab(), QStringLiteral("view-comment-list-none"));
    l->unDisplay();
    fill(t);
    l->display("42", 1);
    v.grab();
    QVERIFY(!a11ytest::byName(v.view, QAccessible::StaticText, note));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// The main field counts its text as the write pop-up does, in the warning colour past 140.
void TestCommentListViews::mainFieldCounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("over");
    QTest::addRow("empty") << QString() << "0 / 140" << false;
    QTest::addRow("typed") << "good move"
                           << "9 / 140" << false;
    QTest::addRow("at the limit") << QString(140, u'歩') << "140 / 140" << false;
    QTest::addRow("past the limit") << QString(141, u'歩') << "141 / 140" << true;
}

void TestCommentListViews::mainFieldCounts() {
    QFETCH(QString, typed);
    QFETCH(QString, count);
    QFETCH(bool, over);
    TestApp t({{"tutorial_flg", "1"}});
    CommentListMc *l = t->comment_list_mc;
    fill(t);
    viewtest::View v(t, l, QStringLiteral("Comment"), QStringLiteral("CommentList.qml"));
    QVERIFY(v.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    l->display("42", 1);
    QQuickItem *input = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("commentInput"));
    QQuickItem *counter = v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("commentCount"));
    QVERIFY(input && counter);
    if (typed.size() < 20) {
        input->forceActiveFocus();
        type(v.view, typed.toLatin1().constData());
    } else {
        l->typed("commentTxt", typed);
    }
    QCOMPARE(counter->property("text").toString(), count);
    QCOMPARE(counter->property("color").value<QColor>() == QColor(0x9c, 0x3b, 0x22), over);
    // The count stands clear of the text being typed.
    const QRectF field = input->mapRectToScene(QRectF(0, 0, input->width(), input->height()));
    QVERIFY(!field.intersects(counter->mapRectToScene(QRectF(0, 0, counter->width(), counter->height()))));
    keep(v.grab(), QStringLiteral("view-comment-list-count-") + QString(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestCommentListViews::popupLooksDraw_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("look");
    QTest::addRow("reply") << int(ZavoniConst::COMMENT_CODE_GAME) << int(C::Hidden);
    QTest::addRow("standard") << int(ZavoniConst::COMMENT_CODE_STANDARD) << int(C::Hidden);
    QTest::addRow("plan") << int(ZavoniConst::COMMENT_CODE_PLAN) << int(C::Hidden);
    QTest::addRow("reply confirm") << int(ZavoniConst::COMMENT_CODE_GAME) << int(C::Confirm);
    QTest::addRow("plan too long") << int(ZavoniConst::COMMENT_CODE_PLAN) << int(C::TooLong);
    QTest::addRow("standard already written") << int(ZavoniConst::COMMENT_CODE_STANDARD) << int(C::AlreadyWritten);
}

void TestCommentListViews::popupLooksDraw() {
    QFETCH(int, mode);
    QFETCH(int, look);
    TestApp t({{"tutorial_flg", "1"}});
    CommentPopMc *pop = mode == ZavoniConst::COMMENT_CODE_PLAN
                            ? t->plan_field_mc->comment_pop_mc
                            : qobject_cast<CommentPopMc *>(t->child(QStringLiteral("comment_pop_mc")));
    viewtest::View v(t, pop, QStringLiteral("Comment"), QStringLiteral("CommentPop.qml"));
    QVERIFY(v.ready());
    const QImage hidden = v.grab();
    if (mode == ZavoniConst::COMMENT_CODE_GAME) {
        pop->displayForGame("42", "1012");
        pop->setText(QStringLiteral(">>12 "));
    } else if (mode == ZavoniConst::COMMENT_CODE_PLAN) {
        const QString plan = look == C::TooLong ? QString(139, u'歩') : QStringLiteral("▲7六歩 △3四歩 ▲2六歩");
        pop->displayForPlan("42", QStringLiteral("  ") + plan, "F", "7776FU_3334FU_2726FU_");
    } else {
        pop->display("8", 3);
        pop->typed("commentTxt", QStringLiteral("この定跡は初めて見ました"));
    }
    const QImage open = v.grab();
    QVERIFY2(open != hidden, "the pop-up draws nothing");
    QVERIFY(a11ytest::byObjectName(v.view, QStringLiteral("commentEdit")));
    if (look != C::Hidden) {
        if (look == C::AlreadyWritten)
            t->writeFlg = true;
        if (look == C::Confirm)
            pop->typed("commentTxt", QStringLiteral(">>12 同感です、ここは▲7六歩ですね"));
        pop->onWrite();
        QCOMPARE(pop->standard_comment_confirm_mc->state(), look);
        QVERIFY2(v.grab() != open, "the confirmation draws nothing");
        QVERIFY(!a11ytest::byObjectName(v.view, QStringLiteral("commentEdit")));
    }
    const QStringList found = a11ytest::problems(v.view);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    keep(v.grab(), QStringLiteral("view-comment-pop-") + tag());
    a11ytest::keepTree(v.view, QStringLiteral("comment-pop-") + tag());
    pop->unDisplay();
    QCOMPARE(v.grab(), hidden);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestCommentListViews::popupTouchesAndScreenReader() {
    GamePop g;
    TestApp &t = g.t;
    CommentPopMc *pop = g.pop;
    viewtest::View &v = g.v;
    QVERIFY(g.typing());
    pop->setText(QStringLiteral(">>12 "));
    QTest::keyClick(&v.view, Qt::Key_End);
    type(v.view, "yes");
    QCOMPARE(pop->text("commentTxt"), QStringLiteral(">>12 yes"));
    v.touch(POP_WRITE);
    QCOMPARE(pop->standard_comment_confirm_mc->state(), int(C::Confirm));
    // The confirmation's yes by a screen reader's press: one post.
    QVERIFY(a11ytest::press(a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("投稿する"))));
    QCOMPARE(t.device.http.posts.size(), 1);
    QVERIFY(!pop->standard_comment_confirm_mc->displayFlg);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch(POP_CLOSE);
    QVERIFY(!pop->displayFlg);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// In the pop-up's text Shift+Enter starts a new line and Enter writes, as the write control does
// (its confirmation comes up); nothing is sent before that confirmation's yes.
void TestCommentListViews::popupEnterWrites() {
    GamePop g;
    CommentPopMc *pop = g.pop;
    viewtest::View &v = g.v;
    QVERIFY(g.typing());
    type(v.view, "ab");
    QTest::keyClick(&v.view, Qt::Key_Return, Qt::ShiftModifier);
    type(v.view, "cd");
    QCOMPARE(pop->text("commentTxt"), QStringLiteral("ab\ncd"));
    QVERIFY(!pop->standard_comment_confirm_mc->displayFlg);
    QTest::keyClick(&v.view, Qt::Key_Return);
    QCOMPARE(pop->text("commentTxt"), QStringLiteral("ab\ncd"));
    QCOMPARE(pop->standard_comment_confirm_mc->state(), int(C::Confirm));
    QVERIFY(g.t.device.http.posts.isEmpty());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// A comment wraps where Japanese text may break: a closing mark never starts a line (before, the
// text broke at any character and left "。" alone at a line's head), and a run with no break
// opportunity still wraps inside the field instead of running past it.
void TestCommentListViews::popupWrapsAsJapaneseIsSet() {
    GamePop g;
    QVERIFY(g.typing());
    QQuickItem *edit = g.v.view.rootObject()->findChild<QQuickItem *>(QStringLiteral("commentEdit"));
    const auto rectAt = [edit](int i) {
        QRectF r;
        QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, i));
        return r;
    };
    // Whatever the field's width, one of these lines puts the mark at the end of a line.
    for (int n = 10; n <= 60; ++n) {
        const QString text = QString(n, u'あ') + u'。';
        edit->setProperty("text", text);
        QCOMPARE(rectAt(int(n)).y(), rectAt(int(n - 1)).y());
    }

    edit->setProperty("text", QString(60, u'w'));
    QVERIFY(edit->property("lineCount").toInt() > 1);
    QVERIFY(edit->property("contentWidth").toReal() <= edit->width());
}

// The standards open the pop-up over their own screens: it must not be drawn beneath them.
void TestCommentListViews::popupDrawsOverTheScreensOfEveryRoom() {
    TestApp t({{"tutorial_flg", "1"}});
    QStringList order;
    for (const QVariant &v : t->views())
        order << qvariant_cast<QObject *>(v.toMap().value("mc"))->objectName();
    const qsizetype pop = order.indexOf("comment_pop_mc");
    QVERIFY(pop >= 0);
    for (const char *beneath : {"comment_list_mc", "standard_comment_mc", "standard_description_mc", "kifu_regist_mc"})
        if (order.contains(beneath))
            QVERIFY2(order.indexOf(beneath) < pop, beneath);
    QVERIFY(t->child(QStringLiteral("comment_pop_mc")) &&
            t->child(QStringLiteral("comment_pop_mc"))->parent() == t.app.get());
}

QTEST_MAIN(TestCommentListViews)
#include "test_comment_list_views.moc"
