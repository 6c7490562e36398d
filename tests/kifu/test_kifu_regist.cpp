// Record entry and its settings: moves entered for both sides with the cut-off and the two
// kinds of promotion, stepping with its ends, the neighbouring records keeping their place,
// the save sweep with its failures, the title as typed and the output address.
#include "TestApp.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuSettingMc.h"
#include "net/VellConnector.h"
#include "shell/EffectMc.h"

#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);
// Sente's 2-file pawn walks up to 2三 and takes the pawn there while gote moves its edge
// pawns: at move 8 it stands on 2三, at move 10 (after taking the bishop) on 2二.
const QString WALK8 = QStringLiteral("27260_93940_26250_94950_25240_13140_24230_14150_");
const QString WALK10 = WALK8 + QStringLiteral("23220_15160_");

// A successful save answer: any answer without error.
const QByteArray OK = "mq=";

QString after(const QString &moves) {
    QString csv = DEFAULT;
    const QStringList codes = moves.split(u'_', Qt::SkipEmptyParts);
    for (int k = 0; k < codes.size(); ++k)
        csv = ZavoniUtil::getCsv(csv, codes[k], k % 2 == 0 ? 1 : 2);
    return csv;
}

// A position code as the board writes it back: 40 states, each followed by "_".
QString drawn(const QString &csv) {
    return csv.split(u'_').mid(0, 40).join(u'_') + u'_';
}

QList<Record> posts(const TestApp &t, const QString &path) {
    QList<Record> out;
    for (const FakeHttp::Post &p : t.device.http.posts)
        if (p.url.path().endsWith(path))
            out << FormCodec::decode(p.body).value_or(Record{});
    return out;
}

struct Entry {
    TestApp t{SEEN};
    KifuRegistMc *regist;
    // Records 1 to `moves.size()`, all in the cache, with these move lists.
    explicit Entry(const QStringList &moves = {QString()}) : regist(t->kifu_regist_mc) {
        t->userKifu.info.insert("count", QString::number(moves.size()));
        t->userKifu.info.insert("allCount", QString::number(moves.size()));
        for (int n = 1; n <= moves.size(); ++n)
            t->userKifu.rows.insert(n, {{"id", QString::number(100 + n)},
                                        {"userKifuId", QString::number(n)},
                                        {"title", QStringLiteral("対局%1").arg(n)},
                                        {"answerCsv", moves[n - 1]},
                                        {"editFlg", "0"}});
    }
    Record entry(int n) const { return t->userKifu.rows.value(n); }
    // Taps written as: kN piece N, sFR the sign of square F R, n / f promote / do not.
    void tap(const QString &taps) {
        MoveInput *in = regist->input();
        for (const QString &s : taps.split(u' ', Qt::SkipEmptyParts)) {
            const QString arg = s.mid(1);
            switch (s[0].unicode()) {
            case 'k':
                regist->board()->koma(arg.toInt())->tap(0, 0);
                break;
            case 's':
                in->sign(arg[0].digitValue(), arg[1].digitValue())->tap(0, 0);
                break;
            case 'n':
                in->nari_alert_mc->btn_nari_mc->press();
                break;
            case 'f':
                in->nari_alert_mc->btn_funari_mc->press();
                break;
            }
        }
    }
    // first back next last, as "1100" with 1 for an enabled control.
    QString controls() const {
        QString s;
        for (Btn *b : {regist->btn_play_first_mc, regist->btn_play_back_mc, regist->btn_play_next_mc,
                       regist->btn_play_finish_mc})
            s += b->allowed() ? u'1' : u'0';
        return s;
    }
    // The record controls guard themselves; their look says whether they act.
    static bool able(const Btn *b) { return b->state() != Btn::Disabled; }
    int teban() const { return regist->teban_mc->state(); }
    // Enters 7六歩 on record n from its initial position.
    void edit(int n) {
        regist->displayByUserKifuIdAndProgress(n, 0);
        tap(QStringLiteral("k3 s76"));
    }
};
} // namespace

class TestKifuRegist : public QObject {
    Q_OBJECT
private slots:
    void movesEntered_data() {
        QTest::addColumn<QString>("moves"); // the record as cached
        QTest::addColumn<int>("at");        // the move shown when the taps begin
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("expected"); // the move list afterwards
        QTest::addColumn<bool>("prompt");      // the promotion prompt was asked at some point
        QTest::newRow("both sides in turn") << "" << 0 << "k3 s76 k11 s34"
                                            << "77760_33340_" << false;
        QTest::newRow("a move the piece cannot make") << "" << 0 << "k3 s75"
                                                      << "" << false;
        QTest::newRow("gote's piece while sente moves") << "" << 0 << "k11 s34"
                                                        << "" << false;
        QTest::newRow("in the middle cuts the rest") << "77760_33340_27260_" << 1 << "k5 s94"
                                                     << "77760_93940_" << false;
        QTest::newRow("at the start cuts everything") << "77760_33340_" << 0 << "k15 s26"
                                                      << "27260_" << false;
        QTest::newRow("asked, promoted") << WALK10 << 8 << "k15 s22 n" << WALK8 + "23221_" << true;
        QTest::newRow("asked, not promoted") << WALK10 << 8 << "k15 s22 f" << WALK8 + "23220_" << true;
        QTest::newRow("forced, never asked") << WALK10 << 10 << "k15 s21" << WALK10 + "22211_" << false;
    }
    void movesEntered() {
        QFETCH(QString, moves);
        QFETCH(int, at);
        QFETCH(QString, taps);
        QFETCH(QString, expected);
        QFETCH(bool, prompt);
        Entry e({moves});
        e.regist->displayByUserKifuIdAndProgress(1, at);
        QCOMPARE(e.regist->progress, at);
        bool asked = false;
        for (const QString &s : taps.split(u' ')) {
            e.tap(s);
            asked = asked || e.regist->input()->nari_alert_mc->isDisplayed();
        }
        QCOMPARE(asked, prompt);
        const bool changed = expected != moves;
        const int count = int(expected.count(u'_'));
        QCOMPARE(e.entry(1).value("answerCsv"), changed ? expected : moves);
        QCOMPARE(e.entry(1).value("editFlg"), QString(changed ? "1" : "0"));
        if (!changed)
            return;
        const KifuPositions &pl = e.t->userKifuDetail.value(1);
        QCOMPARE(pl.answerCsv, expected);
        QCOMPARE(pl.maxProgress, count);
        QCOMPARE(pl.entries.size(), count);
        QCOMPARE(pl.entries.last().csv, after(expected));
        QCOMPARE(e.regist->progress, count);
        QCOMPARE(e.regist->maxProgress, count);
        QCOMPARE(e.regist->csv, after(expected));
        QCOMPARE(e.regist->board()->csv(), drawn(after(expected)));
        QCOMPARE(e.teban(), count % 2 == 0 ? int(KifuRegistMc::Sente) : int(KifuRegistMc::Gote));
        QCOMPARE(e.controls(), QString("1100"));
        // The move list holds the new line and marks its last move.
        QCOMPARE(e.regist->moveList()->moves().size(), count + 1);
        QCOMPARE(e.regist->moveList()->current(), count);
        QCOMPARE(e.regist->moveList()->moves().last(),
                 MoveList::notate(count == 1 ? DEFAULT : after(expected.left(6 * (count - 1))),
                                  {expected.mid(6 * (count - 1), 5)}, count % 2 == 1 ? 1 : 2)
                     .value(0));
        // The next move is the other side's, and the list read back steps through the new moves.
        QVERIFY(e.regist->input()->selectionableFlg);
        e.regist->playFirst();
        QCOMPARE(e.regist->board()->csv(), drawn(DEFAULT));
        e.regist->playFinish();
        QCOMPARE(e.regist->board()->csv(), drawn(after(expected)));
    }

    void theNewRecordStartsAtTheInitialPosition() {
        Entry e({"77760_"});
        e.t->userKifu.rows.insert(2, {{"userKifuId", "2"}, {"title", QStringLiteral("新しい棋譜")}, {"answerCsv", ""}});
        e.t->userKifuDetail[2].answerCsv = "99999_";
        e.regist->displayNew(2);
        QVERIFY(e.regist->displayFlg);
        QCOMPARE(e.regist->text("titleTxt"), QStringLiteral("[2]新しい棋譜"));
        QCOMPARE(e.regist->board()->csv(), drawn(DEFAULT));
        QCOMPARE(e.controls(), QString("0000"));
        QCOMPARE(e.teban(), int(KifuRegistMc::Sente));
        QVERIFY(e.t->userKifuDetail.value(2).answerCsv.isEmpty());
    }

    void stepping_data() {
        QTest::addColumn<QString>("steps"); // F first, B back, N next, L last
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("controls");
        QTest::newRow("opened at the last move") << "" << 3 << "1100";
        QTest::newRow("one back") << "B" << 2 << "1111";
        QTest::newRow("to the first") << "F" << 0 << "0011";
        QTest::newRow("back past the first stays") << "FB" << 0 << "0011";
        QTest::newRow("forward past the last stays") << "N" << 3 << "1100";
        QTest::newRow("first then one forward") << "FN" << 1 << "1111";
        QTest::newRow("first then last") << "FL" << 3 << "1100";
        // A row of the move list goes where the controls would.
        QTest::newRow("list: the start") << "0" << 0 << "0011";
        QTest::newRow("list: a middle move") << "01" << 1 << "1111";
        QTest::newRow("list: the last move") << "F3" << 3 << "1100";
    }
    void stepping() {
        QFETCH(QString, steps);
        QFETCH(int, progress);
        QFETCH(QString, controls);
        const QString moves = QStringLiteral("77760_33340_88220_");
        Entry e({moves});
        e.regist->displayByUserKifuIdAndProgress(1, 3);
        for (QChar c : steps) {
            if (c.isDigit()) {
                e.regist->moveList()->choose(c.digitValue());
                continue;
            }
            Btn *b = c == u'F'   ? e.regist->btn_play_first_mc
                     : c == u'B' ? e.regist->btn_play_back_mc
                     : c == u'N' ? e.regist->btn_play_next_mc
                                 : e.regist->btn_play_finish_mc;
            b->press();
        }
        QCOMPARE(e.regist->progress, progress);
        QCOMPARE(e.regist->moveList()->current(), progress);
        QCOMPARE(e.controls(), controls);
        QCOMPARE(e.teban(), progress % 2 == 0 ? int(KifuRegistMc::Sente) : int(KifuRegistMc::Gote));
        QCOMPARE(e.regist->board()->csv(), drawn(after(moves.left(6 * progress))));
        QCOMPARE(e.regist->input()->userTurnCode, progress % 2 == 0 ? 1 : 2);
    }

    void openedAtTheStartStepsForward() {
        Entry e({"77760_33340_"});
        e.regist->displayByUserKifuIdAndProgress(1, 0);
        QCOMPARE(e.controls(), QString("0011"));
        QCOMPARE(e.teban(), int(KifuRegistMc::Sente));
        e.regist->playNext();
        QCOMPARE(e.regist->progress, 1);
        QCOMPARE(e.regist->board()->csv(), drawn(after("77760_")));
        e.regist->playFinish();
        QCOMPARE(e.regist->board()->csv(), drawn(after("77760_33340_")));
    }

    void aStepDropsTheSelection() {
        Entry e({"77760_33340_"});
        e.regist->displayByUserKifuIdAndProgress(1, 2);
        e.tap("k3");
        QVERIFY(e.regist->input()->selectionFlg);
        e.regist->btn_play_back_mc->press();
        QVERIFY(!e.regist->input()->selectionFlg);
        QCOMPARE(e.entry(1).value("answerCsv"), QString("77760_33340_"));
    }

    void thePromptHoldsEveryOtherControl() {
        Entry e({WALK10, "77760_"});
        e.regist->displayByUserKifuIdAndProgress(1, 8);
        e.tap("k15 s22");
        QVERIFY(e.regist->input()->nari_alert_mc->isDisplayed());
        for (Btn *b : {e.regist->btn_play_first_mc, e.regist->btn_play_back_mc, e.regist->btn_play_finish_mc,
                       e.regist->btn_kifu_next_mc, e.regist->btn_setting_mc, e.regist->btn_back_mini_mc})
            b->press();
        QVERIFY(e.regist->displayFlg);
        QCOMPARE(e.regist->userKifuId, 1);
        QCOMPARE(e.regist->progress, 8);
        QVERIFY(!e.regist->setting()->displayFlg);
        e.tap("n");
        QCOMPARE(e.entry(1).value("answerCsv"), WALK8 + "23221_");
    }

    void theNeighboursKeepTheirPlace() {
        Entry e({"77760_", "77760_33340_", "27260_83840_26250_"});
        e.regist->displayByUserKifuIdAndProgress(2, 2);
        QVERIFY(e.able(e.regist->btn_kifu_back_mc));
        QVERIFY(e.able(e.regist->btn_kifu_next_mc));
        e.regist->playBack();
        e.regist->onKifuNext();
        // First visit: the record opens at its last move.
        QCOMPARE(e.regist->userKifuId, 3);
        QCOMPARE(e.regist->progress, 3);
        QVERIFY(!e.able(e.regist->btn_kifu_next_mc));
        QCOMPARE(e.regist->text("titleTxt"), QStringLiteral("[3]対局3"));
        e.regist->playFirst();
        e.regist->onKifuNext(); // past the count: nothing
        QCOMPARE(e.regist->userKifuId, 3);
        e.regist->onKifuBack();
        QCOMPARE(e.regist->userKifuId, 2);
        QCOMPARE(e.regist->progress, 1);
        QCOMPARE(e.teban(), int(KifuRegistMc::Gote));
        QCOMPARE(e.regist->board()->csv(), drawn(after("77760_")));
        e.regist->onKifuNext();
        QCOMPARE(e.regist->progress, 0);
        QCOMPARE(e.regist->board()->csv(), drawn(DEFAULT));
        e.regist->onKifuBack();
        e.regist->onKifuBack();
        QCOMPARE(e.regist->userKifuId, 1);
        QCOMPARE(e.regist->progress, 1);
        QVERIFY(!e.able(e.regist->btn_kifu_back_mc));
        e.regist->onKifuBack();
        QCOMPARE(e.regist->userKifuId, 1);
    }

    void aNeighbourNotCachedIsNotReached() {
        Entry e({"77760_", "77760_"});
        e.t->userKifu.info.insert("count", "3");
        e.regist->displayByUserKifuIdAndProgress(2, 1);
        e.regist->onKifuNext();
        QCOMPARE(e.regist->userKifuId, 2);
    }

    void editsSurviveLeavingAndComingBack() {
        Entry e({"77760_", ""});
        e.regist->displayByUserKifuIdAndProgress(1, 1);
        e.tap("k11 s34");
        e.regist->onKifuNext();
        e.regist->onKifuBack();
        QCOMPARE(e.regist->progress, 2);
        QCOMPARE(e.regist->maxProgress, 2);
        QCOMPARE(e.regist->board()->csv(), drawn(after("77760_33340_")));
        QCOMPARE(e.entry(1).value("editFlg"), QString("1"));
    }

    void saveSweep_data() {
        QTest::addColumn<QList<int>>("edited");
        QTest::addColumn<QStringList>("answers"); // one per save sent, in turn
        QTest::addColumn<QList<int>>("sent");     // the records whose saves went out
        QTest::addColumn<QList<int>>("waiting");  // the records still waiting afterwards
        QTest::addColumn<int>("effect");          // the last notice
        QTest::newRow("two edited, both saved")
            << QList<int>{2, 5} << QStringList{"", ""} << QList<int>{2, 5} << QList<int>{} << ZavoniConst::EFFECT_SAVE;
        QTest::newRow("the first fails: the sweep stops, nothing is lost")
            << QList<int>{2, 5} << QStringList{"error=3"} << QList<int>{2} << QList<int>{2, 5}
            << ZavoniConst::EFFECT_ERROR_SAVE;
        QTest::newRow("the second fails") << QList<int>{2, 5} << QStringList{"", "error=2"} << QList<int>{2, 5}
                                          << QList<int>{5} << ZavoniConst::EFFECT_ERROR_SAVE;
        QTest::newRow("a lost session keeps its own notice") << QList<int>{3} << QStringList{"error=1"} << QList<int>{3}
                                                             << QList<int>{} << ZavoniConst::EFFECT_ERROR_SESSION;
        QTest::newRow("nothing waiting sends nothing")
            << QList<int>{} << QStringList{} << QList<int>{} << QList<int>{} << ZavoniConst::EFFECT_NONE;
    }
    void saveSweep() {
        QFETCH(QList<int>, edited);
        QFETCH(QStringList, answers);
        QFETCH(QList<int>, sent);
        QFETCH(QList<int>, waiting);
        QFETCH(int, effect);
        Entry e({"", "", "", "", "", ""});
        for (int n : edited)
            e.edit(n);
        e.regist->displayByUserKifuIdAndProgress(1, 0);
        e.regist->btn_setting_mc->press();
        KifuSettingMc *panel = e.regist->setting();
        QVERIFY(panel->displayFlg);
        QCOMPARE(panel->saveLook(),
                 edited.isEmpty() ? int(KifuSettingMc::NothingToSave) : int(KifuSettingMc::SaveWaiting));
        const int before = int(e.t.device.http.posts.size());
        panel->btn_save_mc->press();
        for (const QString &a : answers)
            QVERIFY(e.t.device.http.answer(a.isEmpty() ? OK : a.toUtf8()));
        const QList<Record> saves = posts(e.t, "kifus/saveKifu");
        QCOMPARE(saves.size(), sent.size());
        QCOMPARE(int(e.t.device.http.posts.size()) - before, sent.size());
        for (int i = 0; i < sent.size(); ++i) {
            QCOMPARE(saves[i].value("user_kifu_id"), QString::number(sent[i]));
            QCOMPARE(saves[i].value("answer_csv"), QString("77760_"));
        }
        for (int n = 1; n <= 6; ++n)
            QVERIFY2(e.regist->isOnSaveNext(n) == waiting.contains(n), qPrintable(QString::number(n)));
        QCOMPARE(e.t->effect_mc->code(), effect);
        // The panel closes with the first successful save and stays open when none came.
        const bool anySaved = !answers.isEmpty() && answers[0].isEmpty();
        QCOMPARE(panel->displayFlg, !anySaved && effect != ZavoniConst::EFFECT_ERROR_SESSION);
    }

    void aFailedRecordGoesWithTheNextSave() {
        Entry e({"", "", ""});
        e.edit(1);
        e.edit(3);
        e.regist->onSave();
        QVERIFY(e.t.device.http.answer("error=3"));
        e.regist->onSave();
        QVERIFY(e.t.device.http.answer(OK));
        QVERIFY(e.t.device.http.answer(OK));
        const QList<Record> saves = posts(e.t, "kifus/saveKifu");
        QCOMPARE(saves.size(), 3);
        QCOMPARE(saves[1].value("user_kifu_id"), QString("1"));
        QCOMPARE(saves[2].value("user_kifu_id"), QString("3"));
        QVERIFY(!e.regist->isExistSave());
    }

    void aLostAnswerLosesNoMoves() {
        Entry e({"", ""});
        e.edit(2);
        e.regist->onSave();
        // No answer ever comes (the time-out has told the user); the record still waits.
        QVERIFY(e.regist->isOnSaveNext(2));
        e.regist->onSetting();
        QCOMPARE(e.regist->setting()->saveLook(), int(KifuSettingMc::SaveWaiting));
        e.regist->onSave();
        const QList<Record> saves = posts(e.t, "kifus/saveKifu");
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves[1].value("user_kifu_id"), QString("2"));
    }

    void aLateAnswerDoesNotRunASecondSweep() {
        Entry e({"", "", "", ""});
        e.edit(1);
        e.edit(3);
        e.edit(4);
        e.regist->onSave();
        e.regist->onSave();                  // the first answer seemed lost: record 1 goes again
        QVERIFY(e.t.device.http.answer(OK)); // the late answer of the first: record 3 goes
        QVERIFY(e.t.device.http.answer(OK)); // the answer of the second: no save beside 3's
        QCOMPARE(posts(e.t, "kifus/saveKifu").size(), 3);
        QVERIFY(e.t.device.http.answer(OK)); // record 3: record 4 goes
        QVERIFY(e.t.device.http.answer(OK));
        const QList<Record> saves = posts(e.t, "kifus/saveKifu");
        QCOMPARE(saves.size(), 4);
        QCOMPARE(saves[2].value("user_kifu_id"), QString("3"));
        QCOMPARE(saves[3].value("user_kifu_id"), QString("4"));
        QVERIFY(!e.regist->isExistSave());
    }

    // A record count far past any user's: the save sweep and the settings panel walk a bounded
    // range, and the next-record control finds no record past the cached ones.
    void aCountPastAnyListIsBounded() {
        Entry e({"", ""});
        e.t->userKifu.info.insert("count", "2147483647");
        e.edit(2);
        e.regist->onSave();
        QVERIFY(e.t.device.http.answer(OK));
        QCOMPARE(posts(e.t, "kifus/saveKifu").size(), 1);
        e.regist->onSetting();
        QCOMPARE(e.regist->setting()->saveLook(), int(KifuSettingMc::NothingToSave));
        e.regist->onSetting();
        QVERIFY(Entry::able(e.regist->btn_kifu_next_mc));
        e.regist->onKifuNext();
        QCOMPARE(e.regist->userKifuId, 2);
    }

    void noMoveBeneathTheSettingsPanel() {
        Entry e({""});
        e.regist->displayByUserKifuIdAndProgress(1, 0);
        e.tap("k3"); // chosen before the panel opens
        e.regist->onSetting();
        e.tap("s76 k3 s76");
        QCOMPARE(e.entry(1).value("answerCsv"), QString());
        QCOMPARE(e.regist->maxProgress, 0);
        e.regist->onSetting(); // closed: the board takes moves again
        e.tap("k3 s76");
        QCOMPARE(e.entry(1).value("answerCsv"), QString("77760_"));
        // Nor does a row of the move list take the board elsewhere beneath the panel.
        e.regist->onSetting();
        e.regist->moveList()->choose(0);
        QCOMPARE(e.regist->progress, 1);
    }

    void aReloadDropsNoUnsavedMoves() {
        Entry e({"", ""});
        e.edit(1);
        // The list's reload brings the record as the server holds it, with the mark cleared.
        e.t->userKifu.rows.insert(1, {{"userKifuId", "1"}, {"title", "x"}, {"answerCsv", ""}, {"editFlg", "0"}});
        QVERIFY(e.regist->isExistSave());
        e.regist->displayByUserKifuIdAndProgress(1, 0);
        QCOMPARE(e.regist->maxProgress, 1);
        QCOMPARE(e.entry(1).value("answerCsv"), QString("77760_"));
        QCOMPARE(e.entry(1).value("editFlg"), QString("1"));
        e.regist->onSave();
        QVERIFY(e.t.device.http.answer(OK));
        QCOMPARE(posts(e.t, "kifus/saveKifu").value(0).value("answer_csv"), QString("77760_"));
        QVERIFY(!e.regist->isExistSave());
        // Once saved, a reload's record is the one shown.
        e.t->userKifu.rows.insert(1, {{"userKifuId", "1"}, {"title", "x"}, {"answerCsv", "27260_"}, {"editFlg", "0"}});
        e.regist->displayByUserKifuIdAndProgress(1, 1);
        QCOMPARE(e.regist->board()->csv(), drawn(after("27260_")));
    }

    void aRecordAddedSinceTheListJoinsTheSweep() {
        Entry e({"", ""});
        e.t->userKifu.rows.insert(3, {{"userKifuId", "3"}, {"title", ""}, {"answerCsv", ""}});
        e.regist->displayNew(3);
        e.tap("k3 s76");
        QVERIFY(e.regist->isExistSave());
        e.regist->onSave();
        const QList<Record> saves = posts(e.t, "kifus/saveKifu");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves[0].value("user_kifu_id"), QString("3"));
        QCOMPARE(saves[0].value("answer_csv"), QString("77760_"));
    }

    void anEditDuringTheSaveStaysWaiting() {
        Entry e({""});
        e.edit(1);
        e.regist->onSave();
        e.tap("k11 s34");
        QVERIFY(e.t.device.http.answer(OK));
        QVERIFY(e.regist->isOnSaveNext(1));
        QCOMPARE(e.entry(1).value("answerCsv"), QString("77760_33340_"));
    }

    void theTitleGoesAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("ampersand and equals") << QStringLiteral("A&B=C");
        QTest::newRow("percent and spaces") << QStringLiteral("100% 勝つ 将棋");
        QTest::newRow("plus") << QStringLiteral("1+1=2");
        QTest::newRow("empty") << QString();
    }
    void theTitleGoesAsTyped() {
        QFETCH(QString, typed);
        Entry e({"", ""});
        e.regist->displayByUserKifuIdAndProgress(2, 0);
        e.regist->onSetting();
        KifuSettingMc *panel = e.regist->setting();
        QCOMPARE(panel->titleInput(), QStringLiteral("対局2"));
        panel->typed("titleTxt", typed);
        panel->btn_change_title_mc->press();
        const QList<Record> sent = posts(e.t, "kifus/saveTitle");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value("user_kifu_id"), QString("2"));
        QCOMPARE(sent[0].value("title"), typed);
        // The answer carries the title as stored, percent-encoded inside the form.
        const QByteArray stored = QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(typed)));
        QVERIFY(e.t.device.http.answer("userKifuId=2&title=" + stored));
        QCOMPARE(e.entry(2).value("title"), typed);
        QCOMPARE(e.regist->text("titleTxt"), "[2]" + typed);
        QVERIFY(!panel->displayFlg);
        QCOMPARE(e.t->effect_mc->code(), ZavoniConst::EFFECT_SAVE_TITLE);
    }

    void aTitleAnswerRetitlesOnlyItsRecord() {
        Entry e({"", ""});
        e.regist->displayByUserKifuIdAndProgress(1, 0);
        e.regist->onSetting();
        e.regist->setting()->typed("titleTxt", QStringLiteral("新題"));
        e.regist->onChangeTitle();
        e.regist->onSetting();
        e.regist->onKifuNext();
        QVERIFY(e.t.device.http.answer("userKifuId=1&title=%25E6%2596%25B0%25E9%25A1%258C"));
        QCOMPARE(e.entry(1).value("title"), QStringLiteral("新題"));
        QCOMPARE(e.regist->text("titleTxt"), QStringLiteral("[2]対局2"));
    }

    void aFailedTitleKeepsThePanelAndTheTitle() {
        Entry e({""});
        e.regist->displayByUserKifuIdAndProgress(1, 0);
        e.regist->onSetting();
        e.regist->setting()->typed("titleTxt", QStringLiteral("新題"));
        e.regist->onChangeTitle();
        QVERIFY(e.t.device.http.answer("error=3"));
        QCOMPARE(e.t->effect_mc->code(), ZavoniConst::EFFECT_ERROR_SAVE);
        QVERIFY(e.regist->setting()->displayFlg);
        QCOMPARE(e.entry(1).value("title"), QStringLiteral("対局1"));
        QCOMPARE(e.regist->text("titleTxt"), QStringLiteral("[1]対局1"));
    }

    void theOutputAddress_data() {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("taps"); // entered before the output, never saved
        QTest::addColumn<QString>("tail");
        QTest::newRow("saved moves") << "77760_33340_"
                                     << ""
                                     << "webs/outputKifu/77760_33340_";
        QTest::newRow("unsaved moves included") << "77760_"
                                                << "k11 s34"
                                                << "webs/outputKifu/77760_33340_";
        QTest::newRow("empty record") << ""
                                      << ""
                                      << "webs/outputKifu/";
    }
    void theOutputAddress() {
        QFETCH(QString, moves);
        QFETCH(QString, taps);
        QFETCH(QString, tail);
        Entry e({moves});
        e.regist->displayByUserKifuIdAndProgress(1, int(moves.count(u'_')));
        e.tap(taps);
        e.regist->onSetting();
        e.regist->setting()->btn_output_kifu_mc->press();
        QCOMPARE(e.t.device.opened.size(), 1);
        const QString url = e.t.device.opened[0].toString();
        QVERIFY2(url.endsWith(tail), qPrintable(url));
        QVERIFY2(url.startsWith(u"http"), qPrintable(url));
        QCOMPARE(url.left(url.size() - tail.size()) + tail, url);
        QVERIFY(e.t.device.http.posts.isEmpty());
    }
};

QTEST_MAIN(TestKifuRegist)
#include "test_kifu_regist.moc"
