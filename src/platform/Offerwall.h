#pragma once
#include <QString>

class QObject;

// The device's offerwall extension of an advertising service: initialise, then open.
class Offerwall {
public:
    virtual ~Offerwall() = default;
    virtual void initialize(const QString &appId, QObject *rewardReceiver, int mode) = 0;
    // Shows the offer list for one end user over the client; no result is read back.
    virtual void open(const QString &endUserId, const QString &scenario) = 0;
    // False where no offerwall exists, so that the client can say so instead of doing nothing.
    virtual bool available() const { return true; }
};

// No offerwall library exists on this platform: both operations do nothing.
class NullOfferwall final : public Offerwall {
public:
    void initialize(const QString &, QObject *, int) override {}
    void open(const QString &, const QString &) override {}
    bool available() const override { return false; }
};
