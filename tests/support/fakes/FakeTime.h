#pragma once
// Time for tests and the automation driver: nothing moves until the caller says so.
#include "platform/Time.h"

#include <vector>

class FakeClock final : public Clock {
public:
    int minute() const override { return m; }
    int m = 0;
};

// Timers and frames on one virtual time line: advance() fires what falls due, in order.
class VirtualTime final : public Timers {
public:
    Id singleShot(int ms, std::function<void()> fn) override;
    void cancel(Id id) override;
    bool active(Id id) const override;
    qint64 elapsedMs() const override { return now(); }

    void advance(qint64 ms);
    void frames(int n);
    qint64 now() const { return nowUs_ / 1000; }
    FrameTicker &ticker() { return ticker_; }

private:
    struct Pending {
        qint64 dueUs;
        Id id;
        std::function<void()> fn;
    };
    qint64 frameDueUs() const;
    FrameTicker ticker_;
    std::vector<Pending> pending_;
    qint64 nowUs_ = 0;
    qint64 framesDone_ = 0;
    Id next_ = 1;
};

class FixedRandom final : public Random {
public:
    double fraction() override { return value; }
    double value = 0.5;
};
