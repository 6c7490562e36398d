#include "TestApp.h"
#include "core/ZavoniUtil.h"

void FakeHttp::post(const QUrl &url, const QByteArray &formBody, Done done) {
    posts.append({url, formBody, std::move(done)});
}

int FakeHttp::outstanding() const {
    return int(posts.size()) - answered;
}

bool FakeHttp::answer(const QByteArray &body) {
    if (answered >= posts.size())
        return false;
    Done done = posts[answered++].done;
    done(HttpResult{true, 200, body});
    return true;
}

FakeDevice::FakeDevice() {
    platform.http = &http;
    platform.stores = &stores;
    platform.clock = &clock;
    platform.timers = &time;
    platform.frames = &time.ticker();
    platform.random = &random;
    platform.browser = &browser;
    platform.offerwall = &offerwall;
    platform.quit = [this] { ++quits; };
    platform.address = QStringLiteral("http://127.0.0.1:9/");
}

TestApp::TestApp(const QHash<QString, QString> &store) {
    // Keys are the value names: sessionKey, tutorial_flg, classId, ...
    for (auto it = store.begin(); it != store.end(); ++it)
        if (!ZavoniUtil::setNamedValueFromSo(device.stores, it.key(), it.value()))
            qFatal("unknown store value: %s", qPrintable(it.key()));
    app = std::make_unique<Zavoni>(device.platform);
}
