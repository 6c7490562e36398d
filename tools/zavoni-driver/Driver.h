#pragma once
#include "fakes/FakeClipboard.h"
#include "fakes/FakeTime.h"
#include "platform/Platform.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

class Zavoni;
class Clip;
class QQuickView;

// Drives the real application object with virtual time and the real network, one JSON
// command at a time (see tools/README.md).
class Driver {
public:
    explicit Driver(const QString &dataDir);
    // Must be defined where Zavoni and QQuickView are complete types, since unique_ptr cannot
    // delete a forward-declared class.
    ~Driver();
    QJsonObject run(const QJsonObject &cmd);
    bool quitRequested() const { return quit_; }

private:
    void start();
    Clip *resolve(const QString &path) const;
    QJsonObject dump(const Clip *c) const;
    QJsonObject store(const QJsonObject &cmd);
    QJsonObject screenshot(const QString &file);
    QJsonObject window(const QJsonObject &cmd);
    QJsonObject idle(int ms);
    QJsonObject key(const QJsonObject &cmd);

    std::unique_ptr<QTemporaryDir> tmp_;
    QString dataDir_;
    std::unique_ptr<HttpLoader> http_;
    std::unique_ptr<FileStores> stores_;
    FakeClock clock_;
    VirtualTime time_;
    std::unique_ptr<Random> random_;
    QList<QUrl> opened_;
    std::unique_ptr<Browser> browser_;
    NullOfferwall offerwall_;
    // The client's clipboard is the driver's own, read and set by its `clipboard` command.
    FakeClipboard clipboard_;
    Platform platform_;
    std::unique_ptr<Zavoni> app_;
    std::unique_ptr<QQuickView> view_;
    // The window the screenshots show: the bare stage until a window command names a size,
    // then the shipped window's frame (the stage scaled, the side room in a wide one).
    int windowWidth_ = 480;
    int windowHeight_ = 820;
    bool framed_ = false;
    bool quit_ = false;
    int quitCalls_ = 0;
};
