#pragma once
#include "ShellScreen.h"
#include "platform/Time.h"

// A short plain notice of the shell for a control that can do nothing on this device (no
// offerwall, no system browser). It shows one line for a while and hides by itself.
// States 1 hidden, 2 shown; the line is the text field noticeTxt.
class NoticeMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(QString noticeTxt READ noticeTxt NOTIFY changed FINAL)
public:
    static constexpr int SHOW_MS = 2500;

    NoticeMc(Zavoni *app, QObject *parent);
    void say(const QString &text);
    QString noticeTxt() const { return text(QStringLiteral("noticeTxt")); }
    void unDisplay() override;
    // A tap on the line: it has been read.
    Q_INVOKABLE void dismiss() { unDisplay(); }

private:
    Timers::Id timer_ = 0;
};
