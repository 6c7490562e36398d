#pragma once
#include "core/Screen.h"

class Zavoni;

// A screen of the shell: it stands beside the application object and reaches all of it.
class ShellScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    ShellScreen(Zavoni *app, QObject *parent, const QString &memberName);

protected:
    Zavoni *app;
};
