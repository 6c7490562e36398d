#include "SystemScheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

SystemScheme::SystemScheme(QObject *parent) : QObject(parent), dark_(darkNow()) {
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        app->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(app->styleHints(), &QStyleHints::colorSchemeChanged, this, &SystemScheme::follow);
#endif
    }
}

bool SystemScheme::darkNow() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
    if (scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

bool SystemScheme::eventFilter(QObject *watched, QEvent *event) {
    if (watched == QCoreApplication::instance() &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        follow();
    return QObject::eventFilter(watched, event);
}

void SystemScheme::follow() {
    const bool now = darkNow();
    if (now == dark_)
        return;
    dark_ = now;
    emit darkChanged();
}
