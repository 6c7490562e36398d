#pragma once
#include "core/Screen.h"

class Zavoni;

// A screen of the shell: it stands beside the application object and reaches all of it.
class ShellScreen : public Screen {
    Q_OBJECT
public:
    ShellScreen(Zavoni *app, QObject *parent, const QString &memberName);

protected:
    Zavoni *app;
};
