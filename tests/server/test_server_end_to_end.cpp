// The real client, run by the automation driver, against the reference server on
// loopback: guest login, naming the account, logout, login by name, a new account.
#ifndef Q_MOC_RUN
#include "ServerFixture.h"
#endif
#include "DriverClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

// The application object's own fields: the login flag and the user's name.
QJsonObject appFields(DriverClient &d) {
    return d.dump()["fields"].toObject();
}
QString addressOf(const ServerFixture &server) {
    return QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
}

const QRegularExpression kKeyPattern("^[0-9a-f]{64}$");

} // namespace

class TestServerEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void accountRoundTrip() {
        ServerFixture server;
        DriverClient d;
        QVERIFY(d.started());
        QVERIFY(d.send({{"cmd", "address"}, {"url", addressOf(server)}})["ok"].toBool());
        QVERIFY(d.send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}}}})["ok"].toBool());
        QVERIFY(d.send({{"cmd", "start"}})["ok"].toBool());
        // No key stored: the first login form.
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 2);

        // Guest login.
        QVERIFY(d.press("login_form_mc/btn_guest_login_mc"));
        QCOMPARE(d.idle(), 0);
        QJsonObject app = appFields(d);
        QVERIFY(app["loginFlg"].toBool());
        const QString guestName = app["name"].toString();
        QVERIFY2(guestName.startsWith(QStringLiteral("ゲスト")), qPrintable(guestName));
        const QString guestKey = d.stored("sessionKey");
        QVERIFY(kKeyPattern.match(guestKey).hasMatch());
        Reply guest = server.autoLogin(guestKey);
        QCOMPARE(guest.text("name"), guestName);
        QCOMPARE(d.dump("btn_acount_mc")["texts"].toObject()["nameTxt"].toString(), guestName);

        // The account control of a guest opens the change of account.
        QVERIFY(d.press("btn_acount_mc"));
        QJsonObject form = d.dump("login_form_mc");
        QCOMPARE(form["state"].toInt(), 6);
        QCOMPARE(form["texts"].toObject()["nameTxt"].toString(), guestName);
        const QString name = QStringLiteral("指し将棋花子"), password = QStringLiteral("hana%ko+1");
        d.type("login_form_mc", "nameTxt", name);
        d.type("login_form_mc", "passwordTxt", password);
        QVERIFY(d.press("login_form_mc/btn_change_acount_mc"));
        QCOMPARE(d.idle(), 0);
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 1);
        QCOMPARE(appFields(d)["name"].toString(), name);
        QCOMPARE(d.dump("btn_acount_mc")["texts"].toObject()["nameTxt"].toString(), name);
        QCOMPARE(d.stored("sessionKey"), guestKey);
        QCOMPARE(server.autoLogin(guestKey).text("name"), name);

        // Logout from the change form, reached through the user info panel.
        QVERIFY(d.press("btn_acount_mc"));
        QCOMPARE(d.dump("user_info_mc")["state"].toInt(), 2);
        QCOMPARE(d.dump("user_info_mc")["texts"].toObject()["nameTxt"].toString(), name);
        QVERIFY(d.press("user_info_mc/btn_user_change_mc"));
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 6);
        QVERIFY(d.press("login_form_mc/btn_logout_mc"));
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 2);
        QVERIFY(!appFields(d)["loginFlg"].toBool());
        QCOMPARE(d.stored("sessionKey"), QString());

        // Back in by name and password: the same account, on a new session.
        d.type("login_form_mc", "nameTxt", name);
        d.type("login_form_mc", "passwordTxt", password);
        QVERIFY(d.press("login_form_mc/btn_new_login_mc"));
        QCOMPARE(d.idle(), 0);
        QVERIFY(appFields(d)["loginFlg"].toBool());
        QCOMPARE(appFields(d)["name"].toString(), name);
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 1);
        const QString nameKey = d.stored("sessionKey");
        QVERIFY(kKeyPattern.match(nameKey).hasMatch());
        QVERIFY(nameKey != guestKey);
        QCOMPARE(server.autoLogin(nameKey)["userId"], guest["userId"]);

        // A name without an account asks first, then creates it.
        QVERIFY(d.press("btn_acount_mc"));
        QVERIFY(d.press("user_info_mc/btn_user_change_mc"));
        QVERIFY(d.press("login_form_mc/btn_logout_mc"));
        const QString newcomer = QStringLiteral("新人さん");
        d.type("login_form_mc", "nameTxt", newcomer);
        d.type("login_form_mc", "passwordTxt", "first-pass");
        QVERIFY(d.press("login_form_mc/btn_new_login_mc"));
        QCOMPARE(d.idle(), 0);
        form = d.dump("login_form_mc");
        QCOMPARE(form["state"].toInt(), 5);
        QCOMPARE(form["texts"].toObject()["nameTxt"].toString(), newcomer);
        QVERIFY(!appFields(d)["loginFlg"].toBool());
        QVERIFY(d.press("login_form_mc/btn_yes_login_mc"));
        QCOMPARE(d.idle(), 0);
        QVERIFY(appFields(d)["loginFlg"].toBool());
        QCOMPARE(appFields(d)["name"].toString(), newcomer);
        Reply created = server.autoLogin(d.stored("sessionKey"));
        QCOMPARE(created.text("name"), newcomer);
        QVERIFY(created["userId"] != guest["userId"]);

        // The server's log names the messages and never a key or a password.
        const QString log = QString::fromStdString(server.log.str());
        QVERIFY(log.contains("POST /logins/guestLogin 200"));
        QVERIFY(log.contains("POST /logins/changeAcount 200"));
        QVERIFY(log.contains("POST /logins/yesLogin 200"));
        QVERIFY(!log.contains(guestKey));
        QVERIFY(!log.contains(nameKey));
        QVERIFY(!log.contains("hana"));
    }

    // A stored key logs in at start; the ranking screen pages through the server's
    // rankings and finds the user's own row.
    void automaticLoginAndRankings() {
        ServerFixture server(true);
        Reply account = server.account("/logins/yesLogin", QStringLiteral("観戦者"), "secret");
        QCOMPARE(account["lc"], QString("2"));
        DriverClient d;
        QVERIFY(d.started());
        d.send({{"cmd", "address"}, {"url", addressOf(server)}});
        d.send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}, {"sessionKey", account["key"]}}}});
        QVERIFY(d.send({{"cmd", "start"}})["ok"].toBool());
        QCOMPARE(d.idle(), 0);
        QVERIFY(appFields(d)["loginFlg"].toBool());
        QCOMPARE(appFields(d)["name"].toString(), QStringLiteral("観戦者"));
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 1);

        QVERIFY(d.press("top_page_mc/btn_vote_shogi_mc"));
        QVERIFY(d.press("vote_shogi_page_mc/btn_ranking_mc"));
        QCOMPARE(d.idle(), 0);
        QJsonObject screen = d.dump("ranking_list_mc");
        QJsonObject fields = screen["fields"].toObject();
        QCOMPARE(fields["pagemax"].toInt(), 3);
        QCOMPARE(fields["minePage"].toInt(), 2); // 17 demo accounts above 1500 points
        auto unit = [&](const QString &name) { return d.dump("ranking_list_mc/" + name); };
        QCOMPARE(unit("rate_unit1")["texts"].toObject()["nameTxt"].toString(), QStringLiteral("居飛車太郎"));
        QCOMPARE(unit("rate_unit1")["texts"].toObject()["pointTxt"].toString(), QString("1942"));

        QVERIFY(d.press("ranking_list_mc/btn_mine_round_mc"));
        QCOMPARE(d.idle(), 0);
        QCOMPARE(d.dump("ranking_list_mc")["fields"].toObject()["page"].toInt(), 2);
        QJsonObject mine = unit("rate_unit8");
        QCOMPARE(mine["state"].toInt(), 2);
        QCOMPARE(mine["texts"].toObject()["nameTxt"].toString(), QStringLiteral("観戦者"));
        QCOMPARE(mine["texts"].toObject()["rankTxt"].toString(), QString("18"));

        // The last page of the win ranking: the user's row among four, six rows empty.
        QVERIFY(d.press("ranking_list_mc/btn_win_count_ranking_mc"));
        QCOMPARE(d.idle(), 0);
        QVERIFY(d.press("ranking_list_mc/btn_mine_round_mc"));
        QCOMPARE(d.idle(), 0);
        screen = d.dump("ranking_list_mc");
        QCOMPARE(screen["state"].toInt(), 3);
        QCOMPARE(screen["fields"].toObject()["page"].toInt(), 3);
        QCOMPARE(unit("win_unit4")["state"].toInt(), 2);
        QCOMPARE(unit("win_unit5")["state"].toInt(), 3);
        QCOMPARE(unit("win_unit10")["state"].toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestServerEndToEnd)
#include "test_server_end_to_end.moc"
