#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Without a GUI application (a console tool) there is no clipboard.
QClipboard *systemClipboard() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

QString QtClipboard::text() const {
    QClipboard *c = systemClipboard();
    return c ? c->text() : QString();
}

bool QtClipboard::setText(const QString &text) {
    QClipboard *c = systemClipboard();
    if (!c)
        return false;
    c->setText(text);
    return true;
}
