#include "Platform.h"
#include "BuildSettings.h"
#include "QtHttpLoader.h"
#ifdef ZAVONI_HAVE_KEYCHAIN
#include "KeychainSecrets.h"
#endif

#include <QCoreApplication>
#include <QInputDevice>

struct QtPlatform::Parts {
    QtHttpLoader http;
#ifdef ZAVONI_HAVE_KEYCHAIN
    KeychainSecrets secrets{QStringLiteral("zavoni")};
    FileStores stores{FileStores::defaultDir(), &secrets, {QStringLiteral("vellworks_zavoni_session_key_")}};
#else
    FileStores stores{FileStores::defaultDir()};
#endif
    QtClock clock;
    QtTimers timers;
    QtFrameTicker frames;
    QtRandom random;
    Browser browser{Browser::systemBackend()};
    NullOfferwall offerwall;
    QtClipboard clipboard;
    QtFileDialog files;
};

QtPlatform::QtPlatform() : parts_(std::make_unique<Parts>()) {
    platform.http = &parts_->http;
    platform.stores = &parts_->stores;
    platform.clock = &parts_->clock;
    platform.timers = &parts_->timers;
    platform.frames = &parts_->frames;
    platform.random = &parts_->random;
    platform.browser = &parts_->browser;
    platform.offerwall = &parts_->offerwall;
    platform.clipboard = &parts_->clipboard;
    platform.files = &parts_->files;
    platform.quit = [] { QCoreApplication::quit(); };
    platform.address = QString::fromUtf8(BuildSettings::ADDRESS);
    for (const QInputDevice *d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::TouchScreen)
            platform.touchInput = true;
}

QtPlatform::~QtPlatform() = default;
