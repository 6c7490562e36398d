#include "Time.h"

#include <QRandomGenerator>
#include <QTime>
#include <QTimer>

int QtClock::minute() const {
    return QTime::currentTime().minute();
}

QtTimers::QtTimers() {
    steady_.start();
}

qint64 QtTimers::elapsedMs() const {
    return steady_.elapsed();
}

QtTimers::~QtTimers() {
    qDeleteAll(timers_);
}

Timers::Id QtTimers::singleShot(int ms, std::function<void()> fn) {
    const Id id = next_++;
    auto *t = new QTimer;
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, [this, id, fn = std::move(fn)] {
        if (QTimer *done = timers_.take(id))
            done->deleteLater();
        fn();
    });
    timers_.insert(id, t);
    t->start(ms);
    return id;
}

void QtTimers::cancel(Id id) {
    if (QTimer *t = timers_.take(id)) {
        t->stop();
        t->deleteLater();
    }
}

bool QtTimers::active(Id id) const {
    return timers_.contains(id);
}

QtFrameTicker::QtFrameTicker() {
    auto *t = new QTimer(this);
    t->setTimerType(Qt::PreciseTimer);
    connect(t, &QTimer::timeout, this, &FrameTicker::frame);
    t->start(1000 / FPS);
}

double QtRandom::fraction() {
    return QRandomGenerator::global()->generateDouble();
}
