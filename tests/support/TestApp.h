#pragma once
#include "fakes/FakeClipboard.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakeHttp.h"
#include "fakes/FakeTime.h"
#include "fakes/MemoryStores.h"
#include "platform/Platform.h"
#include "shell/Zavoni.h"
#include "vote/VoteData.h"

#include <QUrl>
#include <memory>

// A device of fakes: memory stores, virtual time, a browser that records, no network.
struct FakeDevice {
    FakeDevice();
    MemoryStores stores;
    FakeClock clock;
    VirtualTime time;
    FixedRandom random;
    FakeHttp http;
    QList<QUrl> opened;
    Browser browser{[this](const QUrl &u) { opened.append(u); }};
    NullOfferwall offerwall;
    FakeClipboard clipboard;
    FakeFileDialog files;
    int quits = 0;
    Platform platform;
};

// A fresh application object over a fresh fake device, per test.
struct TestApp {
    // Store values are written before the application object starts.
    // With touchInput the controls take touches and not the mouse.
    explicit TestApp(const QHash<QString, QString> &store = {}, bool touchInput = false);
    FakeDevice device;
    std::unique_ptr<Zavoni> app;
    Zavoni *operator->() const { return app.get(); }
    // The vote room's data: its lists, results and records.
    VoteData &vote() const;

    // A touch-begin on the control at a path from the application object, as the driver
    // presses it ("login_form_mc/btn_guest_login_mc"); fails the test when there is none.
    bool press(const QString &path) const;
    // A named store value, as the driver's `store` command reads it (sessionKey, tutorial_flg,
    // classId, review_flg, splashspeed, option_tutorial_<topic>).
    QString stored(const QString &name);
};

class Btn;
// The control at a path below `from` (core/ClipPath.h); fails the test when there is none.
Btn *btn(Clip *from, const QString &path);
