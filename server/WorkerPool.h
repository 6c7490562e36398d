#pragma once
// The workers that run the handlers. `turns` of them run at once; `spare` further threads take
// over the turn of a worker that waits off the processors (for the flush of a group of writes
// to the disk), so that more requests can share one flush than there are turns while no more
// handlers than turns compete for the cores. A thread takes a job only with a turn in hand, so
// that a job costs one wake-up, as on a plain pool.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zs {

class WorkerPool {
public:
    WorkerPool(int turns, int spare);
    // Runs the jobs still queued, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void post(std::function<void()> job);
    void join();

    // Anywhere below a job, around a wait off the processors: the job's turn goes to another
    // worker meanwhile and is taken back after (before jobs that have not started). Nothing
    // outside a job. Take it with no lock held that a turn's holder may need.
    class Away {
    public:
        Away();
        ~Away();
        Away(const Away &) = delete;
        Away &operator=(const Away &) = delete;

    private:
        WorkerPool *pool_;
    };

private:
    void work();
    void wakeOne(); // with the lock held, after a turn came free

    std::mutex mutex_;
    std::condition_variable work_, back_;
    std::deque<std::function<void()>> jobs_;
    int free_;
    int returning_ = 0; // workers waiting to take their turn back
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    static inline thread_local WorkerPool *current = nullptr;
};

} // namespace zs
