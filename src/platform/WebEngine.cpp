#include "Platform.h"

#include <unistd.h>
#ifdef ZAVONI_HAVE_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

bool webEngineBuilt() {
#ifdef ZAVONI_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

bool prepareWebEngine() {
#ifdef ZAVONI_HAVE_WEBENGINE
    // Chromium's sandbox cannot start as root (as on CI machines); users are never root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QtWebEngineQuick::initialize();
    return true;
#else
    return false;
#endif
}
