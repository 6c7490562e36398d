#pragma once
#include "platform/Clipboard.h"

// A clipboard that holds what the test (or the client) put there.
class FakeClipboard : public Clipboard {
public:
    QString content;
    QString text() const override { return content; }
    bool setText(const QString &text) override {
        content = text;
        return true;
    }
};
