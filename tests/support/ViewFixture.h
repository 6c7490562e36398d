#pragma once
// A view loaded offscreen on the real clips of a test's application object: a window of the
// stage's size, touches at stage points, the warnings the views print, and the pictures kept
// for looking at when ZAVONI_VIEW_OUT names a folder.
#include "TestApp.h"

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace viewtest {
// Every warning a view printed; install `collect` with qInstallMessageHandler.
inline QStringList warnings;
inline void collect(QtMsgType type, const QMessageLogContext &, const QString &msg) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(msg);
}

// The whole stage, every room's views in the application object's order, loaded into `view`
// (not yet shown) on the test's application object; false unless it loaded.
inline bool loadStage(QQuickView &view, TestApp &t) {
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue<QObject *>(t.app.get())}});
    view.resize(480, 820);
    view.setSource(QUrl(QStringLiteral("qrc:/Zavoni/Shell/Stage.qml")));
    return view.status() == QQuickView::Ready;
}

// The view qrc:/Zavoni/<room>/<file> with `mc` and the application object as `app`.
struct View {
    View(TestApp &t, QObject *mc, const QString &room, const QString &file) {
        view.setInitialProperties(
            {{"mc", QVariant::fromValue(mc)}, {"app", QVariant::fromValue<QObject *>(t.app.get())}});
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setColor(Qt::white);
        view.resize(480, 820);
        view.setSource(QUrl(QStringLiteral("qrc:/Zavoni/%1/%2").arg(room, file)));
        view.show();
    }
    bool ready() const { return view.status() == QQuickView::Ready && view.rootObject(); }
    QImage grab() {
        QCoreApplication::processEvents();
        return view.grabWindow();
    }
    void touch(QPointF p) {
        QTest::mousePress(&view, Qt::LeftButton, {}, p.toPoint());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, p.toPoint());
    }
    QQuickView view;
};

inline void keep(const QImage &image, const QString &name) {
    const QString dir = qEnvironmentVariable("ZAVONI_VIEW_OUT");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        image.save(dir + u'/' + name + QStringLiteral(".png"));
}
} // namespace viewtest
