// The keyboard as the stage hands it on: arrows step wherever there are step controls, Escape
// closes the top panel and nothing when none is open, Enter sends the form on top; a panel
// keeps the keys from the screen beneath it.
#include "TestApp.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuSettingMc.h"
#include "shell/ConfirmMc.h"
#include "shell/HelpMc.h"
#include "shell/LoginFormMc.h"
#include "shell/TopPageMc.h"
#include "standard/StandardDescriptionMc.h"
#include "vote/PlayFieldMc.h"
#include "vote/VoteData.h"

#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

// Record 1 of three moves open in entry at move `at`; the first start's login card, which would
// lie on top, is put away.
KifuRegistMc *entry(TestApp &t, int at) {
    t->login_form_mc->unDisplay();
    t->userKifu.rows.insert(1, {{"userKifuId", "1"}, {"title", "t"}, {"answerCsv", "77760_33340_27260_"}});
    t->userKifu.info.insert("count", "1");
    t->kifu_regist_mc->displayByUserKifuIdAndProgress(1, at);
    return t->kifu_regist_mc;
}

// The screen `which` at its first position, with three moves to step through; its move shown.
std::function<int()> open(TestApp &t, const QString &which) {
    t->login_form_mc->unDisplay();
    if (which == u"record entry") {
        KifuRegistMc *r = entry(t, 0);
        return [r] { return r->progress; };
    }
    if (which == u"replay") {
        t.vote().kifuData.insert(VoteData::recordKey("5"), {{"csv", DEFAULT}, {"actionCsv", "_77760_33340_27260_"}});
        PlayFieldMc *p = t->play_field_mc;
        p->display(QStringLiteral("5"));
        return [p] { return p->progress; };
    }
    // A description steps through entries 0 to maxProgress - 1.
    StandardEntries s;
    s.fields = {{"id", "7"}, {"maxProgress", "4"}, {"title", "t"}};
    for (const char *code : {"", "77760", "33340", "27260", "99999"})
        s.list.append({{"csv", DEFAULT}, {"handCode", code}, {"description", "d"}, {"handStr", "h"}});
    t->standardDescription.insert(7, s);
    StandardDescriptionMc *d = t->standard_description_mc;
    d->display(7);
    return [d] { return d->progress; };
}
} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void arrowsStep_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("record entry") << "record entry";
        QTest::newRow("replay") << "replay";
        QTest::newRow("standard description") << "standard description";
    }
    // Right to the last move and no further, Left back to the start and no further: the keys
    // act where the step controls would, and not where those are disabled.
    void arrowsStep() {
        QFETCH(QString, which);
        TestApp t(SEEN);
        const std::function<int()> progress = open(t, which);
        QCOMPARE(progress(), 0);
        QVERIFY(!t->keyPress(Qt::Key_Left));
        for (int k = 1; k <= 3; ++k) {
            t.device.time.frames(Btn::PRESS_FRAMES);
            QVERIFY(t->keyPress(Qt::Key_Right));
            QCOMPARE(progress(), k);
        }
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(!t->keyPress(Qt::Key_Right));
        QCOMPARE(progress(), 3);
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(t->keyPress(Qt::Key_Left));
        QCOMPARE(progress(), 2);
    }

    // The settings panel over record entry takes the keys: arrows do not step beneath it,
    // Escape closes it, and once it is gone Escape does nothing and the arrows step again.
    void panelOverSteps() {
        TestApp t(SEEN);
        KifuRegistMc *r = entry(t, 3);
        r->onSetting();
        QVERIFY(!t->keyPress(Qt::Key_Left));
        QCOMPARE(r->progress, 3);
        QVERIFY(t->keyPress(Qt::Key_Escape));
        QVERIFY(!r->setting()->displayFlg);
        QVERIFY(r->displayFlg);
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(!t->keyPress(Qt::Key_Escape));
        QVERIFY(r->displayFlg);
        QVERIFY(t->keyPress(Qt::Key_Left));
        QCOMPARE(r->progress, 2);
    }

    // Escape is the panel's close (or no) control; with no panel open it does nothing.
    void escapeClosesTheTopPanel() {
        TestApp t(SEEN);
        t->login_form_mc->unDisplay();
        t->displayTop();
        QVERIFY(!t->keyPress(Qt::Key_Escape));
        QVERIFY(t->top_page_mc->displayFlg);

        t->help_mc->display();
        QVERIFY(t->keyPress(Qt::Key_Escape));
        QVERIFY(!t->help_mc->displayFlg);
        QVERIFY(t->top_page_mc->displayFlg);

        // The record out over a replay: Escape closes it, the replay stays.
        t.vote().kifuData.insert(VoteData::recordKey("5"), {{"csv", DEFAULT}, {"actionCsv", "_77760_"}});
        t->play_field_mc->display(QStringLiteral("5"));
        QVERIFY(t.press(QStringLiteral("play_field_mc/btn_record_out_mc")));
        QVERIFY(!t->keyPress(Qt::Key_Right));
        QVERIFY(t->keyPress(Qt::Key_Escape));
        QVERIFY(!t->play_field_mc->recordOutPanel()->displayFlg);
        QVERIFY(t->play_field_mc->displayFlg);
        QCOMPARE(t->play_field_mc->progress, 0);

        bool yes = false;
        t->confirmKifuImport([&yes] { yes = true; });
        QVERIFY(t->confirm_mc->displayFlg);
        t.device.time.frames(Btn::PRESS_FRAMES);
        QVERIFY(t->keyPress(Qt::Key_Escape));
        QVERIFY(!t->confirm_mc->displayFlg);
        QVERIFY(!yes);
    }

    // Enter (Return or the keypad's) sends the form on top, once, as its send control does.
    void enterSendsTheForm_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterSendsTheForm() {
        QFETCH(int, key);
        TestApp t(SEEN);
        KifuRegistMc *r = entry(t, 3);
        r->onSetting();
        r->setting()->typed(QStringLiteral("titleTxt"), QStringLiteral("新しい題"));
        QVERIFY(t->keyPress(key));
        QCOMPARE(t.device.http.posts.size(), 1);
        QVERIFY(t.device.http.posts[0].url.path().endsWith(u"kifus/saveTitle"));
        QVERIFY(t.device.http.posts[0].body.contains(QUrl::toPercentEncoding(QStringLiteral("新しい題"))));
    }
};

QTEST_GUILESS_MAIN(TestKeys)
#include "test_keys.moc"
