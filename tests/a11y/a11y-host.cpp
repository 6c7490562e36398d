// The shipped client's stage in a real window with the real device, pointed at a server address
// given on the command line (the shipped client talks only to the address it was built with), so
// that a test can read what the window puts on the screen reader's bus.
//
// a11y-host ADDRESS [--no-strips]
#include "app/QmlPlugins.h"
#include "platform/Platform.h"
#include "platform/WebStrip.h"
#include "shell/Zavoni.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

namespace {
// What the shipped Main.qml lays out: the stage scaled into the window, the strips over it once
// the first frame is shown.
constexpr const char *windowQml = R"(
import QtQuick
import Zavoni.Shell
Window {
    id: window
    required property Zavoni app
    required property bool webStrips
    property bool firstFrameShown: false
    width: 480; height: 820; visible: true; title: "Zavoni"
    Item {
        width: 480; height: 820
        Stage { app: window.app }
        Loader { id: infoStrip }
        Loader { id: adStrip }
    }
    onFirstFrameShownChanged: {
        if (!webStrips)
            return
        infoStrip.setSource("qrc:/Zavoni/Platform/WebStripView.qml", { "strip": window.app.infoStrip })
        adStrip.setSource("qrc:/Zavoni/Platform/WebStripView.qml", { "strip": window.app.adStrip })
    }
}
)";
} // namespace

int main(int argc, char *argv[]) {
    bool webStrips = true;
    for (int i = 2; i < argc; ++i)
        if (qstrcmp(argv[i], "--no-strips") == 0)
            webStrips = false;
    webStrips = webStrips && prepareWebEngine();
    prepareFonts();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zavoni"));
    QGuiApplication::setOrganizationName(QStringLiteral("vellworks"));
    setDefaultFont();
    if (argc < 2) {
        std::fprintf(stderr, "usage: a11y-host ADDRESS [--no-strips]\n");
        return 2;
    }

    QtPlatform device;
    device.platform.address = QString::fromLocal8Bit(argv[1]);
    Zavoni zavoni(device.platform);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue<QObject *>(&zavoni)}, {QStringLiteral("webStrips"), webStrips}});
    engine.loadData(windowQml);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            if (window->property("firstFrameShown").toBool())
                return;
            window->setProperty("firstFrameShown", true);
            std::fprintf(stderr, "a11y-host: first frame shown\n");
        },
        Qt::QueuedConnection);
    return app.exec();
}
