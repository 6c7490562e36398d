#include "WaitMc.h"
#include "Zavoni.h"

WaitMc::WaitMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("wait_mc")) {}

void WaitMc::wait(int ms, std::function<void()> callback) {
    Timers &timers = *app->platform().timers;
    if (timer_)
        timers.cancel(timer_);
    timer_ = timers.singleShot(ms, [this, cb = std::move(callback)] {
        timer_ = 0;
        if (cb)
            cb();
    });
}

bool WaitMc::waiting() const {
    return timer_ && app->platform().timers->active(timer_);
}
