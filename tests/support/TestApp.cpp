#include "TestApp.h"
#include "core/Btn.h"
#include "core/ClipPath.h"
#include "core/ZavoniUtil.h"
#include "vote/VoteData.h"

#include <QTest>

FakeDevice::FakeDevice() {
    platform.http = &http;
    platform.stores = &stores;
    platform.clock = &clock;
    platform.timers = &time;
    platform.frames = &time.ticker();
    platform.random = &random;
    platform.browser = &browser;
    platform.offerwall = &offerwall;
    platform.clipboard = &clipboard;
    platform.files = &files;
    platform.quit = [this] { ++quits; };
    platform.address = QStringLiteral("http://127.0.0.1:9/");
}

TestApp::TestApp(const QHash<QString, QString> &store, bool touchInput) {
    device.platform.touchInput = touchInput;
    // Keys are the value names: sessionKey, tutorial_flg, classId, ...
    for (auto it = store.begin(); it != store.end(); ++it)
        if (!ZavoniUtil::setNamedValueFromSo(device.stores, it.key(), it.value()))
            qFatal("unknown store value: %s", qPrintable(it.key()));
    app = std::make_unique<Zavoni>(device.platform);
}

VoteData &TestApp::vote() const {
    auto *data = app->findChild<VoteData *>(QString(), Qt::FindDirectChildrenOnly);
    if (!data)
        qFatal("the application object has no vote data");
    return *data;
}

bool TestApp::press(const QString &path) const {
    Btn *control = btn(app.get(), path);
    return control && control->press();
}

QString TestApp::stored(const QString &name) {
    const QVariant value = ZavoniUtil::getNamedValueFromSo(device.stores, name);
    if (!value.isValid())
        QTest::qFail(qPrintable(QStringLiteral("no store value named ") + name), __FILE__, __LINE__);
    return value.toString();
}

Btn *btn(Clip *from, const QString &path) {
    auto *control = qobject_cast<Btn *>(clipAtPath(from, path));
    if (!control)
        QTest::qFail(qPrintable(QStringLiteral("no control at ") + path), __FILE__, __LINE__);
    return control;
}
