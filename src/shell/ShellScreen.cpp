#include "ShellScreen.h"
#include "Zavoni.h"

ShellScreen::ShellScreen(Zavoni *app, QObject *parent, const QString &memberName)
    : Screen(app, parent, memberName), app(app) {}
