#pragma once
#include "ClientData.h"

#include <QString>

class Btn;
class QObject;
struct Platform;

// The application object as a screen of any room sees it: the device, the user record and the
// caches, and the controls. The shell's application object implements it; the subsystem rooms
// reach the shell and one another only through what is declared here, so that they build and
// test below the shell.
class Application : public ClientData {
public:
    virtual Platform &platform() = 0;
    // Makes a control of the control table on `owner`.
    virtual Btn *makeBtn(QObject *owner, const QString &memberName, const QString &className) = 0;

protected:
    ~Application() = default;
};
