/*
 * Runs posted jobs on a fixed set of threads, where a job needs a free turn as well as a thread. A
 * job about to wait makes an Away, which gives up its turn and, when destroyed, takes one back
 * ahead of queued jobs. One mutex guards the queue and the counters.
 */
#include "WorkerPool.h"

#include <algorithm>

namespace zs {

WorkerPool::WorkerPool(int turns, int spare) : free_(std::max(1, turns)) {
    // With 4 turns and 2 spare, six threads start but at most four hold a turn.
    const int n = std::max(1, turns) + std::max(0, spare);
    for (int i = 0; i < n; ++i)
        threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    join();
}

void WorkerPool::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (free_ > 0 && returning_ == 0)
        work_.notify_one();
}

// Queued jobs still run before the threads end; a second call finds nothing joinable.
void WorkerPool::join() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (auto &t : threads_)
        if (t.joinable())
            t.join();
}

void WorkerPool::wakeOne() {
    // A worker taking its turn back goes first: it is part-way through a request.
    if (returning_ > 0)
        back_.notify_one();
    else if (!jobs_.empty())
        work_.notify_one();
    else if (stopping_)
        work_.notify_all();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock,
                   [this] { return (stopping_ && jobs_.empty()) || (!jobs_.empty() && free_ > 0 && returning_ == 0); });
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        --free_;
        lock.unlock();
        current = this;
        job();
        current = nullptr;
        // Destroys what the job captured before the mutex is taken again.
        job = nullptr;
        lock.lock();
        ++free_;
        // This thread takes the next job itself, unless a returning worker comes first.
        if (returning_ > 0)
            back_.notify_one();
        else if (stopping_ && jobs_.empty())
            work_.notify_all();
    }
}

WorkerPool::Away::Away() : pool_(current) {
    if (!pool_)
        return;
    // An Away nested in this one finds no pool, so the turn is not given up twice.
    current = nullptr;
    std::lock_guard lock(pool_->mutex_);
    ++pool_->free_;
    pool_->wakeOne();
}

WorkerPool::Away::~Away() {
    if (!pool_)
        return;
    std::unique_lock lock(pool_->mutex_);
    ++pool_->returning_;
    pool_->back_.wait(lock, [this] { return pool_->free_ > 0; });
    --pool_->returning_;
    --pool_->free_;
    current = pool_;
    // post() wakes nobody while a worker is returning, so a turn still free is passed on here.
    if (pool_->free_ > 0)
        pool_->wakeOne();
}

} // namespace zs
