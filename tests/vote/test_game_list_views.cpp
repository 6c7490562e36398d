// The views of the three game lists, loaded offscreen over a client of fakes: every list
// draws its rows without a QML warning, and a touch at a row or a control reaches its clip.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "core/Btn.h"
#include "shell/NoticeMc.h"
#include "vote/GameDetailMc.h"
#include "vote/GameListMc.h"
#include "vote/GameUnitMc.h"
#include "vote/OldGameListMc.h"
#include "vote/UnderGameListMc.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_VotePlugin)

namespace {
using viewtest::collect;
using viewtest::warnings;

struct View : viewtest::View {
    View(TestApp &t, QObject *mc, const QString &file) : viewtest::View(t, mc, QStringLiteral("Vote"), file) {}
};

using viewtest::keep;

Record row(const char *id, const char *title, const char *progress, const char *users, const char *cls,
           const char *status, const char *vote, const char *joined, const char *ready, const char *mark = "") {
    Record r = {{"id", id},
                {"title", QString::fromUtf8(title)},
                {"progress", progress},
                {"userCount", users},
                {"classNum", cls},
                {"status", status},
                {"voteFlg", vote},
                {"participantFlg", joined},
                {"readyVoteFlg", ready},
                {"beginner", "0"},
                {"yami", "0"},
                {"sente", "0"}};
    if (*mark)
        r.insert(QString::fromLatin1(mark), QStringLiteral("1"));
    return r;
}

// Page 2 of three, with every kind of row and three empty places at the end.
void fillCurrent(Rows &c) {
    for (int slot = 1; slot <= 24; ++slot)
        c.rows.insert(slot, row("1", "第1局", "1", "1", "3", "0", "0", "1", "0"));
    c.rows[9] = row("1208", "居飛車党の集い　春の陣", "23", "41", "3", "0", "1", "1", "0", "beginner");
    c.rows[10] = row("1207", "振り飛車で勝つ会", "56", "27", "2", "0", "1", "1", "1");
    c.rows[11] = row("1206", "Sクラス限定戦", "88", "52", "1", "0", "0", "0", "0", "yami");
    c.rows[12] = row("1205", "初手から考える将棋", "102", "19", "4", "0", "0", "0", "0", "sente");
    c.rows[13] = row("1204", "投了の相談中", "131", "33", "5", "0", "1", "1", "0");
    c.rows[13].insert(QStringLiteral("giveup"), QStringLiteral("0"));
    c.rows[14] = Record{};
    c.rows[15] = Record{};
    c.rows[16] = Record{};
    c.info.insert(QStringLiteral("mx"), QStringLiteral("3"));
}

void fillOwn(Rows &c) {
    c.rows.insert(1, row("1208", "居飛車党の集い　春の陣", "23", "41", "3", "0", "1", "1", "1", "beginner"));
    c.rows.insert(2, row("1190", "相居飛車の研究", "64", "30", "3", "0", "1", "1", "0"));
    c.rows.insert(3, row("1102", "みんなで矢倉", "117", "58", "4", "2", "0", "1", "0", "sente"));
    for (int slot = 4; slot <= 8; ++slot)
        c.rows.insert(slot, Record{});
    c.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
}

void fillOld(Rows &c) {
    const QList<Record> rows = {
        row("1102", "みんなで矢倉", "117", "58", "4", "1", "0", "1", "0", "sente"),
        row("1099", "中飛車一直線", "96", "44", "3", "2", "0", "0", "0"),
        row("1090", "闇の中の一局", "143", "61", "2", "3", "0", "1", "0", "yami"),
        row("1081", "初心者歓迎・第3回", "77", "25", "6", "4", "0", "0", "0", "beginner"),
        row("1075", "とても長いタイトルの対局は行の途中で省略されて表示されます", "201", "120", "1", "1", "0", "1",
            "0"),
    };
    for (int slot = 1; slot <= 16; ++slot) {
        Record r = slot <= rows.size() ? rows[slot - 1] : Record{};
        r.insert(QStringLiteral("mx"), QStringLiteral("2"));
        c.rows.insert(slot, r);
    }
}

QPointF rowCentre(int i) {
    return {240, 145.0 + (i - 1) * 66};
}
} // namespace

class TestGameListViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }
    void everyListDraws_data();
    void everyListDraws();
    void touchesActAtTheirPlace();
    void theGamesWaitingForTheUserAreMarked();
};

void TestGameListViews::everyListDraws_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("file");
    QTest::newRow("current games") << "game_list_mc"
                                   << "GameList.qml";
    QTest::newRow("own games") << "under_game_list_mc"
                               << "UnderGameList.qml";
    QTest::newRow("finished games") << "old_game_list_mc"
                                    << "OldGameList.qml";
}

void TestGameListViews::everyListDraws() {
    QFETCH(QString, screen);
    QFETCH(QString, file);
    TestApp t({{"tutorial_flg", "1"}});
    t->userData.insert(QStringLiteral("classNum"), QStringLiteral("3"));
    auto *mc = qobject_cast<GameListScreen *>(t->child(screen));
    QVERIFY(mc);
    View v(t, mc, file);
    QString why;
    for (const QQmlError &e : v.view.errors())
        why += e.toString() + u'\n';
    QVERIFY2(v.ready(), qPrintable(file + QStringLiteral(" did not load: ") + why + warnings.join(u'\n')));
    const QImage hidden = v.grab();

    fillCurrent(t.vote().gameListData);
    fillOwn(t.vote().underGameListData);
    fillOld(t.vote().oldGameListData);
    mc->paging->setPage(screen == u"game_list_mc" ? 2 : 1);
    mc->display();
    QCOMPARE(t.device.http.posts.size(), 0);
    const QImage shown = v.grab();
    keep(shown, QStringLiteral("view-%1").arg(QString(QTest::currentDataTag()).replace(u' ', u'-')));
    QVERIFY2(shown != hidden, "the list draws nothing");
    const QStringList found = a11ytest::problems(v.view);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

    mc->unDisplay();
    QCOMPARE(v.grab(), hidden);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void TestGameListViews::touchesActAtTheirPlace() {
    TestApp t({{"tutorial_flg", "1"}});
    t->userData.insert(QStringLiteral("classNum"), QStringLiteral("3"));
    fillCurrent(t.vote().gameListData);
    GameListMc *l = t->game_list_mc;
    View v(t, l, QStringLiteral("GameList.qml"));
    QVERIFY(v.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    l->display();
    v.touch({400, 682}); // next
    QCOMPARE(l->paging->page(), 2);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch({80, 682}); // back
    QCOMPARE(l->paging->page(), 1);
    t.device.time.frames(Btn::PRESS_FRAMES);
    v.touch({80, 682}); // disabled on the first page
    QCOMPARE(l->paging->page(), 1);
    v.touch({400, 682});
    QCOMPARE(l->paging->page(), 2);
    t.device.time.frames(Btn::PRESS_FRAMES);

    v.touch(rowCentre(3)); // locked: a notice says why
    QVERIFY(t->notice_mc->displayFlg);
    t->notice_mc->unDisplay();
    v.touch(rowCentre(5)); // given up
    v.touch(rowCentre(7)); // an empty place
    QVERIFY(l->displayFlg);
    QVERIFY(!t->game_detail_mc->displayFlg);
    v.touch(rowCentre(2));
    QVERIFY(!l->displayFlg);
    QVERIFY(t->game_detail_mc->displayFlg);
    QCOMPARE(t->game_detail_mc->gameTypeId, QStringLiteral("1207"));

    l->display();
    v.touch({414, 84}); // the small back control
    QVERIFY(!l->displayFlg);
    QCOMPARE(l->paging->page(), 2);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// The rows where the user's side is to move and the user has not voted carry the turn bar and
// say so; a voted row, a row of the side that waits and a game not joined do not.
void TestGameListViews::theGamesWaitingForTheUserAreMarked() {
    TestApp t({{"tutorial_flg", "1"}});
    t->userData.insert(QStringLiteral("classNum"), QStringLiteral("3"));
    Rows &c = t.vote().gameListData;
    c.rows.insert(1, row("31", "先手番で未投票", "4", "9", "3", "0", "1", "1", "0"));
    c.rows.insert(2, row("32", "後手番で未投票", "5", "9", "3", "0", "1", "1", "0"));
    c.rows.insert(3, row("33", "投票済み", "4", "9", "3", "0", "1", "1", "1"));
    c.rows.insert(4, row("34", "相手の手番", "5", "9", "3", "0", "0", "1", "0"));
    c.rows.insert(5, row("35", "未参加", "4", "9", "3", "0", "0", "0", "0"));
    for (int slot = 6; slot <= 8; ++slot)
        c.rows.insert(slot, Record{});
    c.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
    GameListMc *l = t->game_list_mc;
    View v(t, l, QStringLiteral("GameList.qml"));
    QVERIFY(v.ready());
    l->display();
    v.grab();
    QStringList marked;
    // The rows of a Repeater are its items' children, not the root's objects.
    QList<QQuickItem *> items = {v.view.rootObject()};
    for (qsizetype i = 0; i < items.size(); ++i)
        items.append(items[i]->childItems());
    for (QQuickItem *bar : items)
        if (bar->objectName() == u"turnBar" && bar->isVisible())
            marked.append(bar->parentItem()->property("unit").value<GameUnitMc *>()->gameTypeId);
    marked.sort();
    QCOMPARE(marked, (QStringList{"31", "32"}));
    QCOMPARE(l->unit(1)->vote_status_mc->state(), int(GameUnitMc::VoteMark));
    keep(v.grab(), QStringLiteral("view-your-turn"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

QTEST_MAIN(TestGameListViews)
#include "test_game_list_views.moc"
