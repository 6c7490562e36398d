#pragma once
#include "platform/Time.h"

#include <functional>

// The light poll of a screen while it is open: one quiet request every `intervalMs`, counted
// from the end of the previous one, so that two never overlap however slow the server is. A
// request whose answer never comes is given up after the request time-out. Nothing runs while
// stopped; an answer that comes in after `stop` is ignored by its screen's own check.
class LivePoll {
public:
    // `ask` sends one request and calls the function it is given once the request is over.
    using Ask = std::function<void(std::function<void()> done)>;
    LivePoll(Timers &timers, int intervalMs, Ask ask);
    ~LivePoll();
    LivePoll(const LivePoll &) = delete;
    LivePoll &operator=(const LivePoll &) = delete;

    // Starts polling, the first request after one interval; a running poll goes on as it was.
    void start();
    void stop();
    bool running() const { return running_; }
    // Requests sent since the poll was made.
    int asked() const { return asked_; }

private:
    void schedule(int ms);
    void ask();

    Timers &timers_;
    int intervalMs_;
    Ask ask_;
    Timers::Id timer_ = 0;
    bool running_ = false;
    bool inFlight_ = false;
    // Counts the requests, so that the end of one given up on is not taken for the current one.
    unsigned round_ = 0;
    int asked_ = 0;
};
