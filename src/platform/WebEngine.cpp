#include "Platform.h"

#include <QLoggingCategory>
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

#ifdef ZAVONI_HAVE_WEBENGINE
namespace {
QtMessageHandler previousHandler = nullptr;

// QtWebEngine 6.4 warns at every start about value types it registers itself; they are
// harmless and would only hide real messages.
void dropKnownWebEngineNoise(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.startsWith(QLatin1String("QWebEngine")) && message.contains(QLatin1String("is neither a QObject")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace
#endif

bool prepareWebEngine() {
#ifdef ZAVONI_HAVE_WEBENGINE
    previousHandler = qInstallMessageHandler(dropKnownWebEngineNoise);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // Chromium's sandbox cannot start as root (as on CI machines); users are never root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QtWebEngineQuick::initialize();
    return true;
#else
    return false;
#endif
}
