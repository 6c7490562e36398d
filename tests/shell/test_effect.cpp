#include "TestApp.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"

#include <QTest>

// The notices of the effect overlay, counted in display frames of virtual time.
class TestEffect : public QObject {
    Q_OBJECT
    static constexpr int STAYS = 0;

private slots:
    void framesUntilTheNoticeEnds_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("frames"); // until it returns to 1; STAYS for none
        const QList<QPair<int, int>> table = {
            {ZavoniConst::EFFECT_LOGIN, STAYS},         {ZavoniConst::EFFECT_LOGIN_BONUS, STAYS},
            {ZavoniConst::EFFECT_TIMEOUT, STAYS},       {ZavoniConst::EFFECT_ERROR_SESSION, STAYS},
            {ZavoniConst::EFFECT_ERROR_SERVER, STAYS},  {ZavoniConst::EFFECT_CHANGE_ACOUNT, 31},
            {ZavoniConst::EFFECT_PARTICIPANT_1, STAYS}, {ZavoniConst::EFFECT_PARTICIPANT_2, 41},
            {ZavoniConst::EFFECT_VOTE_MAIN, 44},        {ZavoniConst::EFFECT_CLASS_UP, STAYS},
            {ZavoniConst::EFFECT_LOGIN_BONUS2, 39},     {ZavoniConst::EFFECT_COMMENT_WRITE, STAYS},
            {ZavoniConst::EFFECT_COMMENT_BLOCK, 27},    {ZavoniConst::EFFECT_COMMENT_DELETE, STAYS},
            {ZavoniConst::EFFECT_SAVE, STAYS},          {ZavoniConst::EFFECT_ERROR_SAVE, 36},
            {ZavoniConst::EFFECT_GIVEUP, 32},           {ZavoniConst::EFFECT_ALLGIVEUP, 35},
            {ZavoniConst::EFFECT_UNREACHABLE, STAYS},   {ZavoniConst::EFFECT_SAVE_TITLE, STAYS},
        };
        for (const auto &[code, frames] : table)
            QTest::addRow("%d", code) << code << frames;
    }
    void framesUntilTheNoticeEnds() {
        QFETCH(int, code);
        QFETCH(int, frames);
        TestApp t({{"tutorial_flg", "1"}});
        EffectMc *effect = t->effect_mc;
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_NONE);
        effect->setCode(code);
        QCOMPARE(effect->code(), code);
        // The numbered state is the code, so a dump reads the notice.
        QCOMPARE(effect->state(), code);
        if (frames == STAYS) {
            t.device.time.frames(600);
            QCOMPARE(effect->code(), code);
            return;
        }
        t.device.time.frames(frames - 1);
        QCOMPARE(effect->code(), code);
        t.device.time.frames(1);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_NONE);
        t.device.time.frames(100);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_NONE);
    }

    void anotherCodeReplacesTheNoticeAtOnce() {
        TestApp t({{"tutorial_flg", "1"}});
        EffectMc *effect = t->effect_mc;
        effect->setCode(ZavoniConst::EFFECT_CHANGE_ACOUNT);
        t.device.time.frames(20);
        effect->setCode(ZavoniConst::EFFECT_LOGIN);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_LOGIN);
        // The change notice's end step never comes: the login notice stays.
        t.device.time.frames(200);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_LOGIN);

        // A notice that ends by itself, set over another, counts its own frames from 0.
        effect->setCode(ZavoniConst::EFFECT_GIVEUP);
        t.device.time.frames(20);
        effect->setCode(ZavoniConst::EFFECT_COMMENT_BLOCK);
        t.device.time.frames(26);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_COMMENT_BLOCK);
        t.device.time.frames(1);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_NONE);
    }

    void theSameCodeDoesNotRestart() {
        TestApp t({{"tutorial_flg", "1"}});
        EffectMc *effect = t->effect_mc;
        effect->setCode(ZavoniConst::EFFECT_LOGIN_BONUS2);
        t.device.time.frames(30);
        effect->setCode(ZavoniConst::EFFECT_LOGIN_BONUS2);
        QCOMPARE(effect->frame(), 30);
        t.device.time.frames(9);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_NONE);
    }

    // A notice that stays plays once; the same code set after it has played is a new notice
    // (a second login in one run), while during its play it still goes on.
    void aStayingNoticePlaysAgainOnceItHasPlayed() {
        TestApp t({{"tutorial_flg", "1"}});
        EffectMc *effect = t->effect_mc;
        effect->setCode(ZavoniConst::EFFECT_LOGIN);
        t.device.time.frames(40);
        effect->setCode(ZavoniConst::EFFECT_LOGIN);
        QCOMPARE(effect->frame(), 40);
        t.device.time.frames(EffectMc::STAY_ANIMATION_FRAMES);
        QVERIFY(effect->playedOut());
        const int played = effect->frame();
        t.device.time.frames(10);
        QCOMPARE(effect->frame(), played); // nothing counts once it has played

        effect->setCode(ZavoniConst::EFFECT_LOGIN);
        QCOMPARE(effect->code(), ZavoniConst::EFFECT_LOGIN);
        QCOMPARE(effect->frame(), 0);
        t.device.time.frames(5);
        QCOMPARE(effect->frame(), 5);
        QVERIFY(!effect->playedOut());
    }

    // A tap on a notice puts it away: one that ends by itself ends, one that stays has played
    // (and plays again when set again).
    void aTapPutsTheNoticeAway_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("after");
        QTest::newRow("stays") << ZavoniConst::EFFECT_TIMEOUT << ZavoniConst::EFFECT_TIMEOUT;
        QTest::newRow("ends by itself") << ZavoniConst::EFFECT_GIVEUP << ZavoniConst::EFFECT_NONE;
    }
    void aTapPutsTheNoticeAway() {
        QFETCH(int, code);
        QFETCH(int, after);
        TestApp t({{"tutorial_flg", "1"}});
        EffectMc *effect = t->effect_mc;
        effect->setCode(code);
        t.device.time.frames(10);
        effect->dismiss();
        QCOMPARE(effect->code(), after);
        if (after != ZavoniConst::EFFECT_NONE) {
            QVERIFY(effect->playedOut());
            effect->setCode(code);
            QCOMPARE(effect->frame(), 0);
        }
    }

    void codesWithoutANoticeAreIgnored() {
        TestApp t({{"tutorial_flg", "1"}});
        t->effect_mc->setCode(ZavoniConst::EFFECT_TIMEOUT);
        t->effect_mc->setCode(0);
        t->effect_mc->setCode(ZavoniConst::EFFECT_SAVE_TITLE + 1);
        QCOMPARE(t->effect_mc->code(), ZavoniConst::EFFECT_TIMEOUT);
    }

    void voteTextIsReadAtTheFifteenthFrame() {
        TestApp t({{"tutorial_flg", "1"}});
        EffectMc *effect = t->effect_mc;
        Clip *main = effect->effect_vote_main_mc;
        // An earlier vote's text is not shown by the next vote notice.
        effect->setCode(ZavoniConst::EFFECT_VOTE_MAIN);
        effect->voteText = QString::fromUtf8("▲７六歩");
        t.device.time.frames(44);
        QCOMPARE(main->text("voteTxt"), QString::fromUtf8("▲７六歩"));

        effect->setCode(ZavoniConst::EFFECT_VOTE_MAIN);
        QCOMPARE(main->text("voteTxt"), QString());
        effect->voteText = QString::fromUtf8("△３四歩");
        t.device.time.frames(14);
        QCOMPARE(main->text("voteTxt"), QString());
        t.device.time.frames(1);
        QCOMPARE(main->text("voteTxt"), QString::fromUtf8("△３四歩"));
        // A change after the 15th frame is not read by this notice.
        effect->voteText = QStringLiteral("later");
        t.device.time.frames(10);
        QCOMPARE(main->text("voteTxt"), QString::fromUtf8("△３四歩"));
    }

    void userTurnPicksTheJoinNotice_data() {
        QTest::addColumn<int>("turnCode");
        QTest::addColumn<int>("code");
        QTest::newRow("sente") << int(ZavoniConst::TURN_CODE_SENTE) << ZavoniConst::EFFECT_PARTICIPANT_1;
        QTest::newRow("gote") << int(ZavoniConst::TURN_CODE_GOTE) << ZavoniConst::EFFECT_PARTICIPANT_2;
        QTest::newRow("any other") << 7 << ZavoniConst::EFFECT_PARTICIPANT_2;
    }
    void userTurnPicksTheJoinNotice() {
        QFETCH(int, turnCode);
        QFETCH(int, code);
        TestApp t({{"tutorial_flg", "1"}});
        t->effect_mc->exeUserTurn(turnCode);
        QCOMPARE(t->effect_mc->code(), code);
    }
};

QTEST_MAIN(TestEffect)
#include "test_effect.moc"
