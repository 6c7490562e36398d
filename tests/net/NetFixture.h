#pragma once
#include "core/ZavoniConst.h"
#include "fakes/FakeHttp.h"
#include "fakes/FakeTime.h"
#include "fakes/MemoryStores.h"
#include "net/ConnectCommon.h"
#include "net/ConnectUi.h"
#include "platform/Platform.h"

#include <QStringList>
#include <memory>

// What the common steps did to the user interface, in the order they did it.
struct FakeConnectUi final : ConnectUi {
    void showLoading(bool on) override {
        loading = on;
        log << (on ? QStringLiteral("loading on") : QStringLiteral("loading off"));
    }
    void showEffect(int code) override { log << QStringLiteral("effect %1").arg(code); }
    void showMarquee(const QString &text) override { log << QStringLiteral("marquee ") + text; }
    void logout() override {
        loggedIn = false;
        log << QStringLiteral("logout");
    }
    bool loginFlg() const override { return loggedIn; }
    void offerLogin(bool relogin) override {
        log << (relogin ? QStringLiteral("offer relogin") : QStringLiteral("offer first"));
    }

    // The last effect notice shown, EFFECT_NONE when there was none.
    int effect() const {
        for (auto it = log.crbegin(); it != log.crend(); ++it)
            if (it->startsWith(u"effect "))
                return it->mid(7).toInt();
        return ZavoniConst::EFFECT_NONE;
    }

    bool loading = false;
    bool loggedIn = false;
    QStringList log;
};

// The common steps on their own: memory stores, virtual time, a fixed random number, a fake
// user interface and, unless another is given, a loader that answers when told to.
struct NetRig {
    explicit NetRig(HttpLoader *loader = nullptr, Random *rng = nullptr) {
        platform.http = loader ? loader : &http;
        platform.stores = &stores;
        platform.timers = &time;
        platform.frames = &time.ticker();
        platform.random = rng ? rng : &random;
        platform.address = QStringLiteral("http://127.0.0.1:9/");
        net = std::make_unique<ConnectCommon>(nullptr, platform, ui);
    }
    // Every answer goes to `answers`.
    void send(const ConnectPath &path, const Form &form = Form()) {
        net->send(path, form, [this](const Record &answer) { answers.append(answer); });
    }

    MemoryStores stores;
    VirtualTime time;
    FixedRandom random;
    FakeHttp http;
    Platform platform;
    FakeConnectUi ui;
    std::unique_ptr<ConnectCommon> net;
    QList<Record> answers;
};
