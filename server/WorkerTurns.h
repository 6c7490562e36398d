#pragma once
// The handlers' share of the processors. A worker runs a handler only while it holds one of a
// fixed number of turns, and gives its turn to another worker while it waits for something that
// is not a processor (the flush of a group of writes to the disk). So more requests can share one
// flush than there are turns, while no more handlers than turns compete for the processors.
#include <semaphore>

namespace zs {

class WorkerTurns {
public:
    explicit WorkerTurns(int turns) : free_(turns) {}
    WorkerTurns(const WorkerTurns &) = delete;
    WorkerTurns &operator=(const WorkerTurns &) = delete;

    // Around a handler on a worker: waits for a turn and holds it.
    class Held {
    public:
        explicit Held(WorkerTurns &turns) : turns_(turns) {
            turns_.free_.acquire();
            current = &turns_;
        }
        ~Held() {
            current = nullptr;
            turns_.free_.release();
        }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        WorkerTurns &turns_;
    };

    // Anywhere below a handler, around a wait off the processors: the thread's turn, if it holds
    // one, goes to another worker meanwhile and is taken back after. Take it with no lock held
    // that a turn's holder may need.
    class Away {
    public:
        Away() : turns_(current) {
            if (turns_) {
                current = nullptr;
                turns_->free_.release();
            }
        }
        ~Away() {
            if (turns_) {
                turns_->free_.acquire();
                current = turns_;
            }
        }
        Away(const Away &) = delete;
        Away &operator=(const Away &) = delete;

    private:
        WorkerTurns *turns_;
    };

private:
    std::counting_semaphore<> free_;
    static inline thread_local WorkerTurns *current = nullptr;
};

} // namespace zs
