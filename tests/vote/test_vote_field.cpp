// The vote field: one move through the board's move input, the pause before the one vote
// request, and what the vote answer does to the field, the detail record and the lists.
#include "TestApp.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"
#include "vote/GameDetailMc.h"
#include "vote/VoteFieldMc.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
const QHash<QString, QString> SEEN = {{QStringLiteral("tutorial_flg"), QStringLiteral("1")}};
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);
const QString ID = QStringLiteral("12");

// The position with some pieces changed: {number, state}.
QString with(const QString &csv, std::initializer_list<std::pair<int, const char *>> changes) {
    QStringList f = csv.split(u'_').mid(0, 40);
    for (const auto &[n, s] : changes)
        f[n - 1] = QString::fromLatin1(s);
    return f.join(u'_') + u'_';
}

// A position code as the board writes it back: 40 states, each followed by "_".
QString drawn(const QString &csv) {
    return csv.split(u'_').mid(0, 40).join(u'_') + u'_';
}

Record detail(const QString &csv, int turnCode) {
    return {{"id", ID},
            {"title", QStringLiteral("みんなで指そう 第3局")},
            {"csv", csv},
            {"handCode", "33340"},
            {"turnCode", QString::number(turnCode)},
            {"userTurnCode", QString::number(turnCode)},
            {"userHand", ""},
            {"candidate1", QStringLiteral("▲７六歩")},
            {"candidate2", QStringLiteral("▲２六歩")},
            {"candidate3", QStringLiteral("▲５六歩")},
            {"candidate4", QStringLiteral("▲６八銀")}};
}

QList<QUrlQuery> votes(const TestApp &t) {
    QList<QUrlQuery> out;
    for (const FakeHttp::Post &p : t.device.http.posts)
        if (p.url.path().endsWith(u"games/vote"))
            out << QUrlQuery(QString::fromUtf8(p.body));
    return out;
}

// Taps written as: kN piece N, sFR the sign of square F R, n / f promote / do not promote,
// m the marker.
void tapAll(VoteFieldMc *field, const QString &taps) {
    MoveInput *in = field->input();
    for (const QString &t : taps.split(u' ', Qt::SkipEmptyParts)) {
        const QString arg = t.mid(1);
        switch (t[0].unicode()) {
        case 'k':
            field->board()->koma(arg.toInt())->tap(0, 0);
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
        case 'm':
            field->board()->selection_mc->tap(0, 0);
            break;
        }
    }
}

// The vote text as the answer carries it: encoded once more inside the form.
QByteArray voteAnswer(const QString &text) {
    return "vt=" + QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

struct Field {
    TestApp t{SEEN};
    VoteFieldMc *field;
    explicit Field(const QString &csv = DEFAULT, int turnCode = 1) : field(t->vote_field_mc) {
        t->gameDetailData.insert(ID, detail(csv, turnCode));
        field->display(ID);
    }
    // Makes the move, lets the pause run out and leaves the vote request unanswered.
    void vote(const QString &taps = QStringLiteral("k3 s76")) {
        tapAll(field, taps);
        t.device.time.advance(400);
    }
};
} // namespace

class TestVoteField : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheRecord() {
        Field f;
        QVERIFY(f.field->displayFlg);
        QCOMPARE(f.field->text("titleTxt"), QStringLiteral("みんなで指そう 第3局"));
        QCOMPARE(f.field->text("gameTypeIdTxt"), ID);
        QCOMPARE(f.field->text("candidateTxt1"), QStringLiteral("▲７六歩"));
        QCOMPARE(f.field->text("candidateTxt4"), QStringLiteral("▲６八銀"));
        QCOMPARE(f.field->board()->csv(), drawn(DEFAULT));
        QCOMPARE(f.field->board()->whichCode(), 2);
        QVERIFY(!f.field->board()->selection_mc->lockFlg);
        QCOMPARE(f.field->board()->selection_mc->pos(), QPointF(400 - 2 * 46.5, 221 + 3 * 46.5)); // on 3四
        QVERIFY(f.field->input()->selectionableFlg);
    }

    void openingWithoutARecordShowsNothing() {
        TestApp t(SEEN);
        t->vote_field_mc->display(ID);
        QVERIFY(!t->vote_field_mc->displayFlg);
    }

    // The move as voted, by the kind of move.
    void moveCodes_data() {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("xyxyn");
        // A silver on 5四 reaching the zone, a pawn on 4二, a gold in sente's hand.
        const QString zone = with(DEFAULT, {{27, "5401"}, {5, "4201"}, {31, "0501"}});
        QTest::newRow("pawn") << DEFAULT << 1 << "k3 s76"
                              << "77760";
        QTest::newRow("gote pawn") << DEFAULT << 2 << "k7 s74"
                                   << "73740";
        QTest::newRow("promotion asked, taken") << zone << 1 << "k27 s53 n"
                                                << "54531";
        QTest::newRow("promotion asked, declined") << zone << 1 << "k27 s53 f"
                                                   << "54530";
        QTest::newRow("promotion forced") << zone << 1 << "k5 s41"
                                          << "42411";
        QTest::newRow("drop") << zone << 1 << "k31 s52"
                              << "05520";
    }
    void moveCodes() {
        QFETCH(QString, csv);
        QFETCH(int, turn);
        QFETCH(QString, taps);
        QFETCH(QString, xyxyn);
        Field f(csv, turn);
        const int effects = f.field->board()->selection_mc->effectCount();
        tapAll(f.field, taps);
        QCOMPARE(f.field->board()->selection_mc->effectCount(), effects + 1);
        QVERIFY(f.field->decided());
        // The pause: nothing before 400 ms, then exactly one request.
        f.t.device.time.advance(399);
        QCOMPARE(votes(f.t).size(), 0);
        f.t.device.time.advance(1);
        QCOMPARE(votes(f.t).size(), 1);
        QCOMPARE(votes(f.t)[0].queryItemValue("game_type_id"), ID);
        QCOMPARE(votes(f.t)[0].queryItemValue("xyxyn"), xyxyn);
        f.t.device.time.advance(5000);
        QCOMPARE(votes(f.t).size(), 1);
    }

    void aPromptWaitsForItsAnswer() {
        Field f(with(DEFAULT, {{27, "5401"}}));
        tapAll(f.field, QStringLiteral("k27 s53"));
        f.t.device.time.advance(5000);
        QCOMPARE(votes(f.t).size(), 0);
        QVERIFY(f.field->input()->nari_alert_mc->isDisplayed());
    }

    // After the move, neither pieces, signs, the marker nor a second move send anything more.
    void inputIsLockedOnceTheMoveIsMade() {
        Field f;
        tapAll(f.field, QStringLiteral("k3 s76 k4 s66 m k4"));
        QVERIFY(!f.field->input()->selectionableFlg);
        QCOMPARE(f.field->board()->koma(4)->xybn, QStringLiteral("6701"));
        f.t.device.time.advance(400);
        tapAll(f.field, QStringLiteral("k4 s66"));
        f.t.device.time.advance(1000);
        QCOMPARE(votes(f.t).size(), 1);
        QCOMPARE(votes(f.t)[0].queryItemValue("xyxyn"), QStringLiteral("77760"));
    }

    // Leaving during the pause sends nothing; opening again starts afresh on the record.
    void leavingDuringThePauseSendsNothing() {
        Field f;
        tapAll(f.field, QStringLiteral("k3 s76"));
        QVERIFY(f.field->btn_back_mini_mc->press());
        QVERIFY(!f.field->displayFlg);
        QVERIFY(f.t->game_detail_mc->displayFlg);
        QCOMPARE(f.t->game_detail_mc->gameTypeId, ID);
        f.field->display(ID);
        f.t.device.time.advance(1000);
        QCOMPARE(votes(f.t).size(), 0);
        QCOMPARE(f.field->board()->csv(), drawn(DEFAULT));
        QVERIFY(f.field->input()->selectionableFlg);
        QVERIFY(!f.field->input()->selectionFlg);
        QVERIFY(!f.field->board()->selection_mc->lockFlg);
        QVERIFY(!f.field->decided());
    }

    void reopeningAfterAHalfMadeMoveClearsIt() {
        Field f;
        tapAll(f.field, QStringLiteral("k3"));
        QVERIFY(f.field->input()->selectionFlg);
        f.field->miniBack();
        f.field->display(ID);
        QVERIFY(!f.field->input()->selectionFlg);
        QCOMPARE(f.field->input()->sign(7, 6)->state(), MovableSignMc::LOOK_NONE);
        tapAll(f.field, QStringLiteral("k4 s66"));
        f.t.device.time.advance(400);
        QCOMPARE(votes(f.t)[0].queryItemValue("xyxyn"), QStringLiteral("67660"));
    }

    // What each vote answer does.
    void voteAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("effect");     // the notice shown; 0: not the vote's
        QTest::addColumn<bool>("staysOpen"); // a session error logs out and closes the screens
        QTest::newRow("vote text") << voteAnswer(QStringLiteral("▲７六歩 に投票しました")) << true
                                   << ZavoniConst::EFFECT_VOTE_MAIN << false;
        QTest::newRow("no vote text") << QByteArray("x=1") << false << 0 << true;
        QTest::newRow("all gave up") << QByteArray("allGiveup=1") << false << ZavoniConst::EFFECT_ALLGIVEUP << true;
        QTest::newRow("all gave up, with a vote text")
            << QByteArray("allGiveup=1&vt=abc") << false << ZavoniConst::EFFECT_ALLGIVEUP << true;
        QTest::newRow("session error") << QByteArray("error=1&vt=abc") << false << 0 << false;
        QTest::newRow("server error") << QByteArray("error=2&vt=abc") << false << 0 << true;
    }
    void voteAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(int, effect);
        QFETCH(bool, staysOpen);
        Field f;
        f.t.vote().gameListData.rows.insert(1, {{"id", ID}, {"readyVoteFlg", "0"}});
        f.vote();
        QVERIFY(f.t.device.http.answer(body));
        const Record r = f.t->gameDetailData.value(ID);
        if (accepted) {
            QCOMPARE(f.t->effect_mc->code(), effect);
            QCOMPARE(f.t->effect_mc->voteText, QStringLiteral("▲７六歩 に投票しました"));
            QVERIFY(!f.field->displayFlg);
            QVERIFY(f.t->game_detail_mc->displayFlg);
            QCOMPARE(f.t->game_detail_mc->gameTypeId, ID);
            QCOMPARE(r.value("userHand"), QStringLiteral("▲７六歩 に投票しました"));
            QCOMPARE(f.t.vote().gameListData.rows[1].value("readyVoteFlg"), QStringLiteral("1"));
            // The text shows from the notice's 15th frame.
            f.t.device.time.frames(15);
            QCOMPARE(f.t->effect_mc->effect_vote_main_mc->text("voteTxt"), QStringLiteral("▲７六歩 に投票しました"));
        } else {
            if (effect)
                QCOMPARE(f.t->effect_mc->code(), effect);
            QVERIFY(f.t->effect_mc->code() != ZavoniConst::EFFECT_VOTE_MAIN);
            // The field stays open and locked, with the move tried.
            QCOMPARE(f.field->displayFlg, staysOpen);
            QVERIFY(!f.field->input()->selectionableFlg);
            QCOMPARE(f.field->board()->koma(3)->xybn, QStringLiteral("7601"));
            QCOMPARE(r.value("userHand"), QString());
            QCOMPARE(f.t.vote().gameListData.rows[1].value("readyVoteFlg"), QStringLiteral("0"));
        }
        QCOMPARE(votes(f.t).size(), 1);
    }

    // Every row of the game, in both lists and on any cached page, shows the voted mark.
    void everyRowOfTheGameIsMarked() {
        Field f;
        f.t.vote().gameListData.rows.insert(1, {{"id", ID}, {"readyVoteFlg", "0"}});
        f.t.vote().gameListData.rows.insert(2, {{"id", "7"}, {"readyVoteFlg", "0"}});
        f.t.vote().gameListData.rows.insert(11, {{"id", ID}});
        f.t.vote().gameListData.rows.insert(12, {});
        f.t.vote().underGameListData.rows.insert(3, {{"id", ID}, {"readyVoteFlg", "0"}});
        f.vote();
        QVERIFY(f.t.device.http.answer(voteAnswer(QStringLiteral("投票"))));
        QCOMPARE(f.t.vote().gameListData.rows[1].value("readyVoteFlg"), QStringLiteral("1"));
        QCOMPARE(f.t.vote().gameListData.rows[11].value("readyVoteFlg"), QStringLiteral("1"));
        QCOMPARE(f.t.vote().underGameListData.rows[3].value("readyVoteFlg"), QStringLiteral("1"));
        QCOMPARE(f.t.vote().gameListData.rows[2].value("readyVoteFlg"), QStringLiteral("0"));
        QVERIFY(!f.t.vote().gameListData.rows[12].contains("readyVoteFlg"));
    }

    // A record dropped while the vote was out stays dropped: no stub with only the vote text.
    void aDroppedRecordIsNotMadeAgain() {
        Field f;
        f.vote();
        f.t->gameDetailData.remove(ID);
        QVERIFY(f.t.device.http.answer(voteAnswer(QStringLiteral("投票"))));
        QVERIFY(!f.t->gameDetailData.contains(ID));
    }

    // An answer that comes after the user has left the game changes no screen.
    void aLateAnswerDrawsNothingElsewhere() {
        Field f;
        f.t.vote().gameListData.rows.insert(1, {{"id", ID}});
        f.vote();
        f.field->miniBack();
        f.t->game_detail_mc->unDisplay();
        QVERIFY(f.t.device.http.answer(voteAnswer(QStringLiteral("投票"))));
        QVERIFY(f.t->effect_mc->code() != ZavoniConst::EFFECT_VOTE_MAIN);
        QVERIFY(!f.t->game_detail_mc->displayFlg);
        QCOMPARE(f.t->gameDetailData.value(ID).value("userHand"), QStringLiteral("投票"));
        QCOMPARE(f.t.vote().gameListData.rows[1].value("readyVoteFlg"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestVoteField)
#include "test_vote_field.moc"
