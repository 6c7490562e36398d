#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <functional>

// The device's local clock: only the minute of the hour matters to the client.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int minute() const = 0;
};

// One-shot timers in milliseconds.
class Timers {
public:
    using Id = quint64;
    virtual ~Timers() = default;
    virtual Id singleShot(int ms, std::function<void()> fn) = 0;
    virtual void cancel(Id id) = 0;
    virtual bool active(Id id) const = 0;
    // Milliseconds on the same steady line as the timers, from an arbitrary start: what has
    // passed since a moment, never the time of day.
    virtual qint64 elapsedMs() const = 0;
};

// The display frame clock, a fixed 30 frames a second.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    static constexpr int FPS = 30;
signals:
    void frame();
};

class Random {
public:
    virtual ~Random() = default;
    // A fraction in [0, 1).
    virtual double fraction() = 0;
};

// ---- Qt implementations -------------------------------------------------

class QtClock final : public Clock {
public:
    int minute() const override;
};

class QTimer;
class QtTimers final : public Timers {
public:
    QtTimers();
    ~QtTimers() override;
    Id singleShot(int ms, std::function<void()> fn) override;
    void cancel(Id id) override;
    bool active(Id id) const override;
    qint64 elapsedMs() const override;

private:
    QElapsedTimer steady_;
    QHash<Id, QTimer *> timers_;
    Id next_ = 1;
};

class QtFrameTicker final : public FrameTicker {
    Q_OBJECT
public:
    QtFrameTicker();
};

class QtRandom final : public Random {
public:
    double fraction() override;
};
