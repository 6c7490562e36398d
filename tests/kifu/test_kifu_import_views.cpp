// The settings panel's record import as the user and a screen reader meet it: the control
// named and pressed through accessibility, the reason of a refused text read as an alert and
// drawn inside the panel, the panel's states free of warnings.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuSettingMc.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_KifuPlugin)

namespace {
using viewtest::collect;
using viewtest::keep;
using viewtest::warnings;
} // namespace

class TestKifuImportViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }

    void importThroughAccessibility() {
        TestApp t({{"tutorial_flg", "1"}});
        t->userKifu.info.insert("count", "1");
        t->userKifu.rows.insert(1, {{"userKifuId", "1"}, {"title", QStringLiteral("研究")}, {"answerCsv", ""}});
        viewtest::View v(t, t->kifu_regist_mc, QStringLiteral("Kifu"), QStringLiteral("KifuRegist.qml"));
        QVERIFY2(v.ready(), qPrintable(warnings.join(u'\n')));
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 0);
        r->onSetting();
        QVERIFY(r->setting()->displayFlg);
        QCOMPARE(a11ytest::problems(v.view), QStringList());

        t.device.clipboard.content = QStringLiteral("▲７六歩\n△７五歩\n");
        QAccessibleInterface *button =
            a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("クリップボードの棋譜を読み込む"));
        QVERIFY(a11ytest::press(button));
        const QString message = r->setting()->importMessage();
        QVERIFY(message.contains(QStringLiteral("2行目")));
        QAccessibleInterface *alert = a11ytest::byName(v.view, QAccessible::StaticText, message);
        QVERIFY(alert);
        QCOMPARE(a11ytest::spoken(v.view), message);
        // The reason is drawn inside the panel, clear of the news line.
        const QRect at = alert->rect();
        QVERIFY(at.top() >= 150 && at.bottom() < 688);
        QCOMPARE(a11ytest::problems(v.view), QStringList());
        keep(v.grab(), QStringLiteral("kifu-setting-import-refused"));
        QVERIFY(r->setting()->displayFlg);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

QTEST_MAIN(TestKifuImportViews)
#include "test_kifu_import_views.moc"
