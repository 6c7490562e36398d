#include "Platform.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

bool preferSoftwareSceneGraph() {
    // A backend the user named is kept.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        return false;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return false;
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer = QByteArray(name ? name : "").toLower();
    context.doneCurrent();
    // Mesa's rasterisers on the CPU: llvmpipe, softpipe, and the older swrast.
    const bool cpu = renderer.contains("llvmpipe") || renderer.contains("softpipe") || renderer.contains("swrast") ||
                     renderer.contains("software rasterizer");
    if (cpu)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return cpu;
}
