// The account messages of the reference server, over real HTTP on loopback.
// moc cannot parse the server's headers (C++20 library headers); it needs only the
// test class.
#ifndef Q_MOC_RUN
#include "ServerFixture.h"
#include "Storage.h"
#endif

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

const QStringList kFigureKeys = {"name",
                                 "userId",
                                 "rp",
                                 "wcnt",
                                 "lcnt",
                                 "mvpcnt",
                                 "cls",
                                 "all",
                                 "vcnt",
                                 "gcnt",
                                 "bl",
                                 "blr",
                                 "rrank",
                                 "wrank",
                                 "coin",
                                 "planCount",
                                 "todayPlanCount",
                                 "standardClearCount",
                                 "standardCount"};

constexpr std::int64_t DAY = 86400;

} // namespace

class TestServerAccounts : public QObject {
    Q_OBJECT
private slots:
    void guestLoginCreatesAnAccount() {
        ServerFixture f;
        Reply r = f.guestLogin();
        QCOMPARE(r.status, 200);
        QVERIFY(r.parsed);
        QVERIFY(!r.has("error"));
        for (const QString &k : kFigureKeys)
            QVERIFY2(r.has(k), qPrintable(k));
        QVERIFY(r.text("name").startsWith(QStringLiteral("ゲスト")));
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(r["key"]).hasMatch());
        QCOMPARE(r["lc"], QString("2"));
        QCOMPARE(r["cls"], QString("6"));
        QCOMPARE(r["lb"], QString("1")); // the first login of the day
        QCOMPARE(r["coin"], QString("10"));
        QVERIFY(r.has("mq"));

        Reply second = f.guestLogin();
        QVERIFY(second["userId"] != r["userId"]);
        QVERIFY(second.text("name") != r.text("name"));
        QVERIFY(second["key"] != r["key"]);
        QCOMPARE(second["all"], QString("2"));
    }

    void autoLoginAndDailyBonus() {
        ServerFixture f;
        Reply guest = f.guestLogin();
        const QString key = guest["key"];

        Reply same = f.autoLogin(key);
        QCOMPARE(same["lc"], QString("1"));
        QCOMPARE(same["userId"], guest["userId"]);
        QCOMPARE(same.text("name"), guest.text("name"));
        QCOMPARE(same["key"], key);
        QCOMPARE(same["lb"], QString("0"));
        QCOMPARE(same["coin"], QString("10"));

        // Days 2 to 6: the ordinary bonus; day 7 of the run: the second kind.
        for (int day = 2; day <= 7; ++day) {
            f.now += DAY;
            Reply r = f.autoLogin(key);
            QCOMPARE(r["lb"], QString("1"));
            QCOMPARE(r["lbs"], day == 7 ? QString("1") : QString("0"));
            QCOMPARE(f.autoLogin(key)["lb"], QString("0"));
        }
        QCOMPARE(f.autoLogin(key)["coin"], QString::number(10 * 6 + 50));

        // A missed day starts the run again.
        f.now += 2 * DAY;
        Reply after = f.autoLogin(key);
        QCOMPARE(after["lb"], QString("1"));
        QCOMPARE(after["lbs"], QString("0"));
    }

    void bonusDayTurnsAtJapaneseMidnight() {
        ServerFixture f;
        // 14:59:59 UTC is 23:59:59 in Japan.
        f.now = (ServerFixture::START / DAY) * DAY + 15 * 3600 - 1;
        QString key = f.guestLogin()["key"];
        QCOMPARE(f.autoLogin(key)["lb"], QString("0"));
        f.now += 1;
        QCOMPARE(f.autoLogin(key)["lb"], QString("1"));
    }

    void sessionErrors_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("sendKey");
        QTest::addColumn<QString>("key");
        const char *paths[] = {"/logins/autoLogin", "/comments/blockOpen", "/rankings/rankingList",
                               "/logins/changeAcount"};
        for (const char *p : paths) {
            QTest::addRow("%s unknown key", p) << p << true << QString(64, 'a');
            QTest::addRow("%s empty key", p) << p << true << QString();
            QTest::addRow("%s no key", p) << p << false << QString();
            QTest::addRow("%s short key", p) << p << true << QString("abc");
        }
    }
    void sessionErrors() {
        QFETCH(QString, path);
        QFETCH(bool, sendKey);
        QFETCH(QString, key);
        ServerFixture f;
        Form form{{"rank_code", "1"}, {"page", "1"}, {"name", "abcd"}, {"password", "abcd"}, {"game_id", "3"}};
        if (sendKey)
            form.append(QPair<QString, QString>(QStringLiteral("session_key"), key));
        Reply r = f.post(path.toStdString(), form);
        QCOMPARE(r.status, 200);
        QCOMPARE(r["error"], QString("1"));
        QVERIFY(r.has("mq"));
        QVERIFY(!r.has("name"));
    }

    void sessionExpiresWhenUnused() {
        ServerFixture f;
        QString key = f.guestLogin()["key"];
        f.now += 170 * DAY;
        QVERIFY(!f.autoLogin(key).has("error")); // used again: the clock of the key restarts
        f.now += 170 * DAY;
        QVERIFY(!f.autoLogin(key).has("error"));
        f.now += 181 * DAY;
        QCOMPARE(f.autoLogin(key)["error"], QString("1"));
    }

    void badRequests_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("malformed escape") << "/logins/guestLogin" << QByteArray("session_key=&game_id=3%") << "3";
        QTest::newRow("no game_id") << "/logins/guestLogin" << QByteArray("session_key=") << "3";
        QTest::newRow("wrong game_id") << "/logins/guestLogin" << QByteArray("session_key=&game_id=4") << "3";
        QTest::newRow("repeated field") << "/logins/guestLogin" << QByteArray("game_id=3&game_id=3") << "3";
        QTest::newRow("binary body") << "/logins/guestLogin" << QByteArray("\xff\xfe\x00=\x01", 5) << "3";
        QTest::newRow("no name") << "/logins/newLogin" << QByteArray("password=abc&game_id=3") << "3";
        QTest::newRow("bad second escape")
            << "/logins/newLogin" << QByteArray("name=%25E3%258&password=abc&game_id=3") << "3";
        QTest::newRow("name not UTF-8") << "/logins/yesLogin" << QByteArray("name=%25FF%25FE&password=abc&game_id=3")
                                        << "3";
        QTest::newRow("unknown message") << "/logins/nothing" << QByteArray("game_id=3") << "4";
        QTest::newRow("path is case-sensitive") << "/logins/AutoLogin" << QByteArray("game_id=3") << "4";
        // Over the form limit the answer is still a form, not an empty 413.
        QTest::newRow("300 KiB form") << "/logins/guestLogin"
                                      << QByteArray("session_key=&game_id=3&pad=") + QByteArray(300 * 1024, 'a') << "3";
        QTest::newRow("5 MiB form") << "/logins/guestLogin"
                                    << QByteArray("session_key=&game_id=3&pad=") + QByteArray(5 << 20, 'a') << "3";
    }

    // A body over the library's own 8,192-byte form limit is an ordinary message.
    void formsPastEightKilobytesAreRead() {
        ServerFixture f;
        const std::string pad(20000, 'a');
        Reply r = f.postRaw("/logins/guestLogin", "session_key=&game_id=3&pad=" + pad);
        QCOMPARE(r.status, 200);
        QVERIFY(r.has("key"));
        QVERIFY(!r.has("error"));
    }
    void badRequests() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        ServerFixture f;
        Reply r = f.postRaw(path.toStdString(), body.toStdString());
        QVERIFY(r.parsed);
        QCOMPARE(r["error"], error);
        QVERIFY(r.has("mq"));
        QCOMPARE(r.status, error == "4" ? 404 : 200);
        QVERIFY(!r.has("key"));
        // The server goes on answering.
        QVERIFY(f.guestLogin().has("key"));
    }

    // Garbage of every kind, at every message: each gets a well-formed answer, and the
    // server goes on serving.
    void randomBodiesAreAnsweredClearly() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        const char *paths[] = {
            "/logins/guestLogin",   "/logins/autoLogin",   "/logins/newLogin",      "/logins/yesLogin",
            "/logins/changeAcount", "/comments/blockOpen", "/rankings/rankingList", "/no/such"};
        const char *names[] = {"name", "password", "session_key", "game_id", "rank_code", "page", "x"};
        const std::string alphabet = "%%%&&==++09afAF_-~ \x01\x7f\xc3\xa9\xe3\x81\x82\xff";
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 8;
        };
        auto noise = [&](std::size_t max) {
            std::string s;
            for (std::size_t n = next() % max; n > 0; --n)
                s.push_back(next() % 4 == 0 ? static_cast<char>(next() & 0xff) : alphabet[next() % alphabet.size()]);
            return s;
        };
        for (int round = 0; round < 400; ++round) {
            std::string body;
            if (round % 4 == 0) {
                body = noise(200);
            } else {
                for (std::size_t n = next() % 6; n > 0; --n)
                    body += std::string(names[next() % std::size(names)]) + "=" + noise(30) + "&";
                if (next() % 2)
                    body += "session_key=" + (next() % 2 ? key.toStdString() : noise(70)) + "&";
                if (next() % 4 != 0)
                    body += "game_id=3";
            }
            const std::string path = paths[next() % std::size(paths)];
            Reply r = f.postRaw(path, body);
            QVERIFY2(r.parsed && (r.status == 200 || r.status == 404), qPrintable(QString::fromStdString(path)));
            if (r.has("error")) {
                const int code = r["error"].toInt();
                QVERIFY2(code >= 1 && code <= 5, qPrintable(r["error"]));
                QVERIFY2(code != 2, r.body.constData());
            }
            QVERIFY(r.has("mq"));
        }
        QCOMPARE(f.autoLogin(key)["lc"], QString("1"));
    }

    // A write that fails half-way is undone and answered as a server fault.
    void faultRollsBack() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        f.sql("DROP TABLE coin_history");
        Reply r = f.guestLogin();
        QCOMPARE(r["error"], QString("2"));
        QVERIFY(!r.has("key"));
        QVERIFY(r.has("mq"));
        auto db = f.server().storage().acquire();
        QCOMPARE(db->queryInt("SELECT COUNT(*) FROM users").value_or(-1), 1LL);
        QCOMPARE(db->queryInt("SELECT COUNT(*) FROM sessions").value_or(-1), 1LL);
        QVERIFY(QString::fromStdString(f.log.str()).contains("fault:"));
        // Reading messages still work.
        QCOMPARE(f.autoLogin(key)["lc"], QString("1"));
    }

    void logLinesCannotBeForged() {
        ServerFixture f;
        Reply r = f.postRaw("/x%0D%01%1B%5B2J%20fake%20200", "game_id=3");
        QCOMPARE(r["error"], QString("4"));
        const std::string log = f.log.str();
        QCOMPARE(std::count(log.begin(), log.end(), '\n'), 1L);
        QVERIFY(log.find_first_of("\r\x01\x1b") == std::string::npos);
        QVERIFY(log.find("POST /x???[2J fake 200 404") != std::string::npos);
        // Bytes that are not UTF-8 (a lone lead byte, a stray continuation, an overlong "/")
        // never reach the log; the UTF-8 around them does.
        f.postRaw("/%E5%B0%86%C3x%80y%C0%AFz", "game_id=3");
        const std::string second = f.log.str().substr(log.size());
        QVERIFY2(QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size())).toUtf8() ==
                     QByteArray::fromStdString(second),
                 second.c_str());
        QVERIFY(second.find("POST /\xE5\xB0\x86?x?y??z 404") != std::string::npos);
    }

    void messagesAreNotAnsweredToGet() {
        ServerFixture f;
        Reply r = f.get("/logins/autoLogin");
        QCOMPARE(r.status, 405);
    }

    void newAccountAndLogin() {
        ServerFixture f;
        const QString name = QStringLiteral("将棋好きの太郎"), password = QStringLiteral("p%ss word+1");

        Reply unknown = f.account("/logins/newLogin", name, password);
        QCOMPARE(unknown["lc"], QString("2"));
        QVERIFY(!unknown.has("key"));

        Reply created = f.account("/logins/yesLogin", name, password);
        QCOMPARE(created["lc"], QString("2"));
        QCOMPARE(created.text("name"), name);
        QVERIFY(created.has("key"));
        QCOMPARE(created["lb"], QString("1"));

        Reply again = f.account("/logins/yesLogin", name, QStringLiteral("other"));
        QCOMPARE(again["lc"], QString("1"));
        QVERIFY(!again.has("key"));

        Reply login = f.account("/logins/newLogin", name, password);
        QCOMPARE(login["lc"], QString("1"));
        QCOMPARE(login["userId"], created["userId"]);
        QCOMPARE(login["lb"], QString("0")); // the day's bonus was paid at creation
        QVERIFY(login["key"] != created["key"]);
        QVERIFY(!f.autoLogin(created["key"]).has("error")); // both devices stay logged in

        QCOMPARE(f.account("/logins/newLogin", name, QStringLiteral("p%ss word+2"))["lc"], QString("3"));
        QVERIFY(!f.account("/logins/newLogin", name, QStringLiteral("wrong"))["key"].size());

        // Neither the password nor the key reaches the log.
        const QString log = QString::fromStdString(f.log.str());
        QVERIFY(log.contains("/logins/yesLogin"));
        QVERIFY(!log.contains(created["key"]));
        QVERIFY(!log.contains("word"));
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("admin name") << QStringLiteral("管理人") << "abc" << false;
        QTest::newRow("begins with the admin name") << QStringLiteral("管理人さん") << "abc" << true;
        QTest::newRow("holds the guest name") << QStringLiteral("私はゲストです") << "abc" << false;
        QTest::newRow("guest name first") << QStringLiteral("ゲスト12") << "abc" << false;
        QTest::newRow("name too short") << "ab"
                                        << "abc" << false;
        QTest::newRow("name of 20") << QString(20, QChar(0x6B69)) << "abc" << true;
        QTest::newRow("name of 21") << QString(21, 'n') << "abc" << false;
        QTest::newRow("password too short") << "abcd"
                                            << "ab" << false;
        QTest::newRow("password of 21") << "abcd" << QString(21, 'p') << false;
        QTest::newRow("percent in name") << "a%bc"
                                         << "abc" << false;
        QTest::newRow("ampersand in password") << "abcd"
                                               << "a&bc" << false;
        QTest::newRow("percent in password") << "abcd"
                                             << "a%bc" << true;
    }
    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        ServerFixture f;
        Reply r = f.account("/logins/yesLogin", name, password);
        QCOMPARE(r["lc"], accepted ? QString("2") : QString("3"));
        QCOMPARE(r.has("key"), accepted);
        if (accepted)
            QCOMPARE(r.text("name"), name);

        // A change of account to the same name is refused either way: taken, or not allowed.
        QString guestKey = f.guestLogin()["key"];
        QCOMPARE(f.account("/logins/changeAcount", name, password, &guestKey)["sn"], QString("1"));
        QVERIFY(f.autoLogin(guestKey).text("name").startsWith(QStringLiteral("ゲスト")));
    }

    // Names are kept in their NFKC form, checked after it; invisible and direction characters
    // and spaces at either end are refused.
    void canonicalNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("admin name with a zero-width space") << QStringLiteral("管理人\u200B") << "";
        QTest::newRow("admin name with a zero-width joiner") << QStringLiteral("管\u200D理人") << "";
        QTest::newRow("half-width guest") << QStringLiteral("ｹﾞｽﾄ99") << "";
        QTest::newRow("full-width guest") << QStringLiteral("ゲスト９９") << "";
        QTest::newRow("right-to-left override") << QStringLiteral("abc\u202Edef") << "";
        QTest::newRow("left-to-right mark") << QStringLiteral("\u200Eabcd") << "";
        QTest::newRow("byte order mark") << QStringLiteral("ab\uFEFFcd") << "";
        QTest::newRow("control") << QStringLiteral("ab\u0007cd") << "";
        QTest::newRow("leading space") << QStringLiteral(" taro") << "";
        QTest::newRow("trailing ideographic space") << QStringLiteral("taro\u3000") << "";
        QTest::newRow("full-width letters") << QStringLiteral("ｔａｒｏ") << "taro";
        QTest::newRow("half-width kana") << QStringLiteral("ﾀﾛｳ") << QStringLiteral("タロウ");
        QTest::newRow("inner space") << QStringLiteral("taro yamada") << "taro yamada";
        // Blank to the eye, though neither controls nor format characters.
        QTest::newRow("Hangul fillers alone") << QStringLiteral("\u3164\u3164\u3164") << "";
        QTest::newRow("Hangul choseong filler") << QStringLiteral("taro\u115F") << "";
        QTest::newRow("half-width Hangul filler") << QStringLiteral("ta\uFFA0ro") << "";
        QTest::newRow("grapheme joiner") << QStringLiteral("ta\u034Fro") << "";
        QTest::newRow("variation selector") << QStringLiteral("taro\uFE0F") << "";
        QTest::newRow("braille blanks") << QStringLiteral("\u2800\u2800\u2800") << "";
        QTest::newRow("braille letters") << QStringLiteral("\u2801\u2803\u2809")
                                         << QStringLiteral("\u2801\u2803\u2809");
    }
    void canonicalNames() {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        ServerFixture f;
        Reply r = f.account("/logins/yesLogin", name, "abc");
        QCOMPARE(r.has("key"), !stored.isEmpty());
        if (stored.isEmpty())
            return;
        QCOMPARE(r.text("name"), stored);
        // The typed and the canonical form reach the same account.
        QCOMPARE(f.account("/logins/newLogin", stored, "abc")["lc"], QString("1"));
        QCOMPARE(f.account("/logins/newLogin", name, "abc")["lc"], QString("1"));
        QCOMPARE(f.account("/logins/yesLogin", stored, "abc")["lc"], QString("1"));
    }

    // Names are data: quotes, SQL and form separators come back exactly as typed.
    void sqlLookingNamesStoredVerbatim_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("drop table") << QStringLiteral("';DROP TABLE users--");
        QTest::newRow("or true") << QStringLiteral("x' OR '1'='1");
        QTest::newRow("form separators") << QStringLiteral("a+b &c=d");
        QTest::newRow("markup") << QStringLiteral("<b>太字</b>");
    }
    void sqlLookingNamesStoredVerbatim() {
        QFETCH(QString, name);
        ServerFixture f;
        f.guestLogin();
        Reply r = f.account("/logins/yesLogin", name, "secret");
        QCOMPARE(r["lc"], QString("2"));
        QCOMPARE(r.text("name"), name);
        QCOMPARE(f.autoLogin(r["key"]).text("name"), name);
        Reply rank = f.ranking(r["key"], 1, 1);
        bool found = false;
        for (int i = 1; i <= 10; ++i)
            found = found || rank.text(QString("nm%1").arg(i)) == name;
        QVERIFY(found);
        QCOMPARE(f.account("/logins/newLogin", name, "secret")["lc"], QString("1"));
        QCOMPARE(f.autoLogin(r["key"])["all"], QString("2"));
    }

    void changeOfAccount() {
        ServerFixture f;
        Reply guest = f.guestLogin();
        QString key = guest["key"];
        QString otherDevice = f.account("/logins/yesLogin", "someone", "secret")["key"];
        QVERIFY(!otherDevice.isEmpty());

        // A name in use by somebody else is refused and changes nothing.
        Reply taken = f.account("/logins/changeAcount", "someone", "newpass", &key);
        QCOMPARE(taken["sn"], QString("1"));
        QCOMPARE(f.autoLogin(key).text("name"), guest.text("name"));

        Reply changed = f.account("/logins/changeAcount", QStringLiteral("新しい名前"), "newpass", &key);
        QCOMPARE(changed["sn"], QString("0"));
        QCOMPARE(changed.text("name"), QStringLiteral("新しい名前"));
        QCOMPARE(changed["userId"], guest["userId"]);
        QCOMPARE(changed["key"], key);
        QCOMPARE(f.autoLogin(key).text("name"), QStringLiteral("新しい名前"));

        // The old guest name is free; the account now logs in by name.
        Reply login = f.account("/logins/newLogin", QStringLiteral("新しい名前"), "newpass");
        QCOMPARE(login["lc"], QString("1"));
        QCOMPARE(login["userId"], guest["userId"]);

        // Renaming to one's own name only changes the password, and ends the other sessions.
        Reply same = f.account("/logins/changeAcount", QStringLiteral("新しい名前"), "third", &key);
        QCOMPARE(same["sn"], QString("0"));
        QCOMPARE(f.autoLogin(login["key"])["error"], QString("1"));
        QVERIFY(!f.autoLogin(key).has("error"));
        QCOMPARE(f.account("/logins/newLogin", QStringLiteral("新しい名前"), "newpass")["lc"], QString("3"));
        QCOMPARE(f.account("/logins/newLogin", QStringLiteral("新しい名前"), "third")["lc"], QString("1"));
        QVERIFY(!f.autoLogin(otherDevice).has("error"));
    }

    void guestsCannotLogInByName() {
        ServerFixture f;
        Reply guest = f.guestLogin();
        Reply r = f.account("/logins/newLogin", guest.text("name"), "anything");
        QCOMPARE(r["lc"], QString("3"));
        QVERIFY(!r.has("key"));
    }

    void blockRelease() {
        ServerFixture f;
        Reply guest = f.guestLogin();
        QString key = guest["key"];
        QCOMPARE(guest["bl"], QString("0"));
        f.sql("INSERT INTO comment_blocks(user_id, blocked_user_id, created_at) VALUES (" +
              guest["userId"].toStdString() + ", 99, 0)");
        Reply before = f.autoLogin(key);
        QCOMPARE(before["bl"], QString("1"));
        QCOMPARE(before["blr"], QString("1"));

        Reply open = f.post("/comments/blockOpen", {{"session_key", key}, {"game_id", "3"}});
        QVERIFY(!open.has("error"));
        QCOMPARE(open["blr"], QString("0"));
        Reply after = f.autoLogin(key);
        QCOMPARE(after["bl"], QString("0"));
        QCOMPARE(after["blr"], QString("0"));

        // Once a day.
        QCOMPARE(f.post("/comments/blockOpen", {{"session_key", key}, {"game_id", "3"}})["error"], QString("5"));
        f.now += DAY;
        QCOMPARE(f.autoLogin(key)["blr"], QString("1"));
        QVERIFY(!f.post("/comments/blockOpen", {{"session_key", key}, {"game_id", "3"}}).has("error"));
    }

    void restartKeepsData() {
        ServerFixture f;
        Reply created = f.account("/logins/yesLogin", "keeper", "secret");
        QString key = created["key"];
        f.restart();
        Reply r = f.autoLogin(key);
        QVERIFY(!r.has("error"));
        QCOMPARE(r["userId"], created["userId"]);
        QCOMPARE(r.text("name"), QString("keeper"));
        QCOMPARE(r["coin"], QString("10"));
        QCOMPARE(f.account("/logins/newLogin", "keeper", "secret")["lc"], QString("1"));
        auto db = f.server().storage().acquire();
        QCOMPARE(zs::Storage::storedVersion(*db), zs::Storage::schemaVersion());
        if (db->engine() == zs::Engine::Sqlite) {
            QCOMPARE(db->queryInt("PRAGMA user_version").value_or(-1),
                     static_cast<long long>(zs::Storage::schemaVersion()));
            QCOMPARE(db->queryText("PRAGMA journal_mode").value_or(""), std::string("wal"));
        }
    }

    // After five wrong passwords for a name even the right one waits: 1 s, then 2 s, 4 s …
    void wrongPasswordsDelayTheRightOne() {
        ServerFixture f;
        QCOMPARE(f.account("/logins/yesLogin", "taro", "right")["lc"], QString("2"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
        Reply early = f.account("/logins/newLogin", "taro", "right");
        QCOMPARE(early["error"], QString("5"));
        QVERIFY(!early.has("key"));
        // Another name from the same address is not held up yet.
        QCOMPARE(f.account("/logins/yesLogin", "hanako", "right")["lc"], QString("2"));
        f.now += 2;
        QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
        f.now += 1;
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["error"], QString("5")); // 2 s now
        f.now += 2;
        Reply in = f.account("/logins/newLogin", "taro", "right");
        QCOMPARE(in["lc"], QString("1"));
        QVERIFY(in.has("key"));
        // A success forgets the misses of the name.
        QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["lc"], QString("1"));
    }

    // Misses are remembered for a day, not until the next sweep: slow guessing adds up.
    void missesAreRememberedForADay() {
        ServerFixture f;
        QCOMPARE(f.account("/logins/yesLogin", "taro", "right")["lc"], QString("2"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
            f.now += 20 * 60; // past every sweep and the longest delay
        }
        f.now -= 20 * 60;
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["error"], QString("5"));
        // A day after the last one they are forgotten: four misses, a day, one more.
        f.now += 3 * DAY;
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["lc"], QString("1"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
        f.now += DAY + 120;
        QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["lc"], QString("1"));
    }

    // Behind a trusted proxy each client is counted by the address the proxy names, an IPv6
    // client by its /64; a guesser's misses hold back the guesser, never the owner elsewhere.
    void guessesElsewhereNeverHoldTheOwner_data() {
        QTest::addColumn<QString>("guesser");
        QTest::addColumn<QString>("guesserNeighbour"); // counted as the guesser
        QTest::addColumn<QString>("owner");
        QTest::newRow("IPv4") << "198.51.100.7"
                              << "198.51.100.7"
                              << "203.0.113.5";
        QTest::newRow("IPv6 by /64") << "2001:db8:1:2::7"
                                     << "2001:db8:1:2:ffff::1"
                                     << "2001:db8:1:3::7";
    }
    void guessesElsewhereNeverHoldTheOwner() {
        QFETCH(QString, guesser);
        QFETCH(QString, guesserNeighbour);
        QFETCH(QString, owner);
        ServerFixture f;
        f.trustedProxies = {"127.0.0.1"};
        f.restart();
        f.forwardedFor = owner.toStdString();
        QCOMPARE(f.account("/logins/yesLogin", "taro", "right")["lc"], QString("2"));
        f.forwardedFor = guesser.toStdString();
        for (int i = 0; i < 6; ++i) {
            f.now += 60; // each past the delay of the one before
            QCOMPARE(f.account("/logins/newLogin", "taro", "wrong")["lc"], QString("3"));
        }
        f.forwardedFor = guesserNeighbour.toStdString();
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["error"], QString("5"));
        f.forwardedFor = owner.toStdString();
        Reply in = f.account("/logins/newLogin", "taro", "right");
        QCOMPARE(in["lc"], QString("1"));
        QVERIFY(in.has("key"));
        // The proxy's own address never stood for the clients.
        f.forwardedFor.clear();
        QCOMPARE(f.account("/logins/newLogin", "taro", "right")["lc"], QString("1"));
    }

    // Each change of account hashes a password: an account has a budget of them an hour.
    void changesOfAccountHaveABudget() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f.account("/logins/changeAcount", QString("name%1").arg(i), "pass", &key)["sn"], QString("0"));
        Reply over = f.account("/logins/changeAcount", "name10", "pass", &key);
        QCOMPARE(over["error"], QString("5"));
        QCOMPARE(f.account("/logins/newLogin", "name9", "pass")["lc"], QString("1"));
        f.now += 3600;
        QCOMPARE(f.account("/logins/changeAcount", "name10", "pass", &key)["sn"], QString("0"));
    }

    // Loops of changes of account from one session never take the slot kept for logins.
    void changeLoopsLeaveLoginsASlot() {
        ServerFixture f;
        f.passwordChangesPerHour = 1 << 20;
        f.restart();
        QCOMPARE(f.account("/logins/yesLogin", "owner", "right")["lc"], QString("2"));
        const QString key = f.guestLogin()["key"];
        std::atomic<bool> stop{false};
        std::atomic<int> changes{0};
        std::vector<std::thread> loops;
        struct Join {
            std::atomic<bool> &stop;
            std::vector<std::thread> &threads;
            ~Join() {
                stop = true;
                for (auto &t : threads)
                    t.join();
            }
        } join{stop, loops};
        for (int t = 0; t < 4; ++t)
            loops.emplace_back([&, t] {
                for (int i = 0; !stop; ++i)
                    if (f.account("/logins/changeAcount", QString("loop%1x%2").arg(t).arg(i % 3), "pass", &key)["sn"] ==
                        "0")
                        ++changes;
            });
        QTRY_VERIFY_WITH_TIMEOUT(changes > 0, 60000);
        int logins = 0;
        for (int i = 0; i < 20; ++i)
            logins += f.account("/logins/newLogin", "owner", "right")["lc"] == "1";
        QCOMPARE(logins, 20);
    }

    void newAccountsPerAddressAreLimited() {
        ServerFixture f;
        f.guestsPerAddress = 3;
        f.restart();
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.guestLogin().has("key"));
        Reply fourth = f.guestLogin();
        QCOMPARE(fourth["error"], QString("5"));
        QCOMPARE(f.account("/logins/yesLogin", "taro", "abc")["error"], QString("5"));
        f.now += 10 * 60;
        QVERIFY(f.guestLogin().has("key"));
    }

    void logoutEndsTheSession() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        const QString other = f.guestLogin()["key"];
        Reply out = f.post("/logins/logout", {{"session_key", key}, {"game_id", "3"}});
        QVERIFY(out.parsed);
        QVERIFY(!out.has("error"));
        QCOMPARE(f.autoLogin(key)["error"], QString("1"));
        QVERIFY(!f.autoLogin(other).has("error"));
        // An unknown or missing key is no error: the client has forgotten it already.
        QVERIFY(!f.post("/logins/logout", {{"session_key", key}, {"game_id", "3"}}).has("error"));
        QVERIFY(!f.post("/logins/logout", {{"game_id", "3"}}).has("error"));
    }

    void expiredSessionsAreDeleted() {
        ServerFixture f;
        f.guestLogin();
        f.now += 181 * DAY;
        f.guestLogin();
        auto db = f.server().storage().acquire();
        QCOMPARE(db->queryInt("SELECT COUNT(*) FROM sessions").value_or(-1), 1LL);
    }

    // A burst of logins that each need a password check is turned away while the checks are
    // busy, instead of holding the worker threads: an automatic login still answers at once.
    void loginBurstLeavesOtherMessagesFree() {
        ServerFixture f;
        QCOMPARE(f.account("/logins/yesLogin", "taro", "right")["lc"], QString("2"));
        const QString key = f.guestLogin()["key"];
        std::atomic<int> refused{0}, done{0};
        std::vector<std::thread> burst;
        for (int i = 0; i < 70; ++i)
            burst.emplace_back([&] {
                Reply r = f.account("/logins/newLogin", "taro", "right");
                if (r["error"] == "5")
                    ++refused;
                ++done;
            });
        std::vector<qint64> ms;
        while (done.load() < 70 || ms.size() < 5) {
            QElapsedTimer t;
            t.start();
            QVERIFY(!f.autoLogin(key).has("error"));
            ms.push_back(t.elapsed());
        }
        for (auto &th : burst)
            th.join();
        std::sort(ms.begin(), ms.end());
        const qint64 median = ms[ms.size() / 2];
        qInfo("automatic logins during the burst: %zu, median %lld ms, slowest %lld ms; %d of 70 refused", ms.size(),
              median, ms.back(), refused.load());
        QVERIFY2(median < 50, qPrintable(QString::number(median)));
        QVERIFY(refused.load() > 0);
    }

    void concurrentGuestsGetDistinctAccounts() {
        ServerFixture f;
        constexpr int threads = 6, each = 5;
        std::vector<std::vector<QString>> ids(threads);
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&f, &ids, t] {
                for (int i = 0; i < each; ++i)
                    ids[static_cast<std::size_t>(t)].push_back(f.guestLogin()["userId"]);
            });
        for (auto &th : pool)
            th.join();
        QSet<QString> all;
        for (const auto &v : ids)
            for (const QString &id : v) {
                QVERIFY(!id.isEmpty());
                all.insert(id);
            }
        QCOMPARE(all.size(), threads * each);
    }
};

QTEST_APPLESS_MAIN(TestServerAccounts)
#include "test_server_accounts.moc"
