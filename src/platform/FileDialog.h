#pragma once
#include <QString>
#include <functional>

// Asks the user for a file: where to save a record, or which one to read. A phone may have no
// such dialog; the controls that need one then say so instead of acting.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual bool available() const = 0;
    // `filters` in the dialog's form ("KIF (*.kifu);;CSA (*.csa)"). `chosen` is called with the
    // path the user picked, once, and not at all when the user cancels.
    virtual void askSave(const QString &suggestedName, const QString &filters,
                         std::function<void(const QString &path)> chosen) = 0;
    virtual void askOpen(const QString &filters, std::function<void(const QString &path)> chosen) = 0;
};

// Qt's file dialog, run as the program `zavoni-file-dialog` beside the client (not available
// where that program is missing).
class QtFileDialog : public FileDialog {
public:
    bool available() const override;
    void askSave(const QString &suggestedName, const QString &filters,
                 std::function<void(const QString &path)> chosen) override;
    void askOpen(const QString &filters, std::function<void(const QString &path)> chosen) override;
};
