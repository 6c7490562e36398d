// The smallest Qt Quick program with a window of the stage's size: offscreen with the software
// scene graph like the client without a display, or Qt Quick's defaults on the display named by
// QT_QPA_PLATFORM (xcb), as the client draws there. It sets up its fonts as the client does
// (fontconfig with the client's configuration, text laid out without shaping), so that what the
// client costs beyond it is its own views and not the system's font set-up.
#include "platform/Fonts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) == u"offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    prepareFonts();
    QGuiApplication app(argc, argv);
    setDefaultFont();
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
Window { width: 480; height: 820; visible: true
  Rectangle { anchors.fill: parent; color: "#f6f1e7"; Text { anchors.centerIn: parent; text: "zavoni" } } })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::fprintf(stderr, "zavoni: first frame shown\n");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}
