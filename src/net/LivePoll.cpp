#include "LivePoll.h"
#include "ConnectCommon.h"

LivePoll::LivePoll(Timers &timers, int intervalMs, Ask ask)
    : timers_(timers), intervalMs_(intervalMs), ask_(std::move(ask)) {}

LivePoll::~LivePoll() {
    if (timer_)
        timers_.cancel(timer_);
}

void LivePoll::start() {
    if (running_)
        return;
    running_ = true;
    // A request still out from before a stop keeps its turn: the next one follows its end.
    if (!inFlight_)
        schedule(intervalMs_);
}

void LivePoll::stop() {
    running_ = false;
    // While a request is out its give-up timer stays, so that a poll started again before the
    // answer cannot wait for an answer that never comes.
    if (timer_ && !inFlight_) {
        timers_.cancel(timer_);
        timer_ = 0;
    }
}

void LivePoll::schedule(int ms) {
    if (timer_)
        timers_.cancel(timer_);
    timer_ = timers_.singleShot(ms, [this] {
        timer_ = 0;
        if (inFlight_) {
            // The answer never came: the request is given up, and the poll goes on.
            inFlight_ = false;
            ++round_;
            if (running_)
                schedule(intervalMs_);
            return;
        }
        ask();
    });
}

void LivePoll::ask() {
    if (!running_)
        return;
    inFlight_ = true;
    ++asked_;
    const unsigned round = ++round_;
    // The give-up timer stands in for the interval while the request is out.
    schedule(ConnectCommon::CONNECT_TIMEOUT_MS);
    ask_([this, round] {
        if (round != round_ || !inFlight_)
            return;
        inFlight_ = false;
        if (timer_)
            timers_.cancel(timer_);
        timer_ = 0;
        if (running_)
            schedule(intervalMs_);
    });
}
