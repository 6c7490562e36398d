#include "FakeTime.h"

#include <algorithm>

Timers::Id VirtualTime::singleShot(int ms, std::function<void()> fn) {
    const Id id = next_++;
    pending_.push_back({nowUs_ + qint64(std::max(ms, 0)) * 1000, id, std::move(fn)});
    return id;
}

void VirtualTime::cancel(Id id) {
    std::erase_if(pending_, [id](const Pending &p) { return p.id == id; });
}

bool VirtualTime::active(Id id) const {
    return std::any_of(pending_.begin(), pending_.end(), [id](const Pending &p) { return p.id == id; });
}

qint64 VirtualTime::frameDueUs() const {
    return (framesDone_ + 1) * 1000000 / FrameTicker::FPS;
}

void VirtualTime::advance(qint64 ms) {
    const qint64 endUs = nowUs_ + ms * 1000;
    for (;;) {
        // The earliest timer; ties go to the one started first.
        auto next = std::min_element(pending_.begin(), pending_.end(), [](const Pending &a, const Pending &b) {
            return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.id < b.id;
        });
        const qint64 timerUs = next == pending_.end() ? endUs + 1 : next->dueUs;
        const qint64 frameUs = frameDueUs();
        if (std::min(timerUs, frameUs) > endUs)
            break;
        if (timerUs <= frameUs) {
            nowUs_ = timerUs;
            auto fn = std::move(next->fn);
            pending_.erase(next);
            fn();
        } else {
            nowUs_ = frameUs;
            ++framesDone_;
            emit ticker_.frame();
        }
    }
    nowUs_ = endUs;
}

void VirtualTime::frames(int n) {
    // Land exactly on the n-th next frame so that frame counts stay whole.
    const qint64 targetUs = (framesDone_ + n) * 1000000 / FrameTicker::FPS;
    advance((targetUs - nowUs_ + 999) / 1000);
}
