#pragma once
#include "platform/FileDialog.h"

// A file dialog that answers at once with the path the test chose ("" answers as a cancel),
// and remembers what it was asked.
class FakeFileDialog : public FileDialog {
public:
    bool present = true;
    QString answer;
    QString suggested;
    QString filters;
    int asked = 0;
    bool available() const override { return present; }
    void askSave(const QString &suggestedName, const QString &f, std::function<void(const QString &)> chosen) override {
        suggested = suggestedName;
        reply(f, chosen);
    }
    void askOpen(const QString &f, std::function<void(const QString &)> chosen) override { reply(f, chosen); }

private:
    void reply(const QString &f, const std::function<void(const QString &)> &chosen) {
        ++asked;
        filters = f;
        if (!answer.isEmpty())
            chosen(answer);
    }
};
