#pragma once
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
    ~QtTimers() override;
    Id singleShot(int ms, std::function<void()> fn) override;
    void cancel(Id id) override;
    bool active(Id id) const override;

private:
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

// ---- Virtual time for tests and the automation driver ------------------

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
