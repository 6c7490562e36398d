#pragma once
#include "ShellScreen.h"
#include "platform/Time.h"

#include <functional>

// A one-shot delay on the device's timers. It holds one timer: a new wait replaces a
// pending one, so a callback never runs twice for one wait.
class WaitMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    WaitMc(Zavoni *app, QObject *parent);
    void wait(int ms, std::function<void()> callback);
    bool waiting() const;

private:
    Timers::Id timer_ = 0;
};
