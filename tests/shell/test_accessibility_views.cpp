// The shell's screens as a screen reader meets them: along every route of the whole stage, after
// each step, and in every state of the shell's own screens, each control has a role and a name
// and is in the accessibility tree; the notices are spoken with their own words, and a dump of a few screens is kept
// for reading when ZAVONI_VIEW_OUT names a folder.
#include "AccessibleTree.h"
#include "Routes.h"
#include "ViewFixture.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"
#include "shell/HelpMc.h"
#include "shell/LoginFormMc.h"
#include "shell/MarqueeMc.h"
#include "shell/RankingListMc.h"
#include "shell/TopPageMc.h"
#include "shell/TutorialMc.h"
#include "shell/VoteShogiPageMc.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

namespace {
using viewtest::collect;
using viewtest::warnings;

QString tag() {
    return QString(QTest::currentDataTag()).replace(u' ', u'-');
}
} // namespace

class TestAccessibilityViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(collect); }
    void init() { warnings.clear(); }

    void everyRouteReads_data() {
        QTest::addColumn<int>("route");
        const QList<routes::Route> all = routes::all();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }
    void everyRouteReads() {
        QFETCH(int, route);
        const routes::Route r = routes::all().at(route);
        TestApp t(routes::store(r));
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(routes::start(t, r));
        QStringList found = a11ytest::problems(view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        int k = 0;
        for (const QString &s : r.steps) {
            QVERIFY2(routes::step(t, s), qPrintable(s));
            QCoreApplication::processEvents();
            found = a11ytest::problems(view);
            QVERIFY2(found.isEmpty(), qPrintable(s + u'\n' + found.join(u'\n')));
            a11ytest::keepTree(view, tag() + u'-' + QString::number(++k));
        }
    }

    void shellStatesRead_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("state");
        QTest::newRow("top page") << "top_page_mc"
                                  << "TopPage.qml" << 2;
        QTest::newRow("vote-shogi page") << "vote_shogi_page_mc"
                                         << "VoteShogiPage.qml" << 2;
        QTest::newRow("user info") << "user_info_mc"
                                   << "UserInfo.qml" << 2;
        QTest::newRow("rate ranking") << "ranking_list_mc"
                                      << "RankingList.qml" << 2;
        QTest::newRow("coin panel") << "coin_get_mc"
                                    << "CoinGet.qml" << 2;
        QTest::newRow("review prompt") << "review_mc"
                                       << "Review.qml" << 2;
        QTest::newRow("login form") << "login_form_mc"
                                    << "LoginForm.qml" << 2;
        for (int s = 2; s <= 17; ++s)
            QTest::addRow("tutorial page %d", s - 1) << "tutorial_mc"
                                                     << "Tutorial.qml" << s;
        for (int s = 2; s <= 28; ++s)
            QTest::addRow("help page %d", s) << "help_mc"
                                             << "Help.qml" << s;
    }
    void shellStatesRead() {
        QFETCH(QString, screen);
        QFETCH(QString, file);
        QFETCH(int, state);
        TestApp t({{"tutorial_flg", "1"}});
        if (screen != u"login_form_mc") {
            t->setLoginFlg(true);
            t->login_form_mc->unDisplay();
        }
        auto *mc = qobject_cast<Screen *>(t->child(screen));
        QVERIFY(mc);
        viewtest::View v(t, mc, QStringLiteral("Shell"), file);
        QVERIFY(v.ready());
        if (screen == u"tutorial_mc") {
            t->tutorial_mc->display();
            while (t->tutorial_mc->state() < state) {
                QVERIFY(t->tutorial_mc->focus_mc->press());
                t.device.time.frames(8);
            }
        } else if (screen == u"help_mc") {
            t->help_mc->display();
            while (t->help_mc->state() < state)
                t->help_mc->next();
        } else if (screen == u"ranking_list_mc") {
            t->ranking_list_mc->display(RankingListMc::RANK_CODE_RATE);
        } else if (screen != u"login_form_mc") {
            mc->display();
        }
        QCoreApplication::processEvents();
        a11ytest::keepTree(v.view, tag());
        const QStringList found = a11ytest::problems(v.view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The login card over the top page leaves the card and the header (drawn above it) to a
    // reader and nothing of the page; once it closes, the page is back.
    void loginCardCoversTheTopPage() {
        TestApp t({{"tutorial_flg", "1"}});
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(t->login_form_mc->displayFlg);
        QCoreApplication::processEvents();
        const auto buttons = [&view] {
            QStringList out;
            for (QAccessibleInterface *n : a11ytest::shownNodes(view))
                if (n->role() == QAccessible::Button)
                    out << n->text(QAccessible::Name);
            return out;
        };
        QStringList read = buttons();
        QVERIFY2(read.contains(QStringLiteral("ゲストではじめる")), qPrintable(read.join(u'|')));
        QVERIFY2(read.contains(QStringLiteral("トップ")), qPrintable(read.join(u'|')));
        QVERIFY2(!read.contains(QStringLiteral("投票将棋")), qPrintable(read.join(u'|')));
        QStringList found = a11ytest::problems(view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

        t->setLoginFlg(true);
        t->login_form_mc->unDisplay();
        QCoreApplication::processEvents();
        read = buttons();
        QVERIFY2(read.contains(QStringLiteral("投票将棋")), qPrintable(read.join(u'|')));
        QVERIFY2(!read.contains(QStringLiteral("ゲストではじめる")), qPrintable(read.join(u'|')));
        found = a11ytest::problems(view);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Tab on the first login form reaches the name and the password, and every stop is one a
    // reader can tell: a named control or field of the form or the header, nothing beneath it.
    void loginFormByKeyboard() {
        TestApp t({{"tutorial_flg", "1"}});
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QVERIFY(t->login_form_mc->displayFlg);
        QCoreApplication::processEvents();
        QStringList stops;
        for (int k = 0; k < 8; ++k) {
            QTest::keyClick(&view, Qt::Key_Tab);
            QQuickItem *item = view.activeFocusItem();
            QVERIFY(item);
            QAccessibleInterface *n = QAccessible::queryAccessibleInterface(item);
            QVERIFY2(n && !n->text(QAccessible::Name).isEmpty(), qPrintable(stops.join(u'|')));
            stops << n->text(QAccessible::Name);
        }
        QCOMPARE(stops.mid(0, 7), (QStringList{"アカウント -", "トップ", "Zavoniを終了", "名前（3〜20文字）",
                                               "パスワード（3〜20文字）", "ログイン", "ゲストではじめる"}));
        QCOMPARE(stops[7], stops[0]);
    }

    // On the stage the header comes first, for a reader's swipes and for Tab alike; the screen's
    // controls follow it.
    void headerReadsFirst() {
        TestApp t({{"tutorial_flg", "1"}});
        t->setLoginFlg(true);
        t->login_form_mc->unDisplay();
        QQuickView view;
        QVERIFY(viewtest::loadStage(view, t));
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        t->top_page_mc->display();
        QCoreApplication::processEvents();
        QStringList read;
        for (QAccessibleInterface *n : a11ytest::shownNodes(view))
            if (n->role() == QAccessible::Button)
                read << n->text(QAccessible::Name);
        QVERIFY2(read.size() > 3 && read[0].startsWith(QStringLiteral("アカウント")) && read[1] == u"トップ" &&
                     read[2] == u"Zavoniを終了" && read.mid(3).contains(QStringLiteral("投票将棋")),
                 qPrintable(read.join(u'|')));
        QStringList order;
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(&view, Qt::Key_Tab);
            QQuickItem *item = view.activeFocusItem();
            QVERIFY(item);
            order << QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name);
        }
        QVERIFY2(order[0].startsWith(QStringLiteral("アカウント")) &&
                     order.mid(1) == (QStringList{"トップ", "Zavoniを終了", "投票将棋"}),
                 qPrintable(order.join(u'|')));
    }

    // Tab walks the controls in reading order, round again; Space presses the one in focus as a
    // touch would (the vote-shogi area opens its page).
    void keyboardWalksAndPresses() {
        TestApp t({{"tutorial_flg", "1"}});
        t->setLoginFlg(true);
        t->login_form_mc->unDisplay();
        viewtest::View v(t, t->top_page_mc, QStringLiteral("Shell"), QStringLiteral("TopPage.qml"));
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowActive(&v.view));
        t->top_page_mc->display();
        QCoreApplication::processEvents();
        QStringList order;
        for (int k = 0; k < 5; ++k) {
            QTest::keyClick(&v.view, Qt::Key_Tab);
            QQuickItem *item = v.view.activeFocusItem();
            QVERIFY(item);
            order << QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name);
        }
        QCOMPARE(order, (QStringList{"投票将棋", "定跡", "棋譜", "ヘルプ", "投票将棋"}));
        QVERIFY(!t->vote_shogi_page_mc->displayFlg);
        QTest::keyClick(&v.view, Qt::Key_Space);
        QVERIFY(t->vote_shogi_page_mc->displayFlg);
    }

    // A notice is spoken as it comes in, with its own words: the move of an earlier vote is not
    // appended to the next notice. On the page it reads as a text, never as an alert.
    void noticesSpeakTheirOwnWords_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("words");
        QTest::newRow("vote") << int(ZavoniConst::EFFECT_VOTE_MAIN) << QStringLiteral("投票しました、▲７六歩");
        QTest::newRow("after a vote") << int(ZavoniConst::EFFECT_CHANGE_ACOUNT)
                                      << QStringLiteral("名前とパスワードを変更しました");
        QTest::newRow("with a line") << int(ZavoniConst::EFFECT_LOGIN) << QStringLiteral("ログインしました、ようこそ");
    }
    void noticesSpeakTheirOwnWords() {
        QFETCH(int, code);
        QFETCH(QString, words);
        TestApp t({{"tutorial_flg", "1"}});
        viewtest::View v(t, t->effect_mc, QStringLiteral("Shell"), QStringLiteral("Effect.qml"));
        QVERIFY(v.ready());
        t->effect_mc->voteText = QStringLiteral("▲７六歩");
        t->effect_mc->setCode(ZavoniConst::EFFECT_VOTE_MAIN);
        t.device.time.frames(600);
        QCOMPARE(t->effect_mc->code(), int(ZavoniConst::EFFECT_NONE));
        t->effect_mc->setCode(code);
        t.device.time.frames(20);
        QCoreApplication::processEvents();
        QCOMPARE(a11ytest::spoken(v.view), words);
        QVERIFY(a11ytest::byName(v.view, QAccessible::StaticText, words));
        QCOMPARE(a11ytest::problems(v.view), QStringList());
    }

    // The news line is one text node whose name is its words, the same as it scrolls.
    void marqueeReadsOnce() {
        TestApp t({{"tutorial_flg", "1"}});
        viewtest::View v(t, t->marquee_mc, QStringLiteral("Shell"), QStringLiteral("Marquee.qml"));
        QVERIFY(v.ready());
        t->marquee_mc->display();
        const QString words = QStringLiteral("本日20時から特別対局を開始します。");
        t->marquee_mc->setMarqueeTxt(words);
        t.device.time.frames(5);
        QAccessibleInterface *line =
            a11ytest::byName(v.view, QAccessible::StaticText, QStringLiteral("ニュース ") + words);
        QVERIFY(line);
        const QObject *item = line->object();
        t.device.time.frames(40);
        QCoreApplication::processEvents();
        int texts = 0;
        for (QAccessibleInterface *n : a11ytest::shownNodes(v.view))
            if (n->text(QAccessible::Name).contains(words))
                ++texts;
        QCOMPARE(texts, 1);
        QCOMPARE(a11ytest::byName(v.view, QAccessible::StaticText, QStringLiteral("ニュース ") + words)->object(),
                 item);
    }
};

QTEST_MAIN(TestAccessibilityViews)
#include "test_accessibility_views.moc"
