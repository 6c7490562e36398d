// The real client, run by the automation driver, against the reference server on
// loopback: guest login, naming the account, logout, login by name, a new account.
#ifndef Q_MOC_RUN
#include "ServerFixture.h"
#endif

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// One driver process; each command is one JSON line out and one JSON line back.
class Driver {
public:
    explicit Driver(int port) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_QUICK_BACKEND", "software");
        if (!env.contains("XDG_RUNTIME_DIR"))
            env.insert("XDG_RUNTIME_DIR", runtime_.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(ZAVONI_DRIVER_PATH), {"--data", data_.path()});
        address_ = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    }
    ~Driver() {
        if (process_.state() == QProcess::Running) {
            process_.write("{\"cmd\":\"quit\"}\n");
            if (!process_.waitForFinished(10000))
                process_.kill();
        }
    }
    bool started() { return process_.waitForStarted(10000); }
    const QString &address() const { return address_; }

    QJsonObject send(const QJsonObject &command) {
        process_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        while (!buffer_.contains('\n')) {
            if (!process_.waitForReadyRead(30000))
                return {{"ok", false}, {"error", "no answer from the driver"}};
            buffer_ += process_.readAllStandardOutput();
        }
        const qsizetype end = buffer_.indexOf('\n');
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        return QJsonDocument::fromJson(line).object();
    }
    QJsonObject press(const QString &path) { return send({{"cmd", "press"}, {"path", path}}); }
    void type(const QString &field, const QString &text) {
        send({{"cmd", "type"}, {"path", "login_form_mc"}, {"field", field}, {"text", text}});
    }
    // Lets the answer of the request just sent arrive and be handled.
    int idle() { return send({{"cmd", "idle"}, {"ms", 8000}})["outstanding"].toInt(-1); }
    QJsonObject dump(const QString &path = {}) {
        QJsonObject c{{"cmd", "dump"}};
        if (!path.isEmpty())
            c["path"] = path;
        return send(c)["tree"].toObject();
    }
    QString storedKey() {
        return send({{"cmd", "store"}, {"get", QJsonArray{"sessionKey"}}})["values"]
            .toObject()["sessionKey"]
            .toString();
    }
    QJsonObject app() { return dump()["fields"].toObject(); }

private:
    QTemporaryDir data_, runtime_;
    QProcess process_;
    QByteArray buffer_;
    QString address_;
};

const QRegularExpression kKeyPattern("^[0-9a-f]{64}$");

} // namespace

class TestServerEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void accountRoundTrip() {
        ServerFixture server;
        Driver d(server.port());
        QVERIFY(d.started());
        QVERIFY(d.send({{"cmd", "address"}, {"url", d.address()}})["ok"].toBool());
        QVERIFY(d.send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}}}})["ok"].toBool());
        QVERIFY(d.send({{"cmd", "start"}})["ok"].toBool());
        // No key stored: the first login form.
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 2);

        // Guest login.
        QVERIFY(d.press("login_form_mc/btn_guest_login_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QJsonObject app = d.app();
        QVERIFY(app["loginFlg"].toBool());
        const QString guestName = app["name"].toString();
        QVERIFY2(guestName.startsWith(QStringLiteral("ゲスト")), qPrintable(guestName));
        const QString guestKey = d.storedKey();
        QVERIFY(kKeyPattern.match(guestKey).hasMatch());
        Reply guest = server.autoLogin(guestKey);
        QCOMPARE(guest.text("name"), guestName);
        QCOMPARE(d.dump("btn_acount_mc")["texts"].toObject()["nameTxt"].toString(), guestName);

        // The account control of a guest opens the change of account.
        QVERIFY(d.press("btn_acount_mc")["acted"].toBool());
        QJsonObject form = d.dump("login_form_mc");
        QCOMPARE(form["state"].toInt(), 6);
        QCOMPARE(form["texts"].toObject()["nameTxt"].toString(), guestName);
        const QString name = QStringLiteral("指し将棋花子"), password = QStringLiteral("hana%ko+1");
        d.type("nameTxt", name);
        d.type("passwordTxt", password);
        QVERIFY(d.press("login_form_mc/btn_change_acount_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 1);
        QCOMPARE(d.app()["name"].toString(), name);
        QCOMPARE(d.dump("btn_acount_mc")["texts"].toObject()["nameTxt"].toString(), name);
        QCOMPARE(d.storedKey(), guestKey);
        QCOMPARE(server.autoLogin(guestKey).text("name"), name);

        // Logout from the change form, reached through the user info panel.
        QVERIFY(d.press("btn_acount_mc")["acted"].toBool());
        QCOMPARE(d.dump("user_info_mc")["state"].toInt(), 2);
        QCOMPARE(d.dump("user_info_mc")["texts"].toObject()["nameTxt"].toString(), name);
        QVERIFY(d.press("user_info_mc/btn_user_change_mc")["acted"].toBool());
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 6);
        QVERIFY(d.press("login_form_mc/btn_logout_mc")["acted"].toBool());
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 2);
        QVERIFY(!d.app()["loginFlg"].toBool());
        QCOMPARE(d.storedKey(), QString());

        // Back in by name and password: the same account, on a new session.
        d.type("nameTxt", name);
        d.type("passwordTxt", password);
        QVERIFY(d.press("login_form_mc/btn_new_login_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QVERIFY(d.app()["loginFlg"].toBool());
        QCOMPARE(d.app()["name"].toString(), name);
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 1);
        const QString nameKey = d.storedKey();
        QVERIFY(kKeyPattern.match(nameKey).hasMatch());
        QVERIFY(nameKey != guestKey);
        QCOMPARE(server.autoLogin(nameKey)["userId"], guest["userId"]);

        // A name without an account asks first, then creates it.
        QVERIFY(d.press("btn_acount_mc")["acted"].toBool());
        QVERIFY(d.press("user_info_mc/btn_user_change_mc")["acted"].toBool());
        QVERIFY(d.press("login_form_mc/btn_logout_mc")["acted"].toBool());
        const QString newcomer = QStringLiteral("新人さん");
        d.type("nameTxt", newcomer);
        d.type("passwordTxt", "first-pass");
        QVERIFY(d.press("login_form_mc/btn_new_login_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        form = d.dump("login_form_mc");
        QCOMPARE(form["state"].toInt(), 5);
        QCOMPARE(form["texts"].toObject()["nameTxt"].toString(), newcomer);
        QVERIFY(!d.app()["loginFlg"].toBool());
        QVERIFY(d.press("login_form_mc/btn_yes_login_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QVERIFY(d.app()["loginFlg"].toBool());
        QCOMPARE(d.app()["name"].toString(), newcomer);
        Reply created = server.autoLogin(d.storedKey());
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
        Driver d(server.port());
        QVERIFY(d.started());
        d.send({{"cmd", "address"}, {"url", d.address()}});
        d.send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}, {"sessionKey", account["key"]}}}});
        QVERIFY(d.send({{"cmd", "start"}})["ok"].toBool());
        QCOMPARE(d.idle(), 0);
        QVERIFY(d.app()["loginFlg"].toBool());
        QCOMPARE(d.app()["name"].toString(), QStringLiteral("観戦者"));
        QCOMPARE(d.dump("login_form_mc")["state"].toInt(), 1);

        QVERIFY(d.press("top_page_mc/btn_vote_shogi_mc")["acted"].toBool());
        QVERIFY(d.press("vote_shogi_page_mc/btn_ranking_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QJsonObject screen = d.dump("ranking_list_mc");
        QJsonObject fields = screen["fields"].toObject();
        QCOMPARE(fields["pagemax"].toInt(), 3);
        QCOMPARE(fields["minePage"].toInt(), 2); // 17 demo accounts above 1500 points
        auto unit = [&](const QString &name) { return d.dump("ranking_list_mc/" + name); };
        QCOMPARE(unit("rate_unit1")["texts"].toObject()["nameTxt"].toString(), QStringLiteral("居飛車太郎"));
        QCOMPARE(unit("rate_unit1")["texts"].toObject()["pointTxt"].toString(), QString("1942"));

        QVERIFY(d.press("ranking_list_mc/btn_mine_round_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QCOMPARE(d.dump("ranking_list_mc")["fields"].toObject()["page"].toInt(), 2);
        QJsonObject mine = unit("rate_unit8");
        QCOMPARE(mine["state"].toInt(), 2);
        QCOMPARE(mine["texts"].toObject()["nameTxt"].toString(), QStringLiteral("観戦者"));
        QCOMPARE(mine["texts"].toObject()["rankTxt"].toString(), QString("18"));

        // The last page of the win ranking: the user's row among four, six rows empty.
        QVERIFY(d.press("ranking_list_mc/btn_win_count_ranking_mc")["acted"].toBool());
        QCOMPARE(d.idle(), 0);
        QVERIFY(d.press("ranking_list_mc/btn_mine_round_mc")["acted"].toBool());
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
