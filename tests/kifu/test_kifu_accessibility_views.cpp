// The record screens as a screen reader meets them: every state of the list and of the entry
// gives each control a role and a name and each square its place and piece; while a panel lies
// over a screen (the add confirmation, the settings panel) nothing beneath it is reachable, and
// once it closes everything is again; the notice of kept moves is read as an alert.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "kifu/KifuKept.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuSettingMc.h"
#include "kifu/KifuTopMc.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_KifuPlugin)

namespace {
using a11ytest::byName;
using viewtest::collect;
using viewtest::warnings;

QString tag() {
    return QString(QTest::currentDataTag()).replace(u' ', u'-');
}

// Eleven records, record 2 with three moves; `allCount` decides whether an add asks for coins.
void fill(TestApp &t, const char *allCount) {
    for (int n = 1; n <= 11; ++n)
        t->userKifu.rows.insert(n, {{"userKifuId", QString::number(n)},
                                    {"title", QStringLiteral("棋譜 %1").arg(n)},
                                    {"answerCsv", n == 2 ? "77760_33340_88221_" : ""}});
    t->userKifu.info.insert(QStringLiteral("count"), QStringLiteral("11"));
    t->userKifu.info.insert(QStringLiteral("maxpage"), QStringLiteral("2"));
    t->userKifu.info.insert(QStringLiteral("allCount"), QString::fromLatin1(allCount));
}

bool reachable(QQuickView &view, const char *name) {
    return byName(view, QAccessible::Button, QString::fromUtf8(name)) != nullptr;
}
} // namespace

class TestKifuAccessibilityViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }

    void listStatesRead_data() {
        QTest::addColumn<QString>("allCount");
        QTest::addColumn<QString>("coin");
        QTest::addColumn<QString>("panelControl"); // a control of the confirmation; empty for none
        QTest::newRow("list") << "9"
                              << "0"
                              << "";
        QTest::newRow("coin confirmation") << "11"
                                           << "25"
                                           << "やめる";
        QTest::newRow("not enough coins") << "11"
                                          << "0"
                                          << "コインを増やす";
    }
    void listStatesRead() {
        QFETCH(QString, allCount);
        QFETCH(QString, coin);
        QFETCH(QString, panelControl);
        TestApp t({{"tutorial_flg", "1"}});
        KifuTopMc *l = t->kifu_top_mc;
        viewtest::View v(t, l, QStringLiteral("Kifu"), QStringLiteral("KifuTop.qml"));
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        fill(t, qPrintable(allCount));
        t->userData.insert(QStringLiteral("coin"), coin);
        l->display();
        QCoreApplication::processEvents();
        QVERIFY(reachable(v.view, "＋ 棋譜を追加"));
        l->addKifu();
        QCoreApplication::processEvents();
        a11ytest::keepTree(v.view, QStringLiteral("kifu-list-") + tag());
        QStringList found = a11ytest::problems(v.view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        if (panelControl.isEmpty()) {
            QVERIFY(reachable(v.view, "更新"));
            return;
        }
        // The confirmation is all a reader reaches; closed, the list is back.
        QVERIFY(byName(v.view, QAccessible::Button, panelControl));
        for (const char *beneath : {"＋ 棋譜を追加", "更新", "戻る", "次へ ▶"})
            QVERIFY2(!reachable(v.view, beneath), beneath);
        l->add_confirm_mc->unDisplay();
        QCoreApplication::processEvents();
        QVERIFY(!byName(v.view, QAccessible::Button, panelControl));
        QVERIFY(reachable(v.view, "＋ 棋譜を追加"));
        found = a11ytest::problems(v.view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void keptNoticeIsSpoken() {
        TestApp t({{"tutorial_flg", "1"}});
        t->userData.insert(QStringLiteral("userId"), QStringLiteral("77"));
        KifuKept(t.device.stores, QStringLiteral("77")).keep(2, QStringLiteral("77760_"));
        KifuTopMc *l = t->kifu_top_mc;
        viewtest::View v(t, l, QStringLiteral("Kifu"), QStringLiteral("KifuTop.qml"));
        QVERIFY(v.ready());
        fill(t, "9");
        t->kifu_regist_mc->restoreKept();
        l->display();
        QCoreApplication::processEvents();
        viewtest::keep(v.grab(), QStringLiteral("view-kifu-kept"));
        const QString said = QStringLiteral("棋譜 2 の未保存の指し手を残しています。設定の「保存」で保存できます");
        QVERIFY(byName(v.view, QAccessible::StaticText, said));
        QCOMPARE(a11ytest::spoken(v.view), said);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void entryStatesRead_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("taps"); // kN piece, sFR sign
        QTest::addColumn<bool>("settings");
        QTest::newRow("at the start") << 0 << "" << false;
        QTest::newRow("in the middle") << 1 << "" << false;
        QTest::newRow("a piece selected") << 3 << "k11" << false;
        QTest::newRow("the promotion prompt") << 0 << "k38" << false;
        QTest::newRow("settings, something to save") << 3 << "k11 s44" << true;
        QTest::newRow("settings, nothing to save") << 3 << "" << true;
    }
    void entryStatesRead() {
        QFETCH(int, at);
        QFETCH(QString, taps);
        QFETCH(bool, settings);
        TestApp t({{"tutorial_flg", "1"}});
        KifuRegistMc *r = t->kifu_regist_mc;
        viewtest::View v(t, r, QStringLiteral("Kifu"), QStringLiteral("KifuRegist.qml"));
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        fill(t, "11");
        r->displayByUserKifuIdAndProgress(2, at);
        if (QTest::currentDataTag() == QByteArray("the promotion prompt")) {
            r->displayByUserKifuIdAndProgress(1, 0);
            r->board()->koma(3)->tap(0, 0);
            r->input()->sign(7, 6)->tap(0, 0);
            r->board()->koma(11)->tap(0, 0);
            r->input()->sign(3, 4)->tap(0, 0);
            taps = QStringLiteral("k38 s22");
        }
        for (const QString &s : taps.split(u' ', Qt::SkipEmptyParts)) {
            if (s[0] == u'k')
                r->board()->koma(s.mid(1).toInt())->tap(0, 0);
            else
                r->input()->sign(s[1].digitValue(), s[2].digitValue())->tap(0, 0);
        }
        if (settings)
            r->onSetting();
        QCoreApplication::processEvents();
        a11ytest::keepTree(v.view, QStringLiteral("kifu-entry-") + tag());
        const QStringList found = a11ytest::problems(v.view, r->board());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QCOMPARE(reachable(v.view, "設定"), !settings);
        QCOMPARE(reachable(v.view, "棋譜をWebに出力する"), settings);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

QTEST_MAIN(TestKifuAccessibilityViews)
#include "test_kifu_accessibility_views.moc"
