// Keys in a window of the whole stage, delivered as the keyboard delivers them: an arrow the
// focused item does not take steps the record, Enter in a form's field sends the form once,
// Escape from the field closes its panel, and with no panel Escape does nothing.
#include "QuickItems.h"
#include "ViewFixture.h"
#include "core/Btn.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuSettingMc.h"
#include "shell/LoginFormMc.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {} // namespace

class TestStageKeys : public QObject {
    Q_OBJECT
private slots:
    void init() {
        viewtest::warnings.clear();
        qInstallMessageHandler(viewtest::collect);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void stepSendAndClose() {
        TestApp t({{"tutorial_flg", "1"}});
        t->login_form_mc->unDisplay();
        t->userKifu.rows.insert(1, {{"userKifuId", "1"}, {"title", "t"}, {"answerCsv", "77760_33340_27260_"}});
        t->userKifu.info.insert("count", "1");
        KifuRegistMc *r = t->kifu_regist_mc;
        r->displayByUserKifuIdAndProgress(1, 3);
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));

        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(r->progress, 2);
        t.device.time.frames(Btn::PRESS_FRAMES);
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(r->progress, 3);

        QVERIFY(t.press(QStringLiteral("kifu_regist_mc/btn_setting_mc")));
        QCoreApplication::processEvents();
        QQuickItem *input = itemNamed(view.rootObject(), QStringLiteral("titleInput"));
        QVERIFY(input);
        input->forceActiveFocus();
        QVERIFY(input->hasActiveFocus());
        // In the field the arrows move the cursor; the second Left, at its start, goes on up to
        // the stage, and still nothing steps beneath the panel.
        QTest::keyClick(&view, Qt::Key_End);
        QTest::keyClick(&view, Qt::Key_Left);
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(r->progress, 3);
        QTest::keyClick(&view, 'x');
        QCOMPARE(r->setting()->titleInput(), QStringLiteral("xt"));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(t.device.http.posts.size(), 1);
        QVERIFY(t.device.http.posts[0].url.path().endsWith(u"kifus/saveTitle"));

        t.device.time.frames(Btn::PRESS_FRAMES);
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(!r->setting()->displayFlg);
        t.device.time.frames(Btn::PRESS_FRAMES);
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(r->displayFlg);
        QCOMPARE(t.device.http.posts.size(), 1);
        QVERIFY2(viewtest::warnings.isEmpty(), qPrintable(viewtest::warnings.join(u'\n')));
    }
};

QTEST_MAIN(TestStageKeys)
#include "test_stage_keys.moc"
