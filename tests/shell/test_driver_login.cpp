#include "DriverClient.h"
#include "RecordingHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The login flows through the automation driver, the real client over real HTTP, against a
// recording server in this process.
class TestDriverLogin : public QObject {
    Q_OBJECT
private slots:
    void guestLoginFromAFreshDevice() {
        RecordingHttpServer server;
        QVERIFY(server.listen());
        server.enqueue("logins/guestLogin",
                       "name=%25E3%2582%25B2%25E3%2582%25B9%25E3%2583%2588123&userId=8&key=g-key&lc=1&lb=0&coin=10");
        QTemporaryDir data;
        DriverClient d(data.path());
        QVERIFY(d.started());
        QVERIFY(d.send({{"cmd", "address"}, {"url", server.address()}}).value("ok").toBool());
        QVERIFY(d.send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}}}}).value("ok").toBool());
        QVERIFY(d.send({{"cmd", "start"}}).value("ok").toBool());
        QCOMPARE(d.dump("login_form_mc").value("state").toInt(), 2);

        const QJsonObject pressed = d.send({{"cmd", "press"}, {"path", "login_form_mc/btn_guest_login_mc"}});
        QVERIFY(pressed.value("acted").toBool());
        const QJsonObject idle = d.send({{"cmd", "idle"}, {"ms", 5000}});
        QCOMPARE(idle.value("outstanding").toInt(), 0);

        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].path, QByteArray("logins/guestLogin"));
        QCOMPARE(server.requests[0].body, QByteArray("session_key=&game_id=3"));
        // The login notice, the guest's name in the header, the form gone, the key kept.
        QCOMPARE(d.dump("effect_mc").value("state").toInt(), 2);
        QCOMPARE(d.dump("btn_acount_mc").value("texts").toObject().value("nameTxt").toString(),
                 QString::fromUtf8("ゲスト123"));
        QCOMPARE(d.dump("login_form_mc").value("state").toInt(), 1);
        const QJsonObject stored = d.send({{"cmd", "store"}, {"get", QJsonArray{"sessionKey"}}});
        QCOMPARE(stored.value("values").toObject().value("sessionKey").toString(), QStringLiteral("g-key"));

        // The views load and draw the notice.
        const QString shot = data.filePath("guest.png");
        const QJsonObject saved = d.send({{"cmd", "screenshot"}, {"file", shot}});
        QVERIFY2(saved.value("ok").toBool(), qPrintable(saved.value("error").toString()));
        QVERIFY(QImage(shot).width() > 0);
    }

    void newAccountThroughTheQuestion() {
        RecordingHttpServer server;
        QVERIFY(server.listen());
        server.enqueue("logins/newLogin", "lc=2");
        server.enqueue("logins/yesLogin",
                       "lc=2&name=%25E5%25B1%25B1%25E7%2594%25B0%25E8%258A%25B1%25E5%25AD%2590&key=n-key");
        QTemporaryDir data;
        DriverClient d(data.path());
        QVERIFY(d.started());
        d.send({{"cmd", "address"}, {"url", server.address()}});
        d.send({{"cmd", "store"}, {"set", QJsonObject{{"tutorial_flg", "1"}}}});
        d.send({{"cmd", "type"},
                {"path", "login_form_mc"},
                {"field", "nameTxt"},
                {"text", QString::fromUtf8("山田花子")}});
        d.send({{"cmd", "type"}, {"path", "login_form_mc"}, {"field", "passwordTxt"}, {"text", "s3cret+&"}});
        // Dumps never show the password.
        const QJsonObject typed = d.dump("login_form_mc");
        QVERIFY(!QJsonDocument(typed).toJson().contains("s3cret"));

        d.send({{"cmd", "press"}, {"path", "login_form_mc/btn_new_login_mc"}});
        // A password with "&" is refused before anything is sent.
        QCOMPARE(d.send({{"cmd", "idle"}, {"ms", 5000}}).value("outstanding").toInt(), 0);
        QCOMPARE(server.requests.size(), 0);
        QCOMPARE(d.dump("login_form_mc").value("state").toInt(), 4);

        d.send({{"cmd", "type"}, {"path", "login_form_mc"}, {"field", "passwordTxt"}, {"text", "s3cret+%"}});
        d.send({{"cmd", "press"}, {"path", "login_form_mc/btn_new_login_mc"}});
        QCOMPARE(d.send({{"cmd", "idle"}, {"ms", 5000}}).value("outstanding").toInt(), 0);
        QCOMPARE(d.dump("login_form_mc").value("state").toInt(), 5);
        d.send({{"cmd", "press"}, {"path", "login_form_mc/btn_yes_login_mc"}});
        QCOMPARE(d.send({{"cmd", "idle"}, {"ms", 5000}}).value("outstanding").toInt(), 0);

        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(server.requests[1].path, QByteArray("logins/yesLogin"));
        QCOMPARE(server.requests[1].body, QByteArray("name=%25E5%25B1%25B1%25E7%2594%25B0%25E8%258A%25B1%25E5%25AD%2590"
                                                     "&password=s3cret%252B%2525&game_id=3"));
        QCOMPARE(d.dump("login_form_mc").value("state").toInt(), 1);
        QCOMPARE(d.dump("effect_mc").value("state").toInt(), 2);
        QCOMPARE(d.dump("btn_acount_mc").value("texts").toObject().value("nameTxt").toString(),
                 QString::fromUtf8("山田花子"));
    }
};

QTEST_MAIN(TestDriverLogin)
#include "test_driver_login.moc"
