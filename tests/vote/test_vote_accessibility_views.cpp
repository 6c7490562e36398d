// The vote views as a screen reader meets them: every state of the field, the detail and the
// lists gives each control a role and a name and each square its place and piece, and a move
// entered by accessibility actions alone comes out as the same move code as by touches.
#include "AccessibleTree.h"
#include "ViewFixture.h"
#include "VoteViewFixture.h"
#include "board/MoveInput.h"
#include "board/NariAlertMc.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "shell/LoginFormMc.h"
#include "vote/GameDetailMc.h"
#include "vote/GameDetailPanels.h"
#include "vote/GameListMc.h"
#include "vote/VoteFieldMc.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_VotePlugin)

namespace {
using viewtest::collect;
using viewtest::warnings;
using votetest::openDetail;
using votetest::openField;
using votetest::square;

// The steps of a move: "sFR" a square, "hK" sente's hand piece of kind K, "nari" / "funari".
QString byTouches(const QStringList &steps) {
    TestApp t({{"tutorial_flg", "1"}});
    viewtest::View v(t, t->vote_field_mc, QStringLiteral("Vote"), QStringLiteral("VoteField.qml"));
    if (!v.ready() || !QTest::qWaitForWindowExposed(&v.view))
        return QStringLiteral("not shown");
    openField(t);
    VoteFieldMc *f = t->vote_field_mc;
    const NariAlertMc *a = f->input()->nari_alert_mc;
    for (const QString &s : steps) {
        if (s[0] == u's')
            v.touch(square(f->board(), s[1].digitValue(), s[2].digitValue()));
        else if (s[0] == u'h')
            for (int n = 40; n >= 1; --n) { // the topmost of the kind
                const KomaMc *k = f->board()->koma(n);
                if (k->fromKomadai() && k->isSente() && k->picture() == s[1].digitValue()) {
                    v.touch(k->pos());
                    break;
                }
            }
        else
            v.touch(a->pos() + (s == u"nari" ? a->btn_nari_mc : a->btn_funari_mc)->pos());
    }
    return f->progressXyxyn;
}

} // namespace

class TestVoteAccessibilityViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }

    void fieldStatesRead_data() {
        QTest::addColumn<QString>("taps"); // kN piece, sFR sign
        QTest::addColumn<QString>("square");
        QTest::addColumn<QString>("reads"); // the whole name of `square`
        QTest::newRow("opened") << ""
                                << "sq54"
                                << "５四 先手の銀";
        QTest::newRow("empty square") << ""
                                      << "sq55"
                                      << "５五 空き";
        QTest::newRow("gote's piece") << ""
                                      << "sq82"
                                      << "８二 後手の飛";
        QTest::newRow("a piece selected") << "k27"
                                          << "sq54"
                                          << "５四 先手の銀、選択中";
        QTest::newRow("its reach, a capture") << "k27"
                                              << "sq43"
                                              << "４三 後手の歩、移動できます";
        QTest::newRow("a piece in hand selected") << "k31"
                                                  << "sq55"
                                                  << "５五 空き、移動できます";
        QTest::newRow("the promotion prompt") << "k27 s53"
                                              << "sq54"
                                              << "５四 空き";
    }
    void fieldStatesRead() {
        QFETCH(QString, taps);
        QFETCH(QString, square);
        QFETCH(QString, reads);
        TestApp t({{"tutorial_flg", "1"}});
        viewtest::View v(t, t->vote_field_mc, QStringLiteral("Vote"), QStringLiteral("VoteField.qml"));
        QVERIFY(v.ready());
        openField(t);
        VoteFieldMc *f = t->vote_field_mc;
        for (const QString &s : taps.split(u' ', Qt::SkipEmptyParts)) {
            if (s[0] == u'k')
                f->board()->koma(s.mid(1).toInt())->tap(0, 0);
            else
                f->input()->sign(s[1].digitValue(), s[2].digitValue())->tap(0, 0);
        }
        a11ytest::keepTree(v.view,
                           QStringLiteral("vote-field-") + QString(QTest::currentDataTag()).replace(u' ', u'-'));
        const QStringList found = a11ytest::problems(v.view, f->board());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        // While the prompt asks, the board is out of the tree (its names still say what they
        // would) and the prompt's two choices are in it.
        const bool prompt = f->input()->nari_alert_mc->isDisplayed();
        QAccessibleInterface *sq = a11ytest::itemNode(v.view, square);
        QVERIFY(sq);
        QCOMPARE(sq->text(QAccessible::Name), reads);
        QCOMPARE(a11ytest::byObjectName(v.view, square) != nullptr, !prompt);
        QAccessibleInterface *hand = a11ytest::itemNode(v.view, QStringLiteral("handSente5"));
        QVERIFY(hand);
        QCOMPARE(hand->text(QAccessible::Name), QStringLiteral("先手の持ち駒 金 1枚"));
        QCOMPARE(a11ytest::byObjectName(v.view, QStringLiteral("handSente5")) != nullptr, !prompt);
        QCOMPARE(a11ytest::byName(v.view, QAccessible::Dialog, QStringLiteral("成りますか？")) != nullptr, prompt);
        QCOMPARE(a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("成る")) != nullptr, prompt);
        QCOMPARE(a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("成らない")) != nullptr, prompt);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // A move typed into the board's move field, through the reader's EditableText and press:
    // entered as taps would enter it, the prompt asked only when the text leaves it open, and a
    // text that names no move answered with the reason, spoken.
    void moveByTyping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("promotion typed") << "５三銀成"
                                         << "54531" << false << "▲５三銀成";
        QTest::newRow("declined, ASCII digits") << "53銀不成"
                                                << "54530" << false << "▲５三銀不成";
        QTest::newRow("promotion asked") << "５三銀"
                                         << "" << true << "▲５三銀、成りますか？";
        // Read back as books write it: 打 only where a piece on the board could go there too.
        QTest::newRow("drop") << "５二金打"
                              << "05520" << false << "▲５二金";
        QTest::newRow("USI") << "7g7f"
                             << "77760" << false << "▲７六歩";
        QTest::newRow("impossible") << "５五飛"
                                    << "" << false << "その升へ行ける駒がありません";
        QTest::newRow("unreadable") << "hello"
                                    << "" << false << "読めません";
    }
    void moveByTyping() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, asked);
        QFETCH(QString, spoken);
        TestApp t({{"tutorial_flg", "1"}});
        viewtest::View v(t, t->vote_field_mc, QStringLiteral("Vote"), QStringLiteral("VoteField.qml"));
        QVERIFY(v.ready());
        openField(t);
        QAccessibleInterface *field = a11ytest::byObjectName(v.view, QStringLiteral("typedMove"));
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QVERIFY(field->state().editable);
        QVERIFY(field->editableTextInterface() && field->actionInterface());
        field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), text);
        QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()), text);
        field->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(t->vote_field_mc->progressXyxyn, code);
        QCOMPARE(t->vote_field_mc->input()->nari_alert_mc->isDisplayed(), asked);
        QVERIFY2(a11ytest::spoken(v.view).contains(spoken), qPrintable(a11ytest::spoken(v.view)));
        // An entered move leaves the field empty for the next; a refused one keeps the text.
        QCOMPARE(field->textInterface()->characterCount(), code.isEmpty() && !asked ? int(text.size()) : 0);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // Select, choose, answer: by presses a screen reader sends, the same code as by touches.
    void moveByActions_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("code");
        QTest::newRow("promote") << QStringList{"s54", "s53", "nari"} << "54531";
        QTest::newRow("stay unpromoted") << QStringList{"s54", "s53", "funari"} << "54530";
        QTest::newRow("drop from hand") << QStringList{"h5", "s52"} << QString();
        QTest::newRow("change of mind") << QStringList{"s54", "s77", "s76"} << QString();
    }
    void moveByActions() {
        QFETCH(QStringList, steps);
        QFETCH(QString, code);
        const QString touched = byTouches(steps);
        if (!code.isEmpty())
            QCOMPARE(touched, code);
        QVERIFY(!touched.isEmpty());

        TestApp t({{"tutorial_flg", "1"}});
        viewtest::View v(t, t->vote_field_mc, QStringLiteral("Vote"), QStringLiteral("VoteField.qml"));
        QVERIFY(v.ready());
        openField(t);
        for (const QString &s : steps) {
            QAccessibleInterface *n = nullptr;
            if (s[0] == u's')
                n = a11ytest::byObjectName(v.view, QStringLiteral("sq") + s.mid(1));
            else if (s[0] == u'h')
                n = a11ytest::byObjectName(v.view, QStringLiteral("handSente") + s.mid(1));
            else
                n = a11ytest::byName(v.view, QAccessible::Button,
                                     s == u"nari" ? QStringLiteral("成る") : QStringLiteral("成らない"));
            QVERIFY2(a11ytest::press(n), qPrintable(s));
        }
        QCOMPARE(t->vote_field_mc->progressXyxyn, touched);
        const QStringList found = a11ytest::problems(v.view, t->vote_field_mc->board());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void detailStatesRead_data() {
        QTest::addColumn<Record>("record");
        QTest::addColumn<QString>("panel");
        QTest::newRow("join") << Record{} << QString();
        QTest::newRow("vote") << Record{{"userTurnCode", "1"}, {"userHand", QStringLiteral("▲7六歩")}} << QString();
        QTest::newRow("finished") << Record{{"status", "1"}, {"userTurnCode", "1"}} << QString();
        QTest::newRow("join confirmation") << Record{} << "participant_confirm_mc";
        QTest::newRow("plan coins short") << Record{} << "add_plan_confirm_mc";
        QTest::newRow("settings") << Record{{"userTurnCode", "1"}} << "game_setting_mc";
        QTest::newRow("give-up confirmation") << Record{{"userTurnCode", "1"}} << "giveup_confirm_mc";
    }
    void detailStatesRead() {
        QFETCH(Record, record);
        QFETCH(QString, panel);
        TestApp t({{"tutorial_flg", "1"}});
        t->login_form_mc->unDisplay();
        GameDetailMc *d = t->game_detail_mc;
        viewtest::View v(t, d, QStringLiteral("Vote"), QStringLiteral("GameDetail.qml"));
        QVERIFY(v.ready());
        openDetail(t, record);
        if (panel == u"participant_confirm_mc")
            d->participantConfirm(ZavoniConst::TURN_CODE_GOTE);
        else if (panel == u"add_plan_confirm_mc")
            d->add_plan_confirm_mc->display(3);
        else if (panel == u"game_setting_mc")
            d->onGameSetting();
        else if (panel == u"giveup_confirm_mc") {
            d->onGameSetting();
            d->game_setting_mc->onGiveup();
        }
        QCoreApplication::processEvents();
        a11ytest::keepTree(v.view, QStringLiteral("detail-") + QString(QTest::currentDataTag()).replace(u' ', u'-'));
        const QStringList found = a11ytest::problems(v.view, d->board);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // A game row is one button that reads the row; an empty place is not in the tree.
    void gameListReads() {
        TestApp t({{"tutorial_flg", "1"}});
        t->userData.insert(QStringLiteral("classNum"), QStringLiteral("3"));
        for (int slot = 1; slot <= 8; ++slot) {
            Record r{{"id", QString::number(1200 + slot)},
                     {"title", QStringLiteral("第%1局").arg(slot)},
                     {"progress", "23"},
                     {"userCount", "41"},
                     {"classNum", "3"},
                     {"status", "0"},
                     {"voteFlg", "1"},
                     {"participantFlg", "1"},
                     {"readyVoteFlg", "0"},
                     {"beginner", "0"},
                     {"yami", "0"},
                     {"sente", "0"}};
            t.vote().gameListData.rows.insert(slot, slot <= 5 ? r : Record{});
        }
        t.vote().gameListData.info.insert(QStringLiteral("mx"), QStringLiteral("1"));
        viewtest::View v(t, t->game_list_mc, QStringLiteral("Vote"), QStringLiteral("GameList.qml"));
        QVERIFY(v.ready());
        t->game_list_mc->paging->setPage(1);
        t->game_list_mc->display();
        QCoreApplication::processEvents();
        const QStringList found = a11ytest::problems(v.view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QStringList rows;
        for (QAccessibleInterface *n : a11ytest::shownNodes(v.view))
            if (n->role() == QAccessible::Button && n->text(QAccessible::Name).contains(u"、手数"))
                rows << n->text(QAccessible::Name);
        QVERIFY2(rows.size() == 5, qPrintable(rows.join(u'\n')));
        QAccessibleInterface *first = a11ytest::byName(
            v.view, QAccessible::Button, QStringLiteral("第1局、No.1201、手数23、41人参加、対局中、あなたの手番"));
        QVERIFY2(first, qPrintable(rows.join(u'\n')));
        QVERIFY(a11ytest::press(first));
        QVERIFY(!t->game_list_mc->displayFlg);
        QVERIFY(t->game_detail_mc->displayFlg);
        QCOMPARE(t->game_detail_mc->gameTypeId, QStringLiteral("1201"));
    }

    // A control pressed by a screen reader goes through its Btn like a touch: back leaves the field.
    void controlPressAction() {
        TestApp t({{"tutorial_flg", "1"}});
        viewtest::View v(t, t->vote_field_mc, QStringLiteral("Vote"), QStringLiteral("VoteField.qml"));
        QVERIFY(v.ready());
        openField(t);
        QVERIFY(a11ytest::press(a11ytest::byName(v.view, QAccessible::Button, QStringLiteral("戻る"))));
        QVERIFY(!t->vote_field_mc->displayFlg);
        QVERIFY(t->game_detail_mc->displayFlg);
    }
};

QTEST_MAIN(TestVoteAccessibilityViews)
#include "test_vote_accessibility_views.moc"
