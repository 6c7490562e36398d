#include "TestApp.h"
#include "core/ZavoniUtil.h"
#include "shell/MgrConnectMc.h"

#include <QTest>

// The user record's one table: a login answer fills every key, and a logout puts back each
// default and keeps the keys that have none.
class TestUserRecord : public QObject {
    Q_OBJECT
private slots:
    void logoutAfterALogin_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after"); // the value after the logout
        const QString kept = QStringLiteral("kept");
        const QList<QPair<const char *, QString>> rows = {
            {"name", "-"},
            {"password", ""},
            {"sessionKey", ""},
            {"ratePoint", "0"},
            {"winCnt", "0"},
            {"loseCnt", "0"},
            {"mvpCnt", "0"},
            {"classNum", "6"},
            {"voteCnt", "0"},
            {"goodCnt", "0"},
            {"all", "0"},
            {"rateRank", "0"},
            {"winRank", "0"},
            {"blockFlg", "0"},
            {"coin", "0"},
            {"standardCount", "0"},
            {"standardClearCount", "0"},
            {"userId", kept},
            {"planCount", kept},
            {"todayPlanCount", kept},
        };
        for (const auto &[key, after] : rows)
            QTest::newRow(key) << QString::fromLatin1(key) << after;
    }
    void logoutAfterALogin() {
        QFETCH(QString, key);
        QFETCH(QString, after);
        TestApp t({{"tutorial_flg", "1"}});
        t->userData.insert(QStringLiteral("password"), QStringLiteral("typed"));
        t->mgr_connect_mc->saveUserData({
            {"name", "%E5%A4%AA"},   {"userId", "77"},
            {"key", "k9"},           {"rp", "1520"},
            {"wcnt", "12"},          {"lcnt", "3"},
            {"mvpcnt", "2"},         {"cls", "4"},
            {"all", "40"},           {"vcnt", "90"},
            {"gcnt", "8"},           {"bl", "1"},
            {"rrank", "5"},          {"wrank", "9"},
            {"coin", "130"},         {"planCount", "6"},
            {"todayPlanCount", "1"}, {"standardClearCount", "11"},
            {"standardCount", "50"},
        });
        const QString before = t->userData.value(key);
        QVERIFY2(!before.isEmpty() && before != u"0", "the login fills every key");
        t->logout();
        QCOMPARE(t->userData.value(key), after == u"kept" ? before : after);
        QVERIFY(!t->loginFlg());
    }
};

QTEST_MAIN(TestUserRecord)
#include "test_user_record.moc"
