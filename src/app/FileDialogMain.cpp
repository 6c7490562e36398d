// The client's file dialog, run as a program of its own so that the client need not carry Qt's
// widgets: `zavoni-file-dialog save|open DIR SUGGESTED FILTERS [WINDOW]` writes the chosen path
// and a line end to standard output and exits 0, or exits 1 when the user cancels.
#include <QApplication>
#include <QFileDialog>
#include <QTextStream>
#include <QWindow>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5 || (args[1] != QLatin1String("save") && args[1] != QLatin1String("open")))
        return 2;
    const bool save = args[1] == QLatin1String("save");
    QFileDialog dialog(nullptr, QString(), args[2], args[4]);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!args[3].isEmpty())
        dialog.selectFile(args[3]);
    bool known = false;
    const WId over = args.size() > 5 ? WId(args[5].toULongLong(&known)) : WId(0);
    if (known && over) {
        dialog.winId();
        if (QWindow *parent = QWindow::fromWinId(over))
            dialog.windowHandle()->setTransientParent(parent);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return 1;
    QTextStream(stdout) << dialog.selectedFiles().constFirst() << '\n';
    return 0;
}
