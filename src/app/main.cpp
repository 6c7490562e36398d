#include "QmlPlugins.h"
#include "platform/Platform.h"
#include "platform/WebStrip.h"
#include "shell/Zavoni.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
    const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM") == u"offscreen" ||
                           (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"));
    if (offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::fprintf(stderr, "zavoni: no display found, running on Qt's offscreen platform\n");
    }
    // Web strips need Chromium and a GPU surface; without a display they are left out.
    const bool webStrips = !offscreen && prepareWebEngine();
    prepareFonts();
    if (offscreen)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QGuiApplication app(argc, argv);
    // Where OpenGL is drawn by the CPU (no GPU), Qt Quick's own software renderer repaints only
    // what changed: the marquee's band instead of the whole window at every frame.
    if (!offscreen)
        preferSoftwareSceneGraph();
    QGuiApplication::setApplicationName(QStringLiteral("zavoni"));
    QGuiApplication::setOrganizationName(QStringLiteral("vellworks"));
    setDefaultFont();

    QtPlatform device;
    Zavoni zavoni(device.platform);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue<QObject *>(&zavoni)}, {QStringLiteral("webStrips"), webStrips}});
    engine.load(QUrl(QStringLiteral("qrc:/Zavoni/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    // Start-up benchmarks and the offscreen check wait for the line printed at the first
    // frame; the web strips are made only then.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    const bool quitAfterFirstFrame = qEnvironmentVariableIsSet("ZAVONI_QUIT_AFTER_FIRST_FRAME");
    // The logged-in start-up benchmark waits for the first frame after the automatic login's
    // answer and both strips' loaded pages.
    const bool quitAfterTopPage = qEnvironmentVariableIsSet("ZAVONI_QUIT_AFTER_TOP_PAGE");
    // The start-up benchmark's first tap: a mouse press and release at these window
    // coordinates ("x,y") as soon as the first frame is out; the next frame shows its answer.
    const QStringList tapAt = qEnvironmentVariable("ZAVONI_TAP_AFTER_FIRST_FRAME").split(u',');
    const QPointF tapPoint = tapAt.size() == 2 ? QPointF(tapAt[0].toDouble(), tapAt[1].toDouble()) : QPointF(-1, -1);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, quitAfterFirstFrame, quitAfterTopPage, tapPoint, &zavoni, topPageShown = false,
         tapped = false]() mutable {
            if (quitAfterTopPage && !topPageShown && window->property("firstFrameShown").toBool() &&
                zavoni.loginFlg() && zavoni.infoStrip()->loadedOnce() && zavoni.adStrip()->loadedOnce()) {
                topPageShown = true;
                std::fprintf(stderr, "zavoni: top page complete\n");
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            if (tapped) {
                tapped = false;
                std::fprintf(stderr, "zavoni: tap answered\n");
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            if (window->property("firstFrameShown").toBool())
                return;
            std::fprintf(stderr, "zavoni: first frame shown\n");
            window->setProperty("firstFrameShown", true);
            if (tapPoint.x() >= 0) {
                for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent event(type, tapPoint, window->mapToGlobal(tapPoint), Qt::LeftButton,
                                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(window, &event);
                }
                tapped = true;
            } else if (quitAfterFirstFrame) {
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        },
        Qt::QueuedConnection);
    return app.exec();
}
