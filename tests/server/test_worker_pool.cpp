// The handlers' workers: no more jobs run at once than there are turns, and a worker waiting
// off the processors lends its turn to a queued job and takes it back after.
#ifndef Q_MOC_RUN
#include "WorkerPool.h"
#endif

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Counts the jobs holding a turn, and the most that ever did at once.
struct Running {
    std::atomic<int> now{0}, most{0};
    void enter() {
        const int n = ++now;
        int m = most.load();
        while (n > m && !most.compare_exchange_weak(m, n)) {
        }
    }
    void leave() { --now; }
};

} // namespace

class TestWorkerPool : public QObject {
    Q_OBJECT
private slots:
    // Six jobs that hold on until let go, on two turns and four spare threads: two run, the
    // others wait for a turn though threads are idle, and every job runs in the end.
    void noMoreJobsRunAtOnceThanTurns() {
        Running running;
        std::mutex m;
        std::condition_variable cv;
        int letGo = 0, done = 0;
        {
            zs::WorkerPool pool(2, 4);
            for (int i = 0; i < 6; ++i)
                pool.post([&] {
                    running.enter();
                    std::unique_lock lock(m);
                    cv.wait(lock, [&] { return letGo > 0; });
                    --letGo;
                    running.leave();
                    ++done;
                    cv.notify_all();
                });
            while (running.now < 2)
                std::this_thread::yield();
            for (int i = 0; i < 6; ++i) {
                std::unique_lock lock(m);
                ++letGo;
                cv.notify_all();
                cv.wait(lock, [&] { return done == i + 1; });
            }
        }
        QCOMPARE(done, 6);
        QCOMPARE(running.most.load(), 2);
    }

    // On one turn, a job that waits for a second one inside Away lets it run; back from Away it
    // holds the turn again, so a third job posted meanwhile waits for it to end.
    void aJobWaitingAwayLendsItsTurn() {
        Running running;
        std::mutex m;
        std::condition_variable cv;
        bool secondRan = false, lent = false;
        std::atomic<int> finished{0};
        {
            zs::WorkerPool pool(1, 2);
            pool.post([&] {
                running.enter();
                running.leave();
                {
                    zs::WorkerPool::Away away;
                    std::unique_lock lock(m);
                    lent = cv.wait_for(lock, std::chrono::seconds(30), [&] { return secondRan; });
                }
                running.enter();
                pool.post([&] {
                    running.enter();
                    running.leave();
                    ++finished;
                });
                running.leave();
                ++finished;
            });
            pool.post([&] {
                running.enter();
                {
                    std::lock_guard lock(m);
                    secondRan = true;
                }
                cv.notify_all();
                running.leave();
                ++finished;
            });
        } // the pool runs what is queued before it ends
        QVERIFY(lent);
        QCOMPARE(finished.load(), 3);
        QCOMPARE(running.most.load(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWorkerPool)
#include "test_worker_pool.moc"
