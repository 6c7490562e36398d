// Group commit on SQLite: writes that queue while another runs are committed together, with one
// flush, and a write that fails among them is undone alone.
#ifndef Q_MOC_RUN
#include "Storage.h"
#endif
#include "TestDatabase.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

bool stored(zs::Storage &storage, const std::string &key) {
    auto db = storage.acquire();
    return db->queryInt("SELECT 1 FROM settings WHERE key = ?", key).has_value();
}

void insert(zs::Db &db, const std::string &key) {
    db.run("INSERT INTO settings(key, value) VALUES (?, 'v')", key);
}

} // namespace

class TestServerGroupCommit : public QObject {
    Q_OBJECT
private slots:
    // While one write holds the writer connection, three more queue behind it; one of them
    // breaks a unique key after a first insert. The four are flushed once; the failing one's
    // error reaches it alone, and neither of its inserts is stored.
    void aFailingWriteInAGroupFailsAlone_data() {
        QTest::addColumn<bool>("bodies");
        QTest::newRow("transactions") << false;
        QTest::newRow("bodies run by the group") << true;
    }

    void aFailingWriteInAGroupFailsAlone() {
        QFETCH(bool, bodies);
        TestDatabase database;
        zs::Storage storage(database.target());
        zs::WriteGroup *group = storage.writeGroup();
        QVERIFY(group);

        auto holder = storage.acquire();
        auto hold = std::make_unique<zs::Transaction>(*holder);
        insert(*holder, "first");

        std::atomic<int> committed{0}, failed{0};
        std::vector<std::thread> writers;
        for (const char *key : {"second", "breaks", "fourth"})
            writers.emplace_back([&, key] {
                auto db = storage.acquire();
                const auto write = [&] {
                    insert(*db, key);
                    if (std::string(key) == "breaks")
                        insert(*db, "first"); // taken by the write in front
                };
                try {
                    if (bodies) {
                        zs::Transaction::run(*db, write);
                    } else {
                        zs::Transaction tx(*db);
                        write();
                        tx.commit();
                    }
                    ++committed;
                } catch (const zs::DbError &) {
                    ++failed;
                }
            });
        while (group->waiting() < 3)
            std::this_thread::yield();
        const long long flushes = group->flushes();
        hold->commit();
        // The commit returned after the flush that holds it, though the writers queued behind
        // it made that flush: another connection reads the write at once.
        QVERIFY(stored(storage, "first"));
        for (auto &w : writers)
            w.join();
        hold.reset();

        QCOMPARE(committed.load(), 2);
        QCOMPARE(failed.load(), 1);
        QCOMPARE(group->flushes(), flushes + 1);
        for (const char *key : {"first", "second", "fourth"})
            QVERIFY2(stored(storage, key), key);
        QVERIFY(!stored(storage, "breaks"));
    }

    // The group's own thread copies the journal into the file while the writes go on, in place
    // of the checkpoint inside a commit that the writer connection no longer runs: under a
    // stream of writes the journal stays bounded, and every write reaches the file.
    void theJournalIsCheckpointedBesideTheWrites() {
        TestDatabase database;
        {
            zs::Storage storage(database.target()); // the schema
        }
        const auto connection = [&] {
            auto db = std::make_unique<zs::Db>(database.target());
            db->exec("PRAGMA synchronous=OFF"); // the journal's bound, not the disk, is tested here
            return db;
        };
        constexpr int border = 40, writes = 3000;
        zs::WriteGroup group(connection(), 64, connection(), border);
        auto db = connection();
        db->joinGroup(&group);
        const std::string journal = database.target() + "-wal";
        std::uintmax_t largest = 0;
        for (int i = 0; i < writes; ++i) {
            zs::Transaction::run(*db, [&] { insert(*db, "k" + std::to_string(i)); });
            largest = std::max(largest, std::filesystem::file_size(journal));
        }
        QVERIFY(group.checkpoints() > 0);
        // Never checkpointed, the journal would hold a frame or more for each of the writes;
        // bounded, it stays within a few borders' worth (a frame is a page and its head).
        const std::uintmax_t frame = 4096 + 24;
        QVERIFY2(largest < 8 * border * frame, std::to_string(largest).c_str());
        QCOMPARE(db->queryInt("SELECT COUNT(*) FROM settings WHERE key LIKE 'k%'").value_or(0), writes);
    }
};

QTEST_GUILESS_MAIN(TestServerGroupCommit)
#include "test_server_group_commit.moc"
