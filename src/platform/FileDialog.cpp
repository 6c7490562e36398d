#include "FileDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

namespace {
// The dialog is a program of its own beside the client: Qt's file dialog needs the widgets'
// application object, and linking the widgets into the client made every start map and
// relocate them for a dialog most starts never open.
QString dialogProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zavoni-file-dialog");
}

// The answer comes when the program ends: the chosen path on its standard output, nothing when
// the user cancelled. A press that opens the dialog returns at once.
void ask(const QString &mode, const QString &suggestedName, const QString &filters,
         std::function<void(const QString &)> chosen) {
    auto *process = new QProcess(QCoreApplication::instance());
    QStringList args{mode, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), suggestedName, filters};
    // A dialog of the client's window: the window manager keeps it above and gives the keyboard
    // back to the window when it closes.
    if (QWindow *over = QGuiApplication::focusWindow())
        args << QString::number(over->winId());
    QObject::connect(process, &QProcess::finished, process,
                     [process, chosen = std::move(chosen)](int, QProcess::ExitStatus status) {
                         QString path = QString::fromUtf8(process->readAllStandardOutput());
                         process->deleteLater();
                         if (path.endsWith(u'\n'))
                             path.chop(1);
                         // The path alone is the answer, not the exit code, which a sanitizer's
                         // leak report at exit can change.
                         if (status == QProcess::NormalExit && !path.isEmpty())
                             chosen(path);
                     });
    process->start(dialogProgram(), args);
}
} // namespace

bool QtFileDialog::available() const {
    return QFileInfo(dialogProgram()).isExecutable();
}

void QtFileDialog::askSave(const QString &suggestedName, const QString &filters,
                           std::function<void(const QString &path)> chosen) {
    if (available())
        ask(QStringLiteral("save"), suggestedName, filters, std::move(chosen));
}

void QtFileDialog::askOpen(const QString &filters, std::function<void(const QString &path)> chosen) {
    if (available())
        ask(QStringLiteral("open"), QString(), filters, std::move(chosen));
}
