#include "FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWindow>

namespace {
// The dialog is not modal to the stage's event loop: it answers through its signals and goes
// when it closes, so a press that opens it returns at once.
void ask(QFileDialog::AcceptMode mode, const QString &suggestedName, const QString &filters,
         std::function<void(const QString &)> chosen) {
    auto *dialog = new QFileDialog(nullptr, QString(),
                                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filters);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!suggestedName.isEmpty())
        dialog->selectFile(suggestedName);
    // A dialog of the client's window: the window manager keeps it above and gives the keyboard
    // back to the window when it closes.
    if (QWindow *over = QGuiApplication::focusWindow()) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(over);
    }
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen = std::move(chosen)](const QString &path) { chosen(path); });
    dialog->open();
}
} // namespace

bool QtFileDialog::available() const {
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void QtFileDialog::askSave(const QString &suggestedName, const QString &filters,
                           std::function<void(const QString &path)> chosen) {
    if (available())
        ask(QFileDialog::AcceptSave, suggestedName, filters, std::move(chosen));
}

void QtFileDialog::askOpen(const QString &filters, std::function<void(const QString &path)> chosen) {
    if (available())
        ask(QFileDialog::AcceptOpen, QString(), filters, std::move(chosen));
}
