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

// The shown texts under `root` that are cut with no sign of it (dropped lines or characters
// without an ellipsis, a clipped text larger than its box) or cut before the lines they were
// given are filled. Each as its object name (or
// its text) for the failure message.
inline QStringList cutWithoutSign(const QQuickItem *root) {
    QStringList found;
    const auto shown = [root](const QQuickItem *item) {
        for (const QQuickItem *i = item; i; i = i->parentItem()) {
            if (!i->isVisible() || i->opacity() == 0)
                return false;
            if (i == root)
                break;
        }
        return true;
    };
    for (const QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (!item->inherits("QQuickText") || !shown(item))
            continue;
        const bool elides = item->property("elide").toInt() != 0;
        const bool truncated = item->property("truncated").toBool();
        const bool overflows = item->clip() && (item->property("contentHeight").toReal() > item->height() + 0.5 ||
                                                item->property("contentWidth").toReal() > item->width() + 0.5);
        // Lines it may use but has no height for: the text is cut short on its first line.
        const int lines = item->property("maximumLineCount").toInt();
        const bool linesLost = truncated && item->property("wrapMode").toInt() != 0 && lines > 1 && lines < 100 &&
                               item->property("lineCount").toInt() < lines;
        if ((truncated && !elides) || overflows || linesLost)
            found << (item->objectName().isEmpty() ? item->property("text").toString() : item->objectName());
    }
    return found;
}

inline void keep(const QImage &image, const QString &name) {
    const QString dir = qEnvironmentVariable("ZAVONI_VIEW_OUT");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        image.save(dir + u'/' + name + QStringLiteral(".png"));
}
} // namespace viewtest
