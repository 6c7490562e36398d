// The server killed with SIGKILL in the middle of a load of writes: after a restart on the same
// database every write that was answered is there, and the database is whole. Sixteen writers
// at once keep the server's group commit busy, so the kill falls among grouped writes.
#ifndef Q_MOC_RUN
#include "Db.h"
#include <httplib.h>
#endif
#include "ServerProcess.h"
#include "TestDatabase.h"

#include <QTest>
#include <QUrlQuery>
#include <atomic>
#include <mutex>
#include <thread>

namespace {
QHash<QString, QString> parse(const std::string &body) {
    QHash<QString, QString> out;
    for (const auto &item : QUrlQuery(QString::fromStdString(body)).queryItems(QUrl::FullyDecoded))
        out.insert(item.first, item.second);
    return out;
}

struct Written {
    long long userId = 0;
    QString key;
    QList<int> records;           // answered adds
    QHash<int, QString> titles;   // answered title changes
    QHash<int, QStringList> sent; // every title sent per record, in order
};
} // namespace

class TestServerCrash : public QObject {
    Q_OBJECT
private slots:
    void answeredWritesSurviveAKill() {
        TestDatabase database;
        ServerProcess server{{QStringLiteral("--quiet"), QStringLiteral("--no-demo"), QStringLiteral("--db"),
                              QString::fromStdString(database.target())}};
        QVERIFY2(server.start(), qPrintable(server.error()));
        const int port = server.port();

        constexpr int THREADS = 16;
        std::vector<Written> written(THREADS);
        std::atomic<int> answered{0};
        std::atomic<bool> down{false};
        std::vector<std::thread> pool;
        for (int t = 0; t < THREADS; ++t)
            pool.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", port);
                c.set_connection_timeout(2);
                c.set_read_timeout(5);
                const auto post = [&](const std::string &path, const std::string &body) {
                    auto res = c.Post(("/" + path).c_str(), body + "&game_id=3", "application/x-www-form-urlencoded");
                    if (!res || res->status != 200)
                        return QHash<QString, QString>();
                    return parse(res->body);
                };
                Written &w = written[static_cast<std::size_t>(t)];
                auto guest = post("logins/guestLogin", "session_key=");
                if (!guest.contains("key"))
                    return;
                w.key = guest["key"];
                w.userId = guest["userId"].toLongLong();
                ++answered;
                for (int i = 0; !down.load() && i < 2000; ++i) {
                    const std::string key = "session_key=" + w.key.toStdString();
                    if (i % 2 == 0) {
                        auto added = post("kifus/addKifu", key);
                        if (added.isEmpty())
                            return;
                        if (added.contains("userKifuId") && !added.contains("error")) {
                            w.records.append(added["userKifuId"].toInt());
                            ++answered;
                        }
                    } else if (!w.records.isEmpty()) {
                        const int n = w.records.last();
                        const QString title = QStringLiteral("t%1-%2").arg(t).arg(i);
                        w.sent[n].append(title);
                        auto titled = post("kifus/saveTitle", key + "&user_kifu_id=" + std::to_string(n) +
                                                                  "&title=" + title.toStdString());
                        if (titled.isEmpty())
                            return;
                        if (!titled.contains("error")) {
                            w.titles[n] = title;
                            ++answered;
                        }
                    }
                }
            });
        // Kill the server while the writes are in full flow.
        QTRY_VERIFY_WITH_TIMEOUT(answered.load() >= 150, 30000);
        server.kill();
        down = true;
        for (auto &th : pool)
            th.join();
        QVERIFY(answered.load() >= 150);

        QVERIFY2(server.start(), qPrintable(server.error()));
        httplib::Client c("127.0.0.1", server.port());
        zs::Db db(database.target());
        if (db.engine() == zs::Engine::Sqlite)
            QCOMPARE(db.queryText("PRAGMA integrity_check").value_or(""), std::string("ok"));
        int checked = 0;
        for (const Written &w : written) {
            if (w.key.isEmpty())
                continue;
            auto res = c.Post("/logins/autoLogin", "session_key=" + w.key.toStdString() + "&game_id=3",
                              "application/x-www-form-urlencoded");
            QVERIFY(res);
            const auto login = parse(res->body);
            QVERIFY2(!login.contains("error"), qPrintable(QString::fromStdString(res->body)));
            QCOMPARE(login["userId"].toLongLong(), w.userId);
            for (int n : w.records) {
                QVERIFY(db.queryInt("SELECT COUNT(*) FROM kifus WHERE user_id = ? AND user_kifu_id = ?", w.userId, n)
                            .value_or(0) == 1);
                ++checked;
            }
            for (auto it = w.titles.cbegin(); it != w.titles.cend(); ++it) {
                // The answered title, or one sent after it whose answer the kill cut off.
                const QString stored = QString::fromStdString(
                    db.queryText("SELECT title FROM kifus WHERE user_id = ? AND user_kifu_id = ?", w.userId, it.key())
                        .value_or(""));
                const QStringList &sent = w.sent[it.key()];
                QVERIFY2(sent.indexOf(stored) >= sent.indexOf(it.value()), qPrintable(stored + " / " + it.value()));
                ++checked;
            }
            // The coins agree with their history.
            QCOMPARE(db.queryInt("SELECT coin FROM users WHERE id = ?", w.userId).value_or(-1),
                     db.queryInt("SELECT COALESCE(SUM(delta), 0) FROM coin_history WHERE user_id = ?", w.userId)
                         .value_or(-2));
        }
        qInfo("%d answered writes before the kill, %d of them checked after the restart", answered.load(), checked);
    }
};

QTEST_GUILESS_MAIN(TestServerCrash)
#include "test_server_crash.moc"
