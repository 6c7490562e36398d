#pragma once
#include <QString>

// The device's clipboard as text: records copied from other shogi programs come in here, and
// the client's records go out here for them.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    // False when there is no clipboard to write to.
    virtual bool setText(const QString &text) = 0;
};

// The clipboard of the windowing system.
class QtClipboard : public Clipboard {
public:
    QString text() const override;
    bool setText(const QString &text) override;
};
