#include "TestApp.h"
#include "core/Btn.h"
#include "core/ClipPath.h"
#include "core/ZavoniUtil.h"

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

bool TestApp::press(const QString &path) const {
    Btn *control = btn(app.get(), path);
    return control && control->press();
}

QString TestApp::stored(const QString &name) {
    Stores &so = device.stores;
    if (name == u"sessionKey")
        return ZavoniUtil::getSessionKeyFromSo(so);
    if (name == u"tutorial_flg")
        return ZavoniUtil::getTutorialFlgFromSo(so);
    if (name == u"classId")
        return ZavoniUtil::getClassFromSo(so);
    if (name == u"review_flg")
        return ZavoniUtil::getReviewDisplayFlgFromSo(so);
    if (name == u"splashspeed")
        return QString::number(ZavoniUtil::getSplashSpeedFromSo(so));
    if (name.startsWith(u"option_tutorial_"))
        return ZavoniUtil::getOptionTutorialFlgFromSo(so, name.mid(16));
    QTest::qFail(qPrintable(QStringLiteral("no store value named ") + name), __FILE__, __LINE__);
    return {};
}

Btn *btn(Clip *from, const QString &path) {
    auto *control = qobject_cast<Btn *>(clipAtPath(from, path));
    if (!control)
        QTest::qFail(qPrintable(QStringLiteral("no control at ") + path), __FILE__, __LINE__);
    return control;
}
